#!/usr/bin/env bash
# The real program's peak resident memory on data at the game's limits, on a virtual display:
# for each data folder below it starts the program under /usr/bin/time, answers every error
# box, starts a game (which loads the music), plays a few seconds and ends it with SIGTERM.
#
#   bench/DataMemoryPeak.sh [PROGRAM]
#
# PROGRAM defaults to build/screens/zorvanta; run from the source folder. The folders:
#   shipped        the game's own data
#   huge-pictures  every picture a valid 1-bit 4096 x 4096 picture (a 2 MB file, 64 MB
#                  decoded): the side bound refuses each
#   large-pictures every picture a valid 1-bit picture of the largest side (4 MB decoded
#                  each): the picture budget refuses them from the ninth on
#   full-pictures  every picture 724 x 724 (2 MB decoded each): all sixteen fit the budget
#   full-sounds    the shot a 16 MB file lasting 299.6 s (50 MB decoded), the hit the rest of
#                  the sound budget, the music a 16 MB IMA ADPCM file, which widens to 64 MB
#                  before the budget refuses it
#   everything     full-pictures and full-sounds together
set -euo pipefail

if [ -z "${ZORVANTA_MEMORY_DISPLAY:-}" ]; then
    exec env ZORVANTA_MEMORY_DISPLAY=1 xvfb-run -a -s '-screen 0 1280x1024x24' "$0" "$@"
fi

program="$(realpath "${1:-build/screens/zorvanta}")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

bytes() {
    local format=""
    for value in "$@"; do
        format+=$(printf '\\x%02x' "$value")
    done
    printf "$format"
}
u16() { bytes $(($1 & 255)) $(($1 >> 8 & 255)); }
u32() { bytes $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24 & 255)); }
# count bytes of one value
fill() { head -c "$1" /dev/zero | tr '\0' "\\$(printf '%03o' "$2")"; }

# A 1-bit BMP of stripes, a side by a side.
striped_bmp() {
    local side=$1 row=$((($1 + 31) / 32 * 4))
    {
        printf 'BM'; u32 $((62 + row * side)); u32 0; u32 62
        u32 40; u32 "$side"; u32 "$side"; u16 1; u16 1; u32 0; u32 $((row * side))
        u32 2835; u32 2835; u32 2; u32 0; u32 0; u32 0xFFFFFF
        fill $((row * side)) 85
    } >"$2"
}

# 8-bit mono PCM, silent: a rate and a number of frames.
pcm8_wav() {
    {
        printf 'RIFF'; u32 $((36 + $2)); printf 'WAVEfmt '; u32 16
        u16 1; u16 1; u32 "$1"; u32 "$1"; u16 1; u16 8
        printf 'data'; u32 "$2"
        fill "$2" 128
    } >"$3"
}

# IMA ADPCM mono, blocks of 1024 bytes holding 2041 samples each.
ima_wav() {
    local rate=$1 blocks=$2 many="$work/blocks" doubled="$work/doubled"
    { u16 0; bytes 0 0; fill 1020 0; } >"$many"
    while [ "$(stat -c %s "$many")" -lt $((blocks * 1024)) ]; do
        cat "$many" "$many" >"$doubled"
        mv "$doubled" "$many"
    done
    {
        printf 'RIFF'; u32 $((40 + blocks * 1024)); printf 'WAVEfmt '; u32 20
        u16 0x11; u16 1; u32 "$rate"; u32 $((rate * 1024 / 2041)); u16 1024; u16 4; u16 2
        u16 2041
        printf 'data'; u32 $((blocks * 1024))
        head -c $((blocks * 1024)) "$many"
    } >"$3"
}

pictures() {
    find "$1/data" -name '*.bmp' | while read -r picture; do striped_bmp "$2" "$picture"; done
}

sounds() {
    pcm8_wav 56000 $((16 * 1024 * 1024 - 44)) "$1/data/gun.wav"
    pcm8_wav 44100 $((44100 * 80)) "$1/data/boom.wav"
    ima_wav 112000 16383 "$1/data/games.wav"
}

make_folder() {
    local folder="$work/$1"
    mkdir -p "$folder"
    cp -r data "$folder/"
    case "$1" in
        huge-pictures) pictures "$folder" 4096 ;;
        large-pictures) pictures "$folder" 1024 ;;
        full-pictures) pictures "$folder" 724 ;;
        full-sounds) sounds "$folder" ;;
        everything) pictures "$folder" 724; sounds "$folder" ;;
    esac
}

# Presses Enter in every error box until the menu shows.
answer_boxes() {
    local pid=$1
    while kill -0 "$pid" 2>/dev/null; do
        if xdotool search --onlyvisible --name '^Меню$' >/dev/null 2>&1; then
            return 0
        fi
        for box in $(xdotool search --onlyvisible --name '^Error$' 2>/dev/null); do
            xdotool windowfocus "$box" key Return 2>/dev/null || true
        done
        sleep 0.2
    done
}

measure() {
    local folder="$work/$1" report="$work/$1.time"
    (cd "$folder" && SDL_AUDIODRIVER=dummy /usr/bin/time -v "$program" >/dev/null 2>"$report") &
    local shell=$!
    sleep 0.5
    local pid
    pid=$(pgrep -n -P "$(pgrep -n -P "$shell")" || true)
    answer_boxes "$pid"
    local menu
    menu=$(xdotool search --sync --onlyvisible --name '^Меню$' | head -n 1)
    xdotool mousemove --window "$menu" 90 100 click 1
    xdotool search --sync --onlyvisible --name '^Zorvanta: ИГРА$' >/dev/null
    sleep 3
    kill -TERM "$pid"
    wait "$shell" || true
    local peak
    peak=$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$report")
    printf '%-15s %6d MB\n' "$1" $((peak / 1024))
}

for folder in shipped huge-pictures large-pictures full-pictures full-sounds everything; do
    make_folder "$folder"
    measure "$folder"
done
