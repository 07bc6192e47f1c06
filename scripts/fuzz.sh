#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs each fuzz target for a given number of seconds (default 60), one after
# the other, and prints the executions per target. A target is named after its
# seed corpus in fuzz/corpus/; give names to run only those.
#
#   scripts/fuzz.sh                      every target, 60 s each
#   scripts/fuzz.sh 600 command_line     one target for ten minutes
#
# Inputs that reach new code are kept in build-fuzz/corpus/<name> (the next run
# starts from them); an input that breaks a property or crashes is saved as
# build-fuzz/crashes/<name>-crash-*. Exits 1 if any target failed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

seconds=${1:-60}
[ $# -gt 0 ] && shift
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for corpus in fuzz/corpus/*/; do targets+=("$(basename "$corpus")"); done
fi

cmake -S fuzz -B build-fuzz -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
cmake --build build-fuzz -j 2 --target "${targets[@]/#/fuzz_}"

failed=0
summary=""
for name in "${targets[@]}"; do
  log="build-fuzz/fuzz_${name}.log"
  dictionary=()
  [ -f "fuzz/${name}.dict" ] && dictionary=("-dict=fuzz/${name}.dict")
  echo "== fuzz_${name} for ${seconds} s"
  status=0
  "build-fuzz/bin/fuzz_${name}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="build-fuzz/crashes/${name}-" "${dictionary[@]}" \
    "build-fuzz/corpus/${name}" "fuzz/corpus/${name}" >"$log" 2>&1 || status=$?
  executions=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)
  if [ "$status" -eq 0 ]; then
    result="no crash"
  else
    result="FAILED (exit $status, see $log)"
    failed=1
    tail -n 30 "$log"
  fi
  summary+=$(printf '%-22s %12s executions  %s' "fuzz_${name}" "${executions:-?}" "$result")$'\n'
done
echo
printf '%s' "$summary"
exit "$failed"
