#!/usr/bin/env bash
# The real program's CPU share as a player runs it, on a virtual display: the process's CPU
# time (user and system, every thread) over a stretch at the menu and a stretch in play, each
# as a percentage of one core. In play the left button is held in the middle of the upper half,
# so the gun fires, enemies burst and leave their points.
#
#   bench/ProgramCpuShare.sh [PROGRAM] [SECONDS]
#
# PROGRAM defaults to build/screens/zorvanta, SECONDS to 10; run from the folder holding data/.
set -euo pipefail

if [ -z "${ZORVANTA_CPU_SHARE_DISPLAY:-}" ]; then
    exec env ZORVANTA_CPU_SHARE_DISPLAY=1 xvfb-run -a -s '-screen 0 1280x1024x24' "$0" "$@"
fi

program="${1:-build/screens/zorvanta}"
seconds="${2:-10}"
settle=2

"$program" >/dev/null 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

cpu_ticks() {
    # Fields 14 and 15 of the process's stat line: user and system time in clock ticks.
    awk '{ print $14 + $15 }' "/proc/$pid/stat"
}

# The share of one core that the program used over the next $seconds seconds.
share() {
    local ticks_per_second start_cpu start_wall end_cpu end_wall
    ticks_per_second=$(getconf CLK_TCK)
    start_cpu=$(cpu_ticks)
    start_wall=$(date +%s.%N)
    sleep "$seconds"
    end_cpu=$(cpu_ticks)
    end_wall=$(date +%s.%N)
    awk -v c="$((end_cpu - start_cpu))" -v hz="$ticks_per_second" -v a="$start_wall" \
        -v b="$end_wall" 'BEGIN { printf "%.2f\n", 100 * c / hz / (b - a) }'
}

menu=$(xdotool search --sync --onlyvisible --name '^Меню$' | head -n 1)
sleep "$settle"
echo "menu $(share) %"

# The start button, then the game window.
xdotool mousemove --window "$menu" 90 100 click 1
game=$(xdotool search --sync --onlyvisible --name '^Zorvanta: ИГРА$' | head -n 1)
xdotool mousemove --window "$game" 400 150 mousedown 1
sleep "$settle"
echo "play $(share) %"
xdotool mouseup 1
