#!/usr/bin/env bash
# A player's run (no script) in a real window: while the pause menu stands still, the game waits
# for input instead of waking 60 times a second, and still answers a key at once.
source "$(dirname "$0")/lib/common.bash"
source "$(dirname "$0")/lib/real_window.bash"
start_display
TRACE="$WORK/trace.jsonl"
STDERR="$WORK/stderr.txt"
# Game time stands still in the menu: the run ends 3 s of play after it is closed.
ALSOFT_DRIVERS=null "$BUDDY" --data-dir "$DATA" --content "$SRC/content" --seed 1 --window 960x540 --max-seconds 6 \
    --trace "$TRACE" 2>"$STDERR" </dev/null &
GAME_PID=$!
REAL_PIDS+=("$GAME_PID")
WIN=$(timeout 20 xdotool search --sync --onlyvisible --name '^Buddy$' | head -1) || true
[ -n "$WIN" ] || { cat "$STDERR" >&2; fail "the game's window did not show"; }
xdotool windowfocus --sync "$WIN" 2>/dev/null || xdotool windowfocus "$WIN"
wait_trace '"event":"scene"'
sleep 2
xdotool key Escape
wait_trace '"panel":"pause"' 5

# Wakes of the game's main thread (its own sleeps and waits) over 2 s of the menu standing still,
# after a second for its opening to settle: paced at 60 frames a second that is over 120.
switches() { awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$GAME_PID/task/$GAME_PID/status"; }
sleep 1
before=$(switches)
sleep 2
woke=$(($(switches) - before))
[ "$woke" -lt 40 ] || fail "the paused game woke $woke times in 2 s"

xdotool key Escape
wait_trace '"panel":"none"' 2
wait_game
expect_status 0
echo "real window still: ok (woke $woke times in 2 s of the menu)"
