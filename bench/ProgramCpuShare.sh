#!/usr/bin/env bash
# The real program's CPU share as a player runs it, beside its X server's, each on a virtual
# display of its own, and at the same time the same for two others, each on a display of its
# own: the floor, a program of the game's windows and timers that draws nothing
# (build/bench/zorvanta_floor, brought to every scene as the game is), and a peer game in play:
# KSpaceDuel (Debian package kspaceduel, installed for the measurement only). Each figure is the
# CPU time of every thread of a process over a stretch, from the scheduler's count in
# nanoseconds (/proc/PID/task/*/schedstat), as a percentage of one core.
#
# Every round measures, one after another, the program at its menu, in play with the ship still,
# and in play with the ship flying to and fro with the gun held (each of these two in games of
# a share of the stretch, so that the ship lives through it); the peer is measured
# over the same stretches, in play all along: both its ships flown by its own players, a new
# round started with Space whenever one ends. A scene in which our ship was lost is left out.
# After the rounds come the medians, the ratios to the peer's in-play share, and what the floor
# leaves: the program's share above the floor against the peer's share above it.
#
#   bench/ProgramCpuShare.sh [PROGRAM] [SECONDS] [ROUNDS]
#
# PROGRAM defaults to build/screens/zorvanta, SECONDS to 10, ROUNDS to 3; run from the folder
# holding data/. With PEER=none the peer is left out, with FLOOR=none the floor.
set -euo pipefail

program="${1:-build/screens/zorvanta}"
seconds="${2:-10}"
rounds="${3:-3}"
peer="${PEER:-/usr/games/kspaceduel}"
floor="${FLOOR:-$(dirname "$program")/../bench/zorvanta_floor}"
if [ "$floor" != none ] && [ ! -x "$floor" ]; then
    echo "no floor program at $floor (build the target zorvanta_floor, or FLOOR=none)" >&2
    exit 1
fi
settle=2
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done' EXIT
source "$(dirname "$0")/support/ScenesOnDisplay.sh"

# The peer's process, found once it runs: the one dbus-run-session started.
peer_pid=""
find_peer() {
    peer_pid=$(pgrep -f "^$peer" | head -n 1 || true)
}

game_pid="" floor_pid="" game_x="" floor_x="" peer_x=""
# Measures ours, the floor, the peer and each one's server over the next SECONDS (by default
# the stretch of a scene); prints the six shares: program, server, floor, server, peer, server.
measure() {
    local stretch=${1:-$seconds} before after t0 t1 p
    local -a processes=("$game_pid" "$game_x" "$floor_pid" "$floor_x" "$peer_pid" "$peer_x")
    before=""
    for p in "${processes[@]}"; do before="$before $(cpu_ns "$p")"; done
    t0=$(date +%s%N)
    sleep "$stretch"
    after=""
    for p in "${processes[@]}"; do after="$after $(cpu_ns "$p")"; done
    t1=$(date +%s%N)
    echo "$before $after" | awk -v t=$((t1 - t0)) '{ for (i = 1; i <= 6; ++i)
            printf "%.3f%s", 100 * ($(i + 6) - $i) / t, i < 6 ? " " : "\n" }'
}

start_x
game_x=$x_pid
game_display=$x_display
if [ "$floor" != none ]; then
    start_x
    floor_x=$x_pid
    floor_display=$x_display
fi

if [ "$peer" != none ]; then
    start_x
    peer_x=$x_pid
    peer_display=$x_display
    # Both ships flown by the peer's own players, so that its rounds last: a ship left alone
    # falls into the sun within seconds and the round ends.
    peer_config=$(mktemp -d)
    printf '[Game]\nplayer0IsAi=true\nplayer1IsAi=true\n' >"$peer_config/kspaceduelrc"
    DISPLAY=$peer_display XDG_CONFIG_HOME=$peer_config dbus-run-session "$peer" >/dev/null 2>&1 &
    pids+=("$!")
    peer_window=$(DISPLAY=$peer_display xdotool search --sync --onlyvisible --class kspaceduel |
        head -n 1)
    sleep "$settle"
    find_peer
    # Without a window manager the window takes the keys once clicked.
    DISPLAY=$peer_display xdotool mousemove --window "$peer_window" 100 100 click 1
fi

# Starts a program on a display and waits for its menu; sets opened_pid and opened_menu.
open_on() {
    DISPLAY=$1 "$2" >/dev/null 2>&1 &
    opened_pid=$!
    pids+=("$opened_pid")
    opened_menu=$(DISPLAY=$1 shown_window '^Меню$')
}

