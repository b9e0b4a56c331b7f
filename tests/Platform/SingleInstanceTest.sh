#!/usr/bin/env bash
# Starts the game twice: the second start ends at once with 0 while the first keeps running;
# the first then ends cleanly with 0 when asked to (SIGTERM, as a session ending would).
set -u
game="$1"
lock="${XDG_RUNTIME_DIR:-/tmp}/Strutvale.lock"

"$game" &
first=$!
for _ in $(seq 1 200); do
    [ "$(cat "$lock" 2>/dev/null)" = "$first" ] && break
    sleep 0.05
done
if [ "$(cat "$lock" 2>/dev/null)" != "$first" ]; then
    echo "the first instance never took the lock $lock"
    kill "$first" 2>/dev/null
    exit 1
fi

started=$(date +%s%N)
# The second start ends straight after the lock check without the loop's shut-down, so
# what start-up made so far is left for the process exit: no leak report for it.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" timeout 10 "$game"
second=$?
elapsed=$(( ($(date +%s%N) - started) / 1000000 ))
echo "second start: exit $second after $elapsed ms"
status=0
[ "$second" -eq 0 ] || { echo "second start did not end with 0"; status=1; }
[ "$elapsed" -lt 5000 ] || { echo "second start did not end at once"; status=1; }

sleep 0.3
if ! kill -0 "$first" 2>/dev/null; then
    echo "the first instance ended when the second started"
    exit 1
fi
kill -TERM "$first"
for _ in $(seq 1 100); do
    kill -0 "$first" 2>/dev/null || break
    sleep 0.05
done
if kill -0 "$first" 2>/dev/null; then
    echo "the first instance did not end on SIGTERM"
    kill -KILL "$first"
    exit 1
fi
wait "$first"
code=$?
echo "first instance: exit $code"
[ "$code" -eq 0 ] || status=1
exit $status
