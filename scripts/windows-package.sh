#!/usr/bin/env bash
# Cross-builds the game for 64-bit Windows with mingw-w64 and packs it into a zip that runs
# wherever it is unpacked: zorvanta.exe (static, no DLL beside it, its icon and version
# built in), data/, the licence and a short read-me.
#   scripts/windows-package.sh [BUILD_DIR] [CMAKE_OPTIONS...]
# The zip lands in BUILD_DIR (build-windows-package/ unless given), named after the version.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
source "$ROOT/scripts/setup.sh"
BUILD="$(realpath -m "${1:-$ROOT/build-windows-package}")"
shift || true
# wine: the Windows build's tests run the program under it (./test).
install_packages cmake ninja-build g++-mingw-w64-x86-64-posix wine wine64 zip
cmake -S "$ROOT" -B "$BUILD" -G Ninja --toolchain "$ROOT/cmake/mingw-w64.cmake" \
    -DZORVANTA_BACKEND=win32 -DCMAKE_BUILD_TYPE=Release -DZORVANTA_TESTS=OFF \
    -DZORVANTA_WERROR=ON "$@" >/dev/null
cmake --build "$BUILD" --target zorvanta_windows_zip -j4
