#!/usr/bin/env bash
# Builds the Debian packages as Debian builds a game: with Debian's build flags, hardening
# included, for /usr and laid out as Debian keeps games (-DZORVANTA_DEBIAN_PACKAGE=ON): the
# game in zorvanta, its pictures and sounds in zorvanta-data. The same sources give the same
# packages byte for byte, whatever folders they and the build are in.
# Usage: scripts/debian-package.sh [BUILD_DIR [CMAKE_OPTION]...]
# BUILD_DIR is build-deb/ by default; the options go to the configure step, for example
# '-DZORVANTA_MAINTAINER=Name <name@example.org>'. The packages are left in BUILD_DIR.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
install_packages "${GAME_PACKAGES[@]}"
PACKAGE_DIR="$(realpath -m "${1:-$ROOT/build-deb}")"
shift || true

# The flags debhelper gives a package: Debian's optimisation, format checks, fortified
# functions and stack protector for the compiler, relro and immediate binding for the linker;
# Debian's compiler makes position-independent programs by default. Debian's flags map the
# source folder to "."; the build folder, wherever it is, is mapped so too, so that neither
# folder's name reaches the program.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
eval "$(cd "$ROOT" && dpkg-buildflags --export=sh)"
CXXFLAGS+=" -ffile-prefix-map=$PACKAGE_DIR=."
cmake -S "$ROOT" -B "$PACKAGE_DIR" -G Ninja -DCMAKE_BUILD_TYPE=None \
    -DCMAKE_CXX_FLAGS="$CPPFLAGS $CXXFLAGS" -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS" \
    -DCMAKE_INSTALL_PREFIX=/usr -DZORVANTA_DEBIAN_PACKAGE=ON \
    -DZORVANTA_TESTS=OFF -DZORVANTA_BENCHMARKS=OFF -DZORVANTA_TOOLS=OFF \
    "$@" >/dev/null

# The time of the build, as Debian's tools take it, is the date of the package's latest
# changelog entry, unless the caller gives one: rcc writes it into the program's icons in
# place of their files' times, and no packed file is newer.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH="$(dpkg-parsechangelog -l "$PACKAGE_DIR/dist/changelog.Debian" -STimestamp)"
fi
export SOURCE_DATE_EPOCH
# Ninja does not see the time change, so the icons' resource source is written anew.
rm -f "$PACKAGE_DIR"/screens/.rcc/qrc_*.cpp
cmake --build "$PACKAGE_DIR" -j"$(nproc)"
rm -f "$PACKAGE_DIR"/zorvanta*.deb
(cd "$PACKAGE_DIR" && cpack -G DEB >/dev/null)

# CPack stamps the archives and the files with the time of the build; dpkg-deb packs them
# again as Debian's tools do, with every time at most SOURCE_DATE_EPOCH and the files sorted.
umask 022
for deb in "$PACKAGE_DIR"/zorvanta*.deb; do
    unpacked="$(mktemp -d "$PACKAGE_DIR/repack.XXXXXX")"
    chmod 755 "$unpacked"
    dpkg-deb --raw-extract "$deb" "$unpacked"
    dpkg-deb --root-owner-group -Zxz --build "$unpacked" "$deb" >/dev/null
    rm -rf "$unpacked"
    echo "Built $deb"
done
