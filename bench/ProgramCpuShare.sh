#!/usr/bin/env bash
# The real program's CPU share as a player runs it, beside its X server's, each on a virtual
# display of its own, and the same for a peer game in play on another display at the same time:
# KSpaceDuel (Debian package kspaceduel, installed for the measurement only). Each figure is the
# CPU time (user and system, every thread) over a stretch, as a percentage of one core.
#
# Every round measures, one after another, the program at its menu, in play with the ship still,
# and in play with the ship flying to and fro with the gun held (each of these two in games of
# a share of the stretch, so that the ship lives through it); the peer is measured
# over the same stretches, in play all along: both its ships flown by its own players, a new
# round started with Space whenever one ends. A scene in which our ship was lost is left out.
# After the rounds come the medians and the ratios to the peer's in-play share.
#
#   bench/ProgramCpuShare.sh [PROGRAM] [SECONDS] [ROUNDS]
#
# PROGRAM defaults to build/screens/zorvanta, SECONDS to 10, ROUNDS to 3; run from the folder
# holding data/. With PEER=none the peer is left out.
set -euo pipefail

program="${1:-build/screens/zorvanta}"
seconds="${2:-10}"
rounds="${3:-3}"
peer="${PEER:-/usr/games/kspaceduel}"
settle=2
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done' EXIT
source "$(dirname "$0")/support/ScenesOnDisplay.sh"

cpu_ticks() {
    # Fields 14 and 15 of each process's stat line: user and system time in clock ticks.
    local total=0 p
    for p in "$@"; do
        total=$((total + $(awk '{ print $14 + $15 }' "/proc/$p/stat")))
    done
    echo "$total"
}

# The peer's process, found once it runs: the one dbus-run-session started.
peer_pid=""
find_peer() {
    peer_pid=$(pgrep -f "^$peer" | head -n 1 || true)
}

# Measures ours, our server, the peer and its server over the next SECONDS (by default the
# stretch of a scene); prints the four shares.
measure() {
    local stretch=${1:-$seconds} hz a b c d a1 b1 c1 d1 t0 t1
    hz=$(getconf CLK_TCK)
    a=$(cpu_ticks "$game_pid")
    b=$(cpu_ticks "$game_x")
    c=$( [ -n "$peer_pid" ] && cpu_ticks "$peer_pid" || echo 0)
    d=$( [ -n "$peer_pid" ] && cpu_ticks "$peer_x" || echo 0)
    t0=$(date +%s.%N)
    sleep "$stretch"
    a1=$(cpu_ticks "$game_pid")
    b1=$(cpu_ticks "$game_x")
    c1=$( [ -n "$peer_pid" ] && cpu_ticks "$peer_pid" || echo 0)
    d1=$( [ -n "$peer_pid" ] && cpu_ticks "$peer_x" || echo 0)
    t1=$(date +%s.%N)
    awk -v a=$((a1 - a)) -v b=$((b1 - b)) -v c=$((c1 - c)) -v d=$((d1 - d)) -v hz="$hz" \
        -v s="$(echo "$t1 - $t0" | bc -l)" \
        'BEGIN { f = 100 / hz / s; printf "%.2f %.2f %.2f %.2f\n", a * f, b * f, c * f, d * f }'
}

start_x
game_x=$x_pid
game_display=$x_display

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

export DISPLAY=$game_display
# The program started afresh, at its menu. A new game goes on with the enemies the last game
# left behind, so every game is played in a program of its own.
start_program() {
    "$program" >/dev/null 2>&1 &
    game_pid=$!
    pids+=("$game_pid")
    menu=$(shown_window '^Меню$')
    sleep "$settle"
}

stop_program() {
    kill "$game_pid"
    wait "$game_pid" 2>/dev/null || true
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
        start_program
        start_game
        if [ "$1" = moving ]; then
            start_moving
        fi
        sleep "$settle"
        parts="$parts $(measure "$share")"
        if xdotool search --onlyvisible --name '^Warning$' >/dev/null 2>&1; then
            lost=yes
        fi
        if [ "$1" = moving ]; then
            stop_moving
        fi
        stop_program
    done
    figures=$(echo "$parts" | awk '{ for (i = 1; i <= 4; ++i) { sum = 0
            for (j = i; j <= NF; j += 4) sum += $j
            printf "%.2f%s", sum / (NF / 4), i < 4 ? " " : "" } }')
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

for round in $(seq 1 "$rounds"); do
    peer_plays
    start_program
    keep menu "$(measure)"
    stop_program
    # The still ship in three games, the moving one (which dodges) in two.
    game_scene still 3
    peer_plays
    game_scene moving 2
done

echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "medians over $rounds rounds of $seconds s (% of a core): program, its X server, peer, its X server"
for scene in menu still moving; do
    # Each column's median, then the ratios to the peer.
    medians=()
    for column in 2 3 4 5; do
        medians+=("$(grep "^$scene " "$results" | cut -d' ' -f"$column" | median)")
    done
    awk -v scene="$scene" -v p="${medians[0]}" -v px="${medians[1]}" -v q="${medians[2]}" \
        -v qx="${medians[3]}" 'BEGIN {
            printf "%-6s %6.2f %6.2f %6.2f %6.2f", scene, p, px, q, qx
            if (q > 0) printf "   alone %.2f x peer, with servers %.2f x peer", p / q, (p + px) / (q + qx)
            printf "\n"
        }'
done
rm -f "$results"
