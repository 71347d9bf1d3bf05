#!/usr/bin/env bash
# Builds Kelmora in release mode and runs the lookup benchmark against the sample service.
# The memory row after a lookup needs a real X display: without DISPLAY an Xvfb server of its
# own is started for the run (and ended by its PID afterwards).
#   bash bench/lookup_bench.sh [--latency-ms 50] [--runs 20]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-release -j"$(nproc)" --target bench_lookup bench_minimal_window kelmora

xpid=""
work=""
cleanup() {
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null && wait "$xpid" 2>/dev/null
  [ -n "$work" ] && rm -rf "$work"
  return 0
}
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null; then
  work=$(mktemp -d)
  mkfifo "$work/display"
  # Xvfb writes the display number it chose to the pipe once it accepts connections.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xpid=$!
  number=""
  read -r -t 20 number <"$work/display" || true
  [ -n "$number" ] && export DISPLAY=":$number"
fi
./build-release/bench/bench_lookup --kelmora ./build-release/kelmora "$@"
