#!/usr/bin/env bash
# Cross-builds the game and its Windows tests with mingw-w64 (warnings as errors) and runs
# those tests under Wine: what the desktop build's CTest runs as Windows.Suite.
#   cross-build-and-test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir="$1"
build_dir="$2"
cmake -S "$source_dir" -B "$build_dir" -G Ninja --toolchain "$source_dir/cmake/mingw-w64.cmake" \
    -DZORVANTA_BACKEND=win32 -DCMAKE_BUILD_TYPE=Release -DZORVANTA_TESTS=ON \
    -DZORVANTA_WERROR=ON >/dev/null
cmake --build "$build_dir" -j2
cd "$build_dir"
ctest --output-on-failure -L windows
