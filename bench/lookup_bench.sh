#!/usr/bin/env bash
# Builds Kelmora in release mode and runs the lookup benchmark against the sample service.
#   bash bench/lookup_bench.sh [--latency-ms 50] [--runs 20]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-release -j"$(nproc)" --target bench_lookup kelmora
./build-release/bench/bench_lookup --kelmora ./build-release/kelmora "$@"