# The program and the floor started afresh, at their menus. A new game goes on with the
# enemies the last game left behind, so every game is played in a program of its own.
start_programs() {
    open_on "$game_display" "$program"
    game_pid=$opened_pid game_menu=$opened_menu
    if [ "$floor" != none ]; then
        open_on "$floor_display" "$floor"
        floor_pid=$opened_pid floor_menu=$opened_menu
    fi
    sleep "$settle"
}

stop_programs() {
    kill "$game_pid" $floor_pid
    wait "$game_pid" $floor_pid 2>/dev/null || true
}

# Brings the program, and the floor, to a scene of play; sets game_mover and floor_mover for
# a moving ship.
enter_play() {
    local scene=$1
    export DISPLAY=$game_display
    menu=$game_menu start_game
    if [ "$scene" = moving ]; then
        start_moving
        game_mover=$mover
    fi
    if [ "$floor" != none ]; then
        export DISPLAY=$floor_display
        menu=$floor_menu start_game
        if [ "$scene" = moving ]; then
            start_moving
            floor_mover=$mover
        fi
    fi
}

leave_play() {
    if [ "$1" != moving ]; then
        return
    fi
    DISPLAY=$game_display mover=$game_mover stop_moving
    if [ "$floor" != none ]; then
        DISPLAY=$floor_display mover=$floor_mover stop_moving
    fi
}

results=$(mktemp)
# Keeps a scene's figures for the medians.
keep() {
    echo "$1 $2" >>"$results"
    echo "round $round: $1 $2"
}

# A scene of play, measured in games of its own, each for a share of the stretch: a wave wears
# a still ship down within some ten seconds of a game, and a lost ship stands frozen under its
# defeat message. The figures are the games' mean; a scene in which the ship was lost is left out.
#   game_scene SCENE GAMES
game_scene() {
    local games=$2 share parts="" lost="" part figures
    share=$(((seconds + games - 1) / games))
    for part in $(seq 1 "$games"); do
        start_programs
        enter_play "$1"
        sleep "$settle"
        parts="$parts $(measure "$share")"
        if DISPLAY=$game_display xdotool search --onlyvisible --name '^Warning$' >/dev/null 2>&1; then
            lost=yes
        fi
        leave_play "$1"
        stop_programs
    done
    figures=$(echo "$parts" | awk '{ for (i = 1; i <= 6; ++i) { sum = 0
            for (j = i; j <= NF; j += 6) sum += $j
            printf "%.3f%s", sum / (NF / 6), i < 6 ? " " : "" } }')
    if [ -n "$lost" ]; then
        echo "round $round: $1 $figures   (ship lost: left out)"
        return
    fi
    keep "$1" "$figures"
}

# The peer's rounds end within seconds, a ship lost, and Space starts the next one; in play Space
# starts a new round at once. Pressed twice a second, it keeps the peer in play all along.
if [ "$peer" != none ]; then
    (
        while kill -0 "$peer_pid" 2>/dev/null; do
            DISPLAY=$peer_display xdotool key space
            sleep 0.5
        done
    ) &
    pids+=("$!")
fi
peer_plays() {
    if [ "$peer" != none ] && ! kill -0 "$peer_pid" 2>/dev/null; then
        echo "the peer $peer has ended" >&2
        exit 1
    fi
}

echo "each line: program, its X server, floor, its X server, peer, its X server (% of a core)"
for round in $(seq 1 "$rounds"); do
    peer_plays
    start_programs
    keep menu "$(measure)"
    stop_programs
    # The still ship in three games, the moving one (which dodges) in two.
    game_scene still 3
    peer_plays
    game_scene moving 2
done

echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "medians over $rounds rounds of $seconds s (% of a core):" \
    "program, its X server, floor, its X server, peer, its X server"
for scene in menu still moving; do
    # Each column's median, then the ratios to the peer, and above the floor.
    medians=()
    for column in 2 3 4 5 6 7; do
        medians+=("$(grep "^$scene " "$results" | cut -d' ' -f"$column" | median)")
    done
    awk -v scene="$scene" -v p="${medians[0]}" -v px="${medians[1]}" -v f="${medians[2]}" \
        -v fx="${medians[3]}" -v q="${medians[4]}" -v qx="${medians[5]}" 'BEGIN {
            printf "%-6s %6.2f %6.2f %6.2f %6.2f %6.2f %6.2f", scene, p, px, f, fx, q, qx
            if (q > 0) printf "   alone %.2f x peer, with servers %.2f x peer", p / q, (p + px) / (q + qx)
            if (q > f && f > 0) printf "; above the floor %.2f x, with servers %.2f x", (p - f) / (q - f), (p + px - f - fx) / (q + qx - f - fx)
            printf "\n"
        }'
done
rm -f "$results"
