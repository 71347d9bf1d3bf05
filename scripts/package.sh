#!/usr/bin/env bash
# Builds the Debian package of Kelmora from the normal build folder and checks it:
#   bash scripts/package.sh [--no-check]
# It installs what packaging needs, builds the programs, the icons and the manual pages into
# $BUILD_DIR (default build/), runs CPack (dependencies from the binaries through
# dpkg-shlibdeps), runs lintian (any error fails), and then starts the packaged program from
# a temporary root (scripts/check_package.sh). The package ends up in $BUILD_DIR/package/.
set -euo pipefail
cd "$(dirname "$0")/.."
check=yes
[ "${1:-}" = --no-check ] && check=""
KELMORA_EXTRA_PACKAGES="${KELMORA_EXTRA_PACKAGES:-} dpkg-dev file lintian man-db" bash scripts/deps.sh
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" ${CMAKE_EXTRA:-} >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)" --target kelmora kelmora-cli kelmora-sample-service kelmora_icons \
  kelmora_man kelmora_package_docs
rm -f "$BUILD_DIR"/package/kelmora_*.deb
(cd "$BUILD_DIR" && cpack -G DEB --config CPackConfig.cmake >/dev/null)
deb=$(ls "$BUILD_DIR"/package/kelmora_*.deb)
echo "package: $deb"
dpkg-deb --field "$deb" Package Version Depends Recommends Suggests

# Errors fail the build; warnings and notes are printed for the record.
lintian --fail-on error --display-info "$deb"
echo "lintian: no errors"

[ -n "$check" ] && bash scripts/check_package.sh "$deb" "$BUILD_DIR/kelmora-sample-service"
exit 0
