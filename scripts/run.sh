#!/usr/bin/env bash
# One command: install what is missing, build, and start Kelmora.
#
# When no statistics service is configured (no --stats-url argument, no KELMORA_STATS_URL,
# no "StatsBaseUrl" in the "Services" section of Settings.ini), the bundled sample service is
# started on loopback first, Kelmora is pointed at it and looks up one of its sample players;
# the sample service stops when Kelmora ends. Extra arguments are passed on to kelmora.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build >/dev/null
cmake --build build -j"$(nproc)" --target kelmora kelmora-sample-service kelmora_data

home=${KELMORA_HOME:-$PWD/build}
configured=""
for a in "$@"; do [ "$a" = --stats-url ] && configured=yes; done
[ -n "${KELMORA_STATS_URL:-}" ] && configured=yes
if [ -f "$home/Settings.ini" ] && grep -qi '^[[:space:]]*StatsBaseUrl[[:space:]]*=[[:space:]]*[^[:space:]]' "$home/Settings.ini"; then
  configured=yes
fi

if [ -n "$configured" ]; then
  extra=()
  [ -n "${KELMORA_STATS_URL:-}" ] && extra=(--stats-url "$KELMORA_STATS_URL")
  exec ./build/kelmora "${extra[@]}" "$@"
fi

log=$(mktemp)
./build/kelmora-sample-service --port 0 --site-root "$PWD" >"$log" 2>&1 &
service=$!
trap 'kill $service 2>/dev/null || true; rm -f "$log"' EXIT
url=""
for _ in $(seq 1 100); do
  url=$(grep -o 'http://127\.0\.0\.1:[0-9]*' "$log" | head -n 1 || true)
  [ -n "$url" ] && break
  kill -0 $service 2>/dev/null || { cat "$log" >&2; exit 1; }
  sleep 0.1
done
[ -n "$url" ] || { echo "the sample service did not start" >&2; exit 1; }
echo "Sample statistics service at $url"
./build/kelmora --stats-url "$url" --gamemonitor-url "$url" --bf2monitor-url "$url" --serverlist-url "$url" \
  --update-url "$url" --lookup "${KELMORA_SAMPLE_PLAYER:-Foo Bar}" "$@"
