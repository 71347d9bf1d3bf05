#!/usr/bin/env bash
# Builds the fuzz harnesses with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# in their own build folder and runs each one for SECONDS (default 60), one after another on
# one core. New inputs go to a scratch corpus beside the build; a finding is written to
# build-fuzz/findings/<harness>/ and stops the script with its exit code.
#
#   scripts/fuzz.sh [SECONDS] [HARNESS...]
#   FUZZ_BUILD_DIR=build-fuzz   build folder
#
# After a finding: fix it, copy the input into tests/fuzz/corpus/<harness>/ so the regression
# run (the fuzz.* tests of the normal build) keeps it fixed.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
build=${FUZZ_BUILD_DIR:-build-fuzz}
KELMORA_EXTRA_PACKAGES="clang libclang-rt-dev" bash scripts/deps.sh

if [ ! -f "$build/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$build" -DKELMORA_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" -j"${FUZZ_BUILD_JOBS:-2}" --target fuzz_all

if [ $# -gt 0 ]; then
  harnesses=("$@")
else
  harnesses=()
  for d in tests/fuzz/corpus/*/; do harnesses+=("$(basename "$d")"); done
fi

total=0
status=0
for h in "${harnesses[@]}"; do
  work="$build/corpus/$h"
  findings="$build/findings/$h"
  mkdir -p "$work" "$findings"
  dict=()
  [ -f "tests/fuzz/$h.dict" ] && dict=(-dict="tests/fuzz/$h.dict")
  log="$build/findings/$h.log"
  set +e
  # -max_total_time bounds the run; -timeout reports a hang; -rss_limit_mb a runaway allocation.
  "$build/fuzz/fuzz_$h" "$work" "tests/fuzz/corpus/$h" "${dict[@]}" \
      -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len="${FUZZ_MAX_LEN:-8192}" \
      -artifact_prefix="$findings/" -print_final_stats=1 >"$log" 2>&1
  rc=$?
  set -e
  runs=$(grep -m1 '^stat::number_of_executed_units' "$log" | awk '{print $2}')
  runs=${runs:-0}
  total=$((total + runs))
  if [ $rc -ne 0 ]; then
    echo "$h: FINDING after $runs executions (exit $rc), see $log and $findings/"
    grep -m3 -E 'ERROR:|runtime error|property does not hold' "$log" || true
    status=$rc
  else
    echo "$h: $runs executions, nothing found"
  fi
done
echo "total: $total executions"
exit $status
