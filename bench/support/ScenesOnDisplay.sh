# What the benchmarks that run the real program on a virtual display share, sourced by them:
# starting the display, bringing the program to a scene of play, the CPU time of a process and
# the medians of the figures. Every function works on the display named by DISPLAY and adds the
# processes it starts to the caller's array `pids`, for the caller's trap to end.

# Starts an X server on a free display; sets x_pid and x_display.
start_x() {
    local fifo number
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    x_pid=$!
    pids+=("$x_pid")
    read -r number <"$fifo"
    rm -f "$fifo"
    x_display=":$number"
}

# The window of ours with this name once it shows; a window that does not show within half a
# minute ends the run with its name rather than leaving it waiting.
shown_window() {
    local window
    window=$(timeout 30 xdotool search --sync --onlyvisible --name "$1" | head -n 1 || true)
    if [ -z "$window" ]; then
        echo "round ${round:-0}: no window named $1 within 30 s" >&2
        exit 1
    fi
    echo "$window"
}

# A new game from the menu window `menu`; sets `game`, its window, under the mouse at rest
# right of the ship.
start_game() {
    xdotool mousemove --window "$menu" 90 100 click 1
    game=$(shown_window '^Zorvanta: ИГРА$')
    xdotool mousemove --window "$game" 550 300
}

# To and fro, a second each way, with the gun held at the upper half; sets `mover`.
start_moving() {
    xdotool mousemove --window "$game" 400 150 mousedown 1
    (
        while true; do
            xdotool keydown d
            sleep 1
            xdotool keyup d keydown a
            sleep 1
            xdotool keyup a
        done
    ) >/dev/null 2>&1 &
    mover=$!
    pids+=("$mover")
}

stop_moving() {
    kill "$mover"
    xdotool keyup a keyup d mouseup 1
}

# CPU time of every thread of a process so far, in nanoseconds, from the scheduler's count
# (printed as a float: awk's %d stops at 2^31, an X server's 2.1 s); 0 for no process. A thread
# that ends within a stretch takes its time with it; the programs measured keep theirs for their
# whole run.
cpu_ns() {
    if [ -z "$1" ]; then
        echo 0
        return
    fi
    cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ total += $1 } END { printf "%.0f", total }'
}

# The median of the numbers on standard input, one a line.
median() {
    sort -g | awk '{ v[NR] = $1 } END { m = int((NR + 1) / 2); print NR % 2 ? v[m] : (v[m] + v[m + 1]) / 2 }'
}
