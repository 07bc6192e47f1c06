#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that kestrum-cli's memory stays flat in the number of annealing
# levels: runs a short and a long annealing (default 1,000,000 and 4,000,000
# levels), each without and with --notebook, prints the maximum resident set
# size of each run and fails if a long run takes more than a bound (default
# 2048 KiB) above its short one. Not part of the test run: the default takes
# a few minutes.
#
#   scripts/memory-check.sh [short-levels] [long-levels] [bound-KiB]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

short=${1:-1000000}
long=${2:-4000000}
bound=${3:-2048}

cmake -S . -B build-cli -DCMAKE_BUILD_TYPE=Release -DKESTRUM_BUILD_GUI=OFF \
  -DKESTRUM_BUILD_TESTS=OFF -DKESTRUM_BUILD_BENCH=OFF >/dev/null
cmake --build build-cli --target kestrum-cli -j 2 >/dev/null
tool=$(pwd)/build-cli/bin/kestrum-cli

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Maximum resident set size in KiB of one annealing run of $1 levels.
peak() {
  local levels=$1
  shift
  (cd "$scratch" && /usr/bin/time -f '%M' -o "$scratch/peak" "$tool" --seed 1 \
    --no-auto-cooling --max-levels "$levels" --quiet "$@" >/dev/null)
  cat "$scratch/peak"
}

failed=0
for notebook in "" "--notebook nb.txt"; do
  # shellcheck disable=SC2086 # the notebook option is two words or none
  small=$(peak "$short" $notebook)
  # shellcheck disable=SC2086
  large=$(peak "$long" $notebook)
  verdict="flat"
  if [ $((large - small)) -gt "$bound" ]; then
    verdict="GROWS (more than $bound KiB)"
    failed=1
  fi
  printf '%-18s %9d levels: %6d KiB   %9d levels: %6d KiB   %s\n' \
    "${notebook:-without notebook}" "$short" "$small" "$long" "$large" "$verdict"
done
exit "$failed"
