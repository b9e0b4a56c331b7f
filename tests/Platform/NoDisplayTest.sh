#!/usr/bin/env bash
# Started where no display can be opened, the game says so and ends with 0, instead of running on
# unseen, drawing into memory.
set -u
game="$1"
# A home and runtime folder of its own: another test's game may hold the shared one's lock.
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -m 700 "$home/run"
# It ends through the unhandled-error path, which leaves what start-up made to the process exit:
# no leak report for that.
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER HOME="$home" XDG_DATA_HOME="$home/data" \
    XDG_DOCUMENTS_DIR="$home/Documents" XDG_RUNTIME_DIR="$home/run" \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" timeout 120 "$game" 2>&1)
code=$?
echo "$out" | grep -v "^ALSA" | tail -8
[ "$code" -ne 124 ] || { echo "the game kept running without a display"; exit 1; }
echo "$out" | grep -q "Could not open a display" || { echo "nothing said of the missing display"; exit 1; }
[ "$code" -eq 0 ] || { echo "exit $code, not 0"; exit 1; }
exit 0
