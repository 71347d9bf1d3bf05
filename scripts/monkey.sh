#!/usr/bin/env bash
# The GUI monkey under AddressSanitizer and UndefinedBehaviorSanitizer: builds the sanitizer
# build's kelmora-monkey and runs it once per seed (a random seed when none is given).
#
#   scripts/monkey.sh [--actions N] [--seeds S1 S2 ...]
#
# Each run prints its seed; a failing run prints the seed, the replay command and its last
# actions, and this script ends with the failing run's status.
set -euo pipefail
cd "$(dirname "$0")/.."
actions=1000
seeds=()
while [ $# -gt 0 ]; do
  case "$1" in
    --actions) actions=$2; shift 2 ;;
    --seeds) shift; while [ $# -gt 0 ] && [ "${1#--}" = "$1" ]; do seeds+=("$1"); shift; done ;;
    *) echo "usage: scripts/monkey.sh [--actions N] [--seeds S1 S2 ...]" >&2; exit 2 ;;
  esac
done
BUILD_DIR=${BUILD_DIR:-build-asan}
cmake -S . -B "$BUILD_DIR" -DKELMORA_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug ${CMAKE_EXTRA:-} >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)" --target kelmora-monkey
export ASAN_OPTIONS=${ASAN_OPTIONS:-halt_on_error=1:abort_on_error=0:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
[ ${#seeds[@]} -gt 0 ] || seeds=("")
for seed in "${seeds[@]}"; do
  if [ -n "$seed" ]; then
    "$BUILD_DIR/kelmora-monkey" --actions "$actions" --seed "$seed"
  else
    "$BUILD_DIR/kelmora-monkey" --actions "$actions"
  fi
done
