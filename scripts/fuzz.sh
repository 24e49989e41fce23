#!/usr/bin/env bash
# Builds the loaders' libFuzzer targets with clang (AddressSanitizer and UndefinedBehavior-
# Sanitizer on) in build-fuzz/ and runs one of them from the seed corpus in tests/fuzz/corpus.
#   scripts/fuzz.sh picture|sound [seconds, default 600] [more libFuzzer options]
# New inputs gather in build-fuzz/corpus/<loader>; an input that stops the fuzzer is written
# to build-fuzz/findings/<loader>: keep it in tests/fuzz/regressions/<loader> once fixed.
set -euo pipefail
source "$(dirname "$0")/setup.sh"

loader="${1:?picture or sound}"
seconds="${2:-600}"
shift $(($# < 2 ? $# : 2))
case "$loader" in
    picture) target=fuzz_PictureLoader ;;
    sound) target=fuzz_SoundLoader ;;
    *) echo "fuzz.sh: no fuzzer for '$loader' (picture or sound)" >&2; exit 2 ;;
esac

install_packages "${GAME_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}"
FUZZ_DIR="${ZORVANTA_FUZZ_DIR:-$ROOT/build-fuzz}"
cmake -S "$ROOT" -B "$FUZZ_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++-14 -DZORVANTA_FUZZ=ON -DZORVANTA_TESTS=OFF \
    -DZORVANTA_BENCHMARKS=OFF -DZORVANTA_TOOLS=OFF >/dev/null
cmake --build "$FUZZ_DIR" --target "$target"

corpus="$FUZZ_DIR/corpus/$loader"
findings="$FUZZ_DIR/findings/$loader"
mkdir -p "$corpus" "$findings"
seeds=("$ROOT/tests/fuzz/corpus/$loader")
if [ -d "$ROOT/tests/fuzz/regressions/$loader" ]; then
    seeds+=("$ROOT/tests/fuzz/regressions/$loader")
fi
QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy "$FUZZ_DIR/tests/fuzz/$target" \
    "$corpus" "${seeds[@]}" -max_total_time="$seconds" -timeout=10 \
    -artifact_prefix="$findings/" -print_final_stats=1 "$@"
