#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Drives the desktop program offscreen through a long, seeded mix of commands,
# mouse edits, dialogs with extreme values and hostile files (kestrum_soak), for
# a given number of idle passes (default 20,000; a pass stands for 20 ms of use,
# so that is some 6.7 minutes). It prints resident memory at the start, after
# the warm-up (the first tenth) and at the end, and the memory the program holds
# (the allocator's blocks in use, less the notebook log, which grows by design by
# 12 bytes a level). It fails on a crash, on a not-a-number drawn where the value
# is defined, on a failed save, on a dialog that took a refused value, on
# resident growth after the warm-up beyond the bound (8 MiB; 32 MiB under the
# sanitizers, whose quarantine of freed memory is held to 16 MiB and whose leak
# check runs at the end), or on growth of the memory held beyond 4 MiB an hour of
# use (plus 4 MiB for what the state of the moment holds).
#
#   scripts/soak.sh                          20,000 passes, seed 1, optimised build
#   scripts/soak.sh 200000 --seed 7          a longer run with another mix
#   scripts/soak.sh 20000 --sanitize         under the address and undefined-behaviour sanitizers
#
# Not part of the test run (which only runs 2,000 passes of it). Uses the build
# folders of scripts/test.sh: build/ or build-sanitize/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

passes=20000
seed=1
sanitize=0
while [ $# -gt 0 ]; do
  case "$1" in
    --sanitize) sanitize=1 ;;
    --seed) seed=$2; shift ;;
    *) passes=$1 ;;
  esac
  shift
done

export QT_QPA_PLATFORM=offscreen
if [ "$sanitize" -eq 1 ]; then
  folder=build-sanitize
  cmake -S . -B "$folder" -DCMAKE_BUILD_TYPE=Debug -DKESTRUM_SANITIZE=ON -DKESTRUM_WERROR=ON \
    -DKESTRUM_BUILD_BENCH=OFF >/dev/null
  bound=32768
  export ASAN_OPTIONS=quarantine_size_mb=16:detect_leaks=1
else
  folder=build
  cmake -S . -B "$folder" -DCMAKE_BUILD_TYPE=Release -DKESTRUM_WERROR=ON >/dev/null
  bound=8192
fi
cmake --build "$folder" -j 2 --target kestrum_soak

status=0
"$folder/bin/kestrum_soak" --passes "$passes" --seed "$seed" --bound-kib "$bound" || status=$?
if [ "$status" -gt 128 ]; then
  echo "soak: the program died of signal $((status - 128))" >&2
fi
exit "$status"
