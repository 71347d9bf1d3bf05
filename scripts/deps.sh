#!/usr/bin/env bash
# Installs the Debian packages Kelmora's build, run and tests need (only what is missing).
set -euo pipefail
packages=(build-essential cmake pkg-config qt6-base-dev qt6-qpa-plugins qt6-translations-l10n libgl-dev
          libcurl4-openssl-dev zlib1g-dev libsqlite3-dev libsodium-dev libcpp-httplib-dev libgtest-dev libgmock-dev
          tinyproxy python3 python3-pyftpdlib python3-openssl openssl fonts-dejavu-core)
# The export tests validate the statistics page against its DTD from the local XML catalogue.
packages+=(libxml2-utils w3c-sgml-lib)
# The export tests show a file through a private D-Bus session bus.
packages+=(dbus-daemon)
# Validators of the desktop entry and the AppStream metadata (CTest packaging.*).
packages+=(desktop-file-utils appstream)
# The desktop lane (CTest label "desktop"): a real X server and window manager, and the tools
# that read its window stacking and send real input.
packages+=(xvfb openbox x11-utils xdotool)
# The painted pictures letter their texts in DejaVu Sans, Sans Condensed and Serif; the picture
# tests compare their pixels, so the same fonts must be there on every machine.
packages+=(fonts-dejavu-extra)
# The lookup history: Qt Sql's SQLite driver and Qt Charts.
packages+=(libqt6sql6-sqlite qt6-charts-dev libqt6opengl6-dev)
# A faster linker for the many test programs (used when present; see CMakeLists.txt).
packages+=(lld)
# Tools that only some scripts need (scripts/fuzz.sh: clang and its sanitizer runtimes).
packages+=(${KELMORA_EXTRA_PACKAGES:-})
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" = 0 ] || SUDO=sudo
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
