#!/usr/bin/env bash
# Installs what building Zorvanta needs (Debian packages), then configures and builds it.
# Used by ./run and ./test; packages already present are not installed again.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${ZORVANTA_BUILD_DIR:-$ROOT/build}"
# More options for the configure step, such as a sanitizer build's.
BUILD_OPTIONS=()

install_packages() {
    local missing=()
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$package")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return
    fi
    echo "Installing: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo=(sudo)
    fi
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# libxcb1-dev, libxcb-shm0-dev: the keyboard asks the X server which keys are down, and the
# windows hand it their frames in shared memory, over Qt's own connection. libx11-dev: the
# program's own word when Xlib, beside Qt, finds the X server gone.
GAME_PACKAGES=(build-essential cmake ninja-build pkg-config qt6-base-dev libgl-dev
               libsdl2-mixer-dev libsdl2-dev fonts-dejavu-core libxcb1-dev libxcb-shm0-dev
               libx11-dev)
# openbox: the tests of what a window manager does to the windows (minimising, focus).
TEST_PACKAGES=(libgtest-dev libbenchmark-dev
               xvfb xdotool x11-xkb-utils libx11-dev openbox)
# Only for the loaders' fuzzers (scripts/fuzz.sh): clang with libFuzzer and the sanitizers.
FUZZ_PACKAGES=(clang-14 libclang-rt-14-dev)

# The generator's scalable icon, and the desktop's own checkers of what the install lays out.
TEST_PACKAGES+=(qt6-svg-dev desktop-file-utils appstream man-db)
# Debian's checkers of the package (lintian; hardening-check is in devscripts), and a headless
# Wayland compositor with Qt's Wayland plugin for the tests on Wayland.
TEST_PACKAGES+=(lintian devscripts weston qt6-wayland)
# The habits the test build keeps: the formatting and clang-tidy's checks.
TEST_PACKAGES+=(clang-format clang-tidy)
# The game as a page (scripts/web.sh): Debian's Emscripten, and Chromium, which the page's
# tests drive headless.
TEST_PACKAGES+=(emscripten chromium)
# The Windows build and its tests: mingw-w64's compilers with the POSIX thread model, Wine to
# run the program and its tests, GoogleTest's sources to build it for Windows.
TEST_PACKAGES+=(g++-mingw-w64-x86-64-posix wine wine64 googletest)

# With ON, also the tests, the benchmarks and the generator of data/; the game alone needs none.
build() {
    local with_tests="$1"
    cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DZORVANTA_TESTS="$with_tests" -DZORVANTA_BENCHMARKS="$with_tests" \
        -DZORVANTA_TOOLS="$with_tests" "${BUILD_OPTIONS[@]}" >/dev/null
    cmake --build "$BUILD_DIR" -j"$(nproc)"
}
