#!/usr/bin/env bash
# Builds the Debian package as Debian builds a game: with Debian's build flags, hardening
# included, for /usr and laid out as Debian keeps games (-DZORVANTA_DEBIAN_PACKAGE=ON).
# Usage: scripts/debian-package.sh [BUILD_DIR [CMAKE_OPTION]...]
# BUILD_DIR is build-deb/ by default; the options go to the configure step, for example
# '-DZORVANTA_MAINTAINER=Name <name@example.org>'. The package is left in BUILD_DIR.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
install_packages "${GAME_PACKAGES[@]}"
PACKAGE_DIR="$(realpath -m "${1:-$ROOT/build-deb}")"
shift || true

# The flags debhelper gives a package: Debian's optimisation, format checks, fortified
# functions and stack protector for the compiler, relro and immediate binding for the linker;
# Debian's compiler makes position-independent programs by default.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
eval "$(cd "$ROOT" && dpkg-buildflags --export=sh)"
cmake -S "$ROOT" -B "$PACKAGE_DIR" -G Ninja -DCMAKE_BUILD_TYPE=None \
    -DCMAKE_CXX_FLAGS="$CPPFLAGS $CXXFLAGS" -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS" \
    -DCMAKE_INSTALL_PREFIX=/usr -DZORVANTA_DEBIAN_PACKAGE=ON \
    -DZORVANTA_TESTS=OFF -DZORVANTA_BENCHMARKS=OFF -DZORVANTA_TOOLS=OFF \
    "$@" >/dev/null
cmake --build "$PACKAGE_DIR" -j"$(nproc)"
rm -f "$PACKAGE_DIR"/zorvanta_*.deb
(cd "$PACKAGE_DIR" && cpack -G DEB)
