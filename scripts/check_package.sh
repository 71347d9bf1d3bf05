#!/usr/bin/env bash
# Checks that a built Kelmora package works without the source tree:
#   bash scripts/check_package.sh PACKAGE.deb SAMPLE-SERVICE-PROGRAM
# The package is unpacked into a temporary root (dpkg -x). Its kelmora is started offscreen
# with a fresh home folder and a lookup against the sample statistics service; the state dump
# must show the shipped language file in use and the lookup completed. Its kelmora-cli runs
# the same lookup, and the icons and manual pages are looked at. KEEP=1 leaves the temporary
# folder (unpacked root, home, state dump) in place for a look.
set -euo pipefail
deb=$(realpath "$1")
service=$(realpath "$2")
work=$(mktemp -d)
service_pid=""
cleanup() {
  [ -n "$service_pid" ] && kill "$service_pid" 2>/dev/null || true
  [ -n "${KEEP:-}" ] || rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "check_package: $*" >&2; exit 1; }

dpkg -x "$deb" "$work/root"
root=$work/root
[ -x "$root/usr/bin/kelmora" ] && [ -x "$root/usr/bin/kelmora-cli" ] || fail "programs missing in usr/bin"
[ ! -e "$root/usr/bin/kelmora-sample-service" ] || fail "the sample service must not be packaged"

# The sample service answers from its own data; it is not part of the package.
"$service" --port 0 >"$work/service.log" 2>&1 &
service_pid=$!
url=""
for _ in $(seq 1 100); do
  url=$(grep -o 'http://127\.0\.0\.1:[0-9]*' "$work/service.log" | head -n 1 || true)
  [ -n "$url" ] && break
  kill -0 "$service_pid" 2>/dev/null || { cat "$work/service.log" >&2; fail "the sample service ended"; }
  sleep 0.1
done
[ -n "$url" ] || fail "the sample service did not start"

# A fresh user: nothing in the environment points at a program folder or at the sources.
home=$work/home
mkdir -p "$home"
run_env=(env -i HOME="$home" PATH=/usr/bin:/bin LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen)
(cd "$work" && timeout 120 "${run_env[@]}" "$root/usr/bin/kelmora" --non-interactive \
   --stats-url "$url" --lookup "Foo Bar" --quit-after-lookup 60 --dump-state "$work/state.json") \
   2>"$work/kelmora.err" || { cat "$work/kelmora.err" >&2; fail "kelmora ended with an error"; }
(cd "$work" && timeout 120 "${run_env[@]}" "$root/usr/bin/kelmora-cli" lookup "Foo Bar" --json \
   --stats-url "$url") >"$work/cli.json" 2>"$work/cli.err" \
   || { cat "$work/cli.err" >&2; fail "kelmora-cli lookup failed"; }

python3 - "$work" "$home" "$root" <<'PY'
import gzip, json, os, struct, sys, xml.etree.ElementTree as ET
work, home, root = sys.argv[1:]
problems = []

folder = os.path.join(home, ".local/share/kelmora")
for shipped in ("lng/english.xml", "lng/deutsch.xml", "data/bareqs.csv"):
    if not os.path.isfile(os.path.join(folder, shipped)):
        problems.append(f"first start did not copy {shipped} into {folder}")
if os.path.exists(os.path.join(root, "usr/bin/Settings.ini")):
    problems.append("kelmora wrote its settings beside the installed program")

state = json.load(open(os.path.join(work, "state.json"), encoding="utf-8"))
widgets = state["widgets"]
for m in state["messages"]:
    problems.append(f"message shown: {m['type']}: {m['text']}")
# Rank titles come from the language file only: a title in the heading shows it was loaded.
heading = widgets["La_Nickrank"]["text"]
if "Foo Bar" not in heading:
    problems.append(f"the lookup did not fill the heading: {heading!r}")
cli = json.load(open(os.path.join(work, "cli.json"), encoding="utf-8"))
title = cli["rank"]["title"]
if not title:
    problems.append("kelmora-cli found no rank title: no language file")
elif title not in heading:
    problems.append(f"heading {heading!r} lacks the rank title {title!r} of the language file")
# The export menu items are enabled once every answer of the lookup has arrived.
if not widgets["MI_HTMLExport"]["enabled"]:
    problems.append("the lookup did not complete (export still disabled)")

icons = os.path.join(root, "usr/share/icons/hicolor")
app_id = os.path.splitext(os.listdir(os.path.join(root, "usr/share/applications"))[0])[0]
for size in (16, 22, 24, 32, 48, 64, 128, 256):
    path = os.path.join(icons, f"{size}x{size}/apps/{app_id}.png")
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or struct.unpack(">II", head[16:24]) != (size, size):
        problems.append(f"{path} is not a {size}x{size} PNG")
svg = ET.parse(os.path.join(icons, f"scalable/apps/{app_id}.svg")).getroot()
if not svg.tag.endswith("svg") or not list(svg):
    problems.append("the SVG icon is empty")
for page, expect in (("kelmora.1.gz", "--dump-state"), ("kelmora-cli.1.gz", "--json")):
    text = gzip.open(os.path.join(root, "usr/share/man/man1", page)).read().decode("utf-8")
    if expect.replace("-", "\\-") not in text:
        problems.append(f"{page} does not describe {expect}")

for p in problems:
    print("check_package:", p, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
echo "check_package: the installed kelmora found its files and completed a lookup"
