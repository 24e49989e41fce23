#!/usr/bin/env bash
# Builds the game as a page with Emscripten and serves it on http://127.0.0.1:PORT/ (8080
# unless given): scripts/web.sh [PORT]. Installs Debian's emscripten and chromium when they
# are missing. The page is build-web/page/.
# scripts/web.sh --test [CTEST ARGUMENTS]: builds the page with its tests and runs them in
# headless Chromium (installed from Debian, puppeteer-core from npm).
set -euo pipefail
source "$(dirname "$0")/setup.sh"
BUILD_DIR="${ZORVANTA_WEB_BUILD_DIR:-$ROOT/build-web}"
# Debian's Emscripten builds offline; its JavaScript tools look for acorn among Debian's own
# Node modules. python3 serves the page, and Chromium opens it (the page's tests drive it).
WEB_PACKAGES=(emscripten nodejs cmake ninja-build python3 chromium)

web_build() {
    local with_tests="$1"
    NODE_PATH=/usr/share/nodejs emcmake cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja \
        -DZORVANTA_BACKEND=web -DCMAKE_BUILD_TYPE=Release -DZORVANTA_WERROR=ON \
        -DZORVANTA_TESTS="$with_tests" -DZORVANTA_BENCHMARKS="$with_tests" >/dev/null
    NODE_PATH=/usr/share/nodejs cmake --build "$BUILD_DIR" -j"$(nproc)"
}

# The page's tests and benchmarks drive headless Chromium through puppeteer-core, from npm,
# kept in the build folder.
web_test_tools() {
    install_packages "${WEB_PACKAGES[@]}"
    # A Node.js from elsewhere than Debian brings its own npm, which Debian's would conflict with.
    if ! command -v npm >/dev/null; then
        install_packages npm
    fi
    if [ ! -d "$BUILD_DIR/node_modules/puppeteer-core" ]; then
        mkdir -p "$BUILD_DIR"
        npm install --prefix "$BUILD_DIR" --no-audit --no-fund --silent puppeteer-core
    fi
}

if [ "${1:-}" = "--test" ]; then
    shift
    web_test_tools
    web_build ON
    cd "$BUILD_DIR"
    exec ctest --output-on-failure "$@"
fi
PORT="${1:-8080}"
install_packages "${WEB_PACKAGES[@]}"
web_build OFF
echo "Zorvanta: http://127.0.0.1:$PORT/"
exec python3 -m http.server "$PORT" --bind 127.0.0.1 --directory "$BUILD_DIR/page"
