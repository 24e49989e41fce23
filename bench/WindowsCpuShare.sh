#!/usr/bin/env bash
# The Windows build's CPU share under Wine beside the Linux build's, on the same machine in the
# same run: each program on a virtual display of its own (with openbox, as the Windows tests
# run it), both measured over the same stretches, at the menu and in play with the ship still.
# Each figure is the CPU time of every thread of a process over a stretch
# (/proc/PID/task/*/schedstat, bench/support/ScenesOnDisplay.sh), as a percentage of one core:
# the program, its X server, and under Wine the wineserver too. A scene in which a ship was
# lost is left out. After the rounds come the medians.
#
#   bench/WindowsCpuShare.sh [LINUX_PROGRAM] [WINDOWS_PROGRAM] [SECONDS] [ROUNDS]
#
# The programs default to build/screens/zorvanta and build-windows/screens/zorvanta.exe,
# SECONDS to 5 (a ship left alone lives about ten), ROUNDS to 3; run from the folder holding
# data/. Wine's prefix is the Windows tests' (build-windows/tests/windows/wine), made there once.
set -euo pipefail

linux_program="${1:-build/screens/zorvanta}"
windows_program="${2:-build-windows/screens/zorvanta.exe}"
seconds="${3:-5}"
rounds="${4:-3}"
state="$(realpath -m "$(dirname "$windows_program")/../tests/windows/wine")"
settle=2
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; WINEPREFIX="$state/prefix" wineserver -k 2>/dev/null || true' EXIT
source "$(dirname "$0")/support/ScenesOnDisplay.sh"

mkdir -p "$state/home"
export WINEPREFIX="$state/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
printf 'pcm.!default { type null }\n' >"$state/home/.asoundrc"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    HOME="$state/home" wineboot --init >/dev/null 2>&1
    wineserver --wait
fi

# A display with a window manager; sets the display's variables of the given side.
start_side() {
    start_x
    DISPLAY="$x_display" openbox --sm-disable >/dev/null 2>&1 &
    pids+=($!)
    timeout 10 sh -c "until DISPLAY=$x_display xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do sleep 0.05; done"
}

# Shares over the next stretch of each process given, in order.
measure() {
    local before after t0 t1 p
    before="" after=""
    for p in "$@"; do before="$before $(cpu_ns "$p")"; done
    t0=$(date +%s%N)
    sleep "$seconds"
    for p in "$@"; do after="$after $(cpu_ns "$p")"; done
    t1=$(date +%s%N)
    echo "$before $after" | awk -v t=$((t1 - t0)) -v n=$# '{ for (i = 1; i <= n; ++i)
            printf "%.2f%s", 100 * ($(i + n) - $i) / t, i < n ? " " : "\n" }'
}

rows=()
for round in $(seq "$rounds"); do
    start_side
    linux_display="$x_display" linux_x="$x_pid"
    start_side
    windows_display="$x_display" windows_x="$x_pid"

    DISPLAY="$linux_display" "$linux_program" >/dev/null 2>&1 &
    linux_pid=$!
    pids+=("$linux_pid")
    DISPLAY="$windows_display" HOME="$state/home" wine "$windows_program" >/dev/null 2>&1 &
    pids+=($!)
    linux_menu=$(DISPLAY="$linux_display" shown_window '^Меню$')
    windows_menu=$(DISPLAY="$windows_display" shown_window '^Меню$')
    # The program's own process, whose command line Wine starts with its name as given.
    windows_pid=$(pgrep -n -f "^$windows_program")
    wineserver_pid=$(pgrep -n -f wineserver)
    sleep "$settle"
    menu=$(measure "$linux_pid" "$linux_x" "$windows_pid" "$wineserver_pid" "$windows_x")

    menu="$linux_menu" DISPLAY="$linux_display" start_game
    linux_game="$game"
    menu="$windows_menu" DISPLAY="$windows_display" start_game
    windows_game="$game"
    sleep 1
    play=$(measure "$linux_pid" "$linux_x" "$windows_pid" "$wineserver_pid" "$windows_x")
    lost=""
    for side in "$linux_display/$linux_game" "$windows_display/$windows_game"; do
        if [ "$(DISPLAY="${side%%/*}" xdotool getwindowname "${side##*/}" 2>/dev/null)" != "Zorvanta: ИГРА" ]; then
            lost=" (a ship lost: play left out)"
        fi
    done
    echo "round $round: menu $menu | play $play$lost"
    rows+=("menu $menu")
    [ -z "$lost" ] && rows+=("play $play")

    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    WINEPREFIX="$state/prefix" wineserver -k 2>/dev/null || true
    pids=()
done

echo
echo "median shares of one core (%):"
printf '%-6s %12s %10s %12s %11s %10s\n' scene linux linux-X wine-program wineserver wine-X
for scene in menu play; do
    line="$scene"
    for column in 2 3 4 5 6; do
        value=$(printf '%s\n' "${rows[@]}" | awk -v s="$scene" -v c="$column" '$1 == s { print $c }' | median)
        line="$line ${value:-n/a}"
    done
    printf '%-6s %12s %10s %12s %11s %10s\n' $line
done
