#!/usr/bin/env bash
# Cross-builds the game and its Windows tests with mingw-w64 (warnings as errors) and runs
# those tests under Wine, as ./test does after the desktop's suite. Further arguments go to ctest.
#   cross-build-and-test.sh SOURCE_DIR BUILD_DIR [CTEST_ARGUMENTS...]
set -euo pipefail
source_dir="$1"
build_dir="$2"
shift 2
cmake -S "$source_dir" -B "$build_dir" -G Ninja --toolchain "$source_dir/cmake/mingw-w64.cmake" \
    -DZORVANTA_BACKEND=win32 -DCMAKE_BUILD_TYPE=Release -DZORVANTA_TESTS=ON \
    -DZORVANTA_WERROR=ON >/dev/null
cmake --build "$build_dir" -j2
cd "$build_dir"
ctest --output-on-failure -L windows "$@"
