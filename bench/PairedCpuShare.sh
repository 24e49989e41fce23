#!/usr/bin/env bash
# Two builds of the program side by side, for telling a change of a few percent of their CPU
# share: a single build's share moves by a third from one stretch to the next on a shared
# machine, but two builds running at the same time meet the same machine. Every round starts
# both afresh, each on a virtual display of its own (the displays trade places every round, so
# that neither build keeps the one that costs more), brings both to the same scene, and measures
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

# Starts an X server on a free display; prints its process and display.
start_x() {
    local fifo number
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    local x_pid=$!
    read -r number <"$fifo"
    rm -f "$fifo"
    echo "$x_pid :$number"
}

# CPU time of every thread of a process so far, in nanoseconds (printed as a float: awk's %d
# stops at 2^31, an X server's 2.1 s).
cpu_ns() {
    cat /proc/"$1"/task/*/schedstat | awk '{ total += $1 } END { printf "%.0f", total }'
}

# Starts a build on a display and brings it to the scene; prints the program and, for a moving
# ship, the process that moves it.
start_scene() {
    local display=$1 program=$2 menu game game_pid mover=""
    DISPLAY=$display "$program" >/dev/null 2>&1 &
    game_pid=$!
    menu=$(DISPLAY=$display timeout 30 xdotool search --sync --onlyvisible --name '^Меню$' |
        head -n 1)
    sleep 1.5
    if [ "$scene" != menu ]; then
        DISPLAY=$display xdotool mousemove --window "$menu" 90 100 click 1
        game=$(DISPLAY=$display timeout 30 xdotool search --sync --onlyvisible \
            --name '^Zorvanta: ИГРА$' | head -n 1)
        DISPLAY=$display xdotool mousemove --window "$game" 550 300
        if [ "$scene" = moving ]; then
            DISPLAY=$display xdotool mousemove --window "$game" 400 150 mousedown 1
            (
                export DISPLAY=$display
                while true; do
                    xdotool keydown d
                    sleep 1
                    xdotool keyup d keydown a
                    sleep 1
                    xdotool keyup a
                done
            ) >/dev/null 2>&1 &
            mover=$!
        fi
    fi
    echo "$game_pid $mover"
}

lost() {
    DISPLAY=$1 xdotool search --onlyvisible --name '^Warning$' >/dev/null 2>&1
}

read -r x1 d1 < <(start_x)
pids+=("$x1")
read -r x2 d2 < <(start_x)
pids+=("$x2")
results=$(mktemp)
echo "round: first, second, first's X server, second's X server (% of a core), second / first"
for round in $(seq 1 "$rounds"); do
    if [ $((round % 2)) = 1 ]; then
        da=$d1 xa=$x1 db=$d2 xb=$x2
    else
        da=$d2 xa=$x2 db=$d1 xb=$x1
    fi
    read -r ga ma < <(start_scene "$da" "$first")
    read -r gb mb < <(start_scene "$db" "$second")
    pids+=("$ga" "$gb" ${ma:+"$ma"} ${mb:+"$mb"})
    sleep 1
    a0=$(cpu_ns "$ga") b0=$(cpu_ns "$gb") xa0=$(cpu_ns "$xa") xb0=$(cpu_ns "$xb")
    t0=$(date +%s%N)
    sleep "$seconds"
    a1=$(cpu_ns "$ga") b1=$(cpu_ns "$gb") xa1=$(cpu_ns "$xa") xb1=$(cpu_ns "$xb")
    t1=$(date +%s%N)
    for m in $ma $mb; do kill "$m"; done
    left_out=""
    if lost "$da" || lost "$db"; then
        left_out="   (ship lost: left out)"
    fi
    kill "$ga" "$gb"
    wait "$ga" "$gb" 2>/dev/null || true
    for d in "$da" "$db"; do DISPLAY=$d xdotool keyup a keyup d mouseup 1 2>/dev/null || true; done
    line=$(awk -v a=$((a1 - a0)) -v b=$((b1 - b0)) -v xa=$((xa1 - xa0)) -v xb=$((xb1 - xb0)) \
        -v t=$((t1 - t0)) 'BEGIN { f = 100 / t
            printf "%.2f %.2f %.2f %.2f %.3f", a * f, b * f, xa * f, xb * f, b / a }')
    echo "round $round: $line$left_out"
    if [ -z "$left_out" ]; then
        echo "$line" >>"$results"
    fi
done

median() {
    sort -g | awk '{ v[NR] = $1 } END {
        if (NR == 0) { print "-"; exit }
        printf "%.3f", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
kept=$(wc -l <"$results")
echo "medians over $kept rounds: first $(cut -d' ' -f1 "$results" | median)," \
    "second $(cut -d' ' -f2 "$results" | median)," \
    "servers $(cut -d' ' -f3 "$results" | median) and $(cut -d' ' -f4 "$results" | median);" \
    "second / first $(cut -d' ' -f5 "$results" | median)"
rm -f "$results"
