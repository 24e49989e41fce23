#!/usr/bin/env bash
# Runs a Windows program under Wine as a player's desktop would: on a private X server (Xvfb)
# of its own, under a window manager (openbox; without one Wine waits two seconds for every
# window it hides, and boxes open at the corner), with a null ALSA device for its sound.
#   wine-run.sh STATE_DIR PROGRAM.exe [ARGUMENTS...]
# STATE_DIR keeps the Wine prefix, made once, and the home folder with the ALSA settings.
# The program's status is this script's.
set -euo pipefail
state="$(realpath -m "$1")"
shift
mkdir -p "$state/home"
export HOME="$state/home" WINEPREFIX="$state/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Wine needs an ALSA device to open waveOut at all; this one takes the sound and drops it.
printf 'pcm.!default { type null }\n' >"$HOME/.asoundrc"
(
    flock 9
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        wineboot --init >/dev/null 2>&1
        wineserver --wait
    fi
) 9>"$state/prefix.lock"

number="$(mktemp "$state/display.XXXXXX")"
Xvfb -displayfd 9 -screen 0 1280x1024x24 -nolisten tcp 9>"$number" >/dev/null 2>&1 &
server=$!
for _ in $(seq 200); do
    [ -s "$number" ] && break
    sleep 0.05
done
export DISPLAY=":$(cat "$number")"
rm -f "$number"
openbox --sm-disable >/dev/null 2>&1 &
manager=$!
# The Wine processes end with the server they show on: the wine tests run one at a time.
trap 'wineserver -k 2>/dev/null; kill "$manager" "$server" 2>/dev/null || true' EXIT
trap 'exit 143' TERM INT
# The window manager is up once it has named itself on the root window.
for _ in $(seq 100); do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
        break
    fi
    sleep 0.05
done
wine "$@" &
program=$!
status=0
wait "$program" || status=$?
exit "$status"
