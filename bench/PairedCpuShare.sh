#!/usr/bin/env bash
# Two builds of the program side by side, for telling a change of a few percent of their CPU
# share: a single build's share moves by a third from one stretch to the next on a shared
# machine, but two builds running at the same time meet the same machine. Every round starts
# both afresh, each on a virtual display of its own (the displays trade places every round, so
# that neither build keeps the one that costs more), brings both to the same scene at the same
# moment (both menus first, then both games, in turns), and measures
# both programs' and both X servers' CPU time over the same stretch, from the scheduler's count
# in nanoseconds (/proc/PID/task/*/schedstat). A round in which a ship was lost is left out.
# Prints each round, then the medians and the median of the rounds' ratios second / first.
#
#   bench/PairedCpuShare.sh FIRST SECOND [SCENE] [SECONDS] [ROUNDS]
#
# SCENE is menu, still (the ship still in a new game) or moving (flying to and fro with the gun
# held); it defaults to still, SECONDS to 5, ROUNDS to 10. Run from the folder holding data/.
set -euo pipefail

first="$1"
second="$2"
scene="${3:-still}"
seconds="${4:-5}"
rounds="${5:-10}"
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done' EXIT
source "$(dirname "$0")/support/ScenesOnDisplay.sh"

# Starts a build on a display and waits for its menu; sets program_pid and menu.
open_program() {
    export DISPLAY=$1
    "$2" >/dev/null 2>&1 &
    program_pid=$!
    pids+=("$program_pid")
    menu=$(shown_window '^Меню$')
}

# Brings the program whose menu is `menu` on a display to the scene; sets mover for a moving
# ship ("" otherwise).
enter_scene() {
    export DISPLAY=$1
    mover=""
    if [ "$scene" != menu ]; then
        start_game
        if [ "$scene" = moving ]; then
            start_moving
        fi
    fi
}

lost() {
    DISPLAY=$1 xdotool search --onlyvisible --name '^Warning$' >/dev/null 2>&1
}

start_x
x1=$x_pid d1=$x_display
start_x
x2=$x_pid d2=$x_display
results=$(mktemp)
echo "round: first, second, first's X server, second's X server (% of a core), second / first"
for round in $(seq 1 "$rounds"); do
    if [ $((round % 2)) = 1 ]; then
        da=$d1 xa=$x1 db=$d2 xb=$x2
    else
        da=$d2 xa=$x2 db=$d1 xb=$x1
    fi
    # Both menus first, then both games, the first build's first in odd rounds and the
    # second's in even ones: a game costs more as its waves come, so the two are measured at
    # one age, and neither is always the older by the moment between the starts.
    open_program "$da" "$first"
    ga=$program_pid menua=$menu
    open_program "$db" "$second"
    gb=$program_pid menub=$menu
    sleep 1.5
    if [ $((round % 2)) = 1 ]; then
        menu=$menua enter_scene "$da"
        ma=$mover
        menu=$menub enter_scene "$db"
        mb=$mover
    else
        menu=$menub enter_scene "$db"
        mb=$mover
        menu=$menua enter_scene "$da"
        ma=$mover
    fi
    sleep 1
    a0=$(cpu_ns "$ga") b0=$(cpu_ns "$gb") xa0=$(cpu_ns "$xa") xb0=$(cpu_ns "$xb")
    t0=$(date +%s%N)
    sleep "$seconds"
    a1=$(cpu_ns "$ga") b1=$(cpu_ns "$gb") xa1=$(cpu_ns "$xa") xb1=$(cpu_ns "$xb")
    t1=$(date +%s%N)
    for pair in "$da $ma" "$db $mb"; do
        read -r DISPLAY mover <<<"$pair"
        if [ -n "$mover" ]; then
            stop_moving
        fi
    done
    left_out=""
    if lost "$da" || lost "$db"; then
        left_out="   (ship lost: left out)"
    fi
    kill "$ga" "$gb"
    wait "$ga" "$gb" 2>/dev/null || true
    line=$(awk -v a=$((a1 - a0)) -v b=$((b1 - b0)) -v xa=$((xa1 - xa0)) -v xb=$((xb1 - xb0)) \
        -v t=$((t1 - t0)) 'BEGIN { f = 100 / t
            printf "%.2f %.2f %.2f %.2f %.3f", a * f, b * f, xa * f, xb * f, b / a }')
    echo "round $round: $line$left_out"
    if [ -z "$left_out" ]; then
        echo "$line" >>"$results"
    fi
done

kept=$(wc -l <"$results")
echo "medians over $kept rounds: first $(cut -d' ' -f1 "$results" | median)," \
    "second $(cut -d' ' -f2 "$results" | median)," \
    "servers $(cut -d' ' -f3 "$results" | median) and $(cut -d' ' -f4 "$results" | median);" \
    "second / first $(cut -d' ' -f5 "$results" | median)"
rm -f "$results"
