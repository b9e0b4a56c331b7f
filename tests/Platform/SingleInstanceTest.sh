#!/usr/bin/env bash
# Starts the game twice: the second start ends at once with 0, having asked the first to come to
# the front (the first answers), while the first keeps running; the first then ends cleanly with 0
# when asked to (SIGTERM, as a session ending would). Once with a private runtime folder, once
# without any, where the lock lies in a folder of the user's own with mode 700 below $TMPDIR.
set -u
game="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/run" "$work/tmp"

# run_pair <where> <lock file> [env options and assignments for both starts...]
run_pair() {
    local where="$1" lock="$2"
    shift 2
    echo "-- $where"
    env "$@" "$game" &
    local first=$!
    # Every wait below guards a hang only: a sanitized start on a busy machine takes seconds.
    for _ in $(seq 1 1200); do
        [ "$(cat "$lock" 2>/dev/null)" = "$first" ] && break
        sleep 0.05
    done
    if [ "$(cat "$lock" 2>/dev/null)" != "$first" ]; then
        echo "the first instance never took the lock $lock"
        kill "$first" 2>/dev/null
        return 1
    fi

    local started elapsed second status=0
    started=$(date +%s%N)
    # The second start ends straight after the lock check without the loop's shut-down, so
    # what start-up made so far is left for the process exit: no leak report for it.
    env "$@" ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" TAVRIN_LOG_STDERR=1 \
        timeout 60 "$game" 2>"$work/second.log"
    second=$?
    elapsed=$(( ($(date +%s%N) - started) / 1000000 ))
    echo "second start: exit $second after $elapsed ms"
    [ "$second" -eq 0 ] || { echo "second start did not end with 0"; status=1; }
    [ "$elapsed" -lt 30000 ] || { echo "second start did not end at once"; status=1; }
    grep -q "Another instance of Strutvale is running" "$work/second.log" ||
        { echo "second start did not find the first"; status=1; }
    if grep -q "did not answer" "$work/second.log"; then
        echo "the first instance did not answer the second"
        status=1
    fi

    sleep 0.3
    if ! kill -0 "$first" 2>/dev/null; then
        echo "the first instance ended when the second started"
        return 1
    fi
    kill -TERM "$first"
    for _ in $(seq 1 1200); do
        kill -0 "$first" 2>/dev/null || break
        sleep 0.05
    done
    if kill -0 "$first" 2>/dev/null; then
        echo "the first instance did not end on SIGTERM"
        kill -KILL "$first"
        return 1
    fi
    wait "$first"
    local code=$?
    echo "first instance: exit $code"
    [ "$code" -eq 0 ] || status=1
    return $status
}

status=0
run_pair "private runtime folder" "$work/run/Strutvale.lock" XDG_RUNTIME_DIR="$work/run" || status=1

folder="$work/tmp/strutvale-$(id -u)"
run_pair "no runtime folder" "$folder/Strutvale.lock" -u XDG_RUNTIME_DIR TMPDIR="$work/tmp" || status=1
mode=$(stat -c %a "$folder" 2>/dev/null)
[ "$mode" = 700 ] || { echo "the lock's folder $folder has mode '$mode', not 700"; status=1; }
exit $status
