#!/usr/bin/env bash
# The buddy remarks on a pointer that stays away from the window: one remark an absence, each
# needing a longer absence than the last.
source "$(dirname "$0")/lib/common.bash"

run_buddy $'pointer 400 300
frames 2
leave-window
wait 2.5
enter-window
frames 2
leave-window
expect dialogue name=pointer_away_1 line=0 within 3.2
wait 6
enter-window
frames 2
leave-window
expect dialogue name=pointer_away_2 within 5.2
enter-window
wait 1' --language en
expect_status 0
[ "$(grep -c '"event":"dialogue","name":"pointer_away_1"' "$TRACE")" -eq 1 ] || { cat "$TRACE" >&2; fail "the first remark plays once"; }
expect_trace '"event":"dialogue","name":"pointer_away_2","line":0,"text":"\[e:Sad\]The screen gets very big'
expect_no_trace 'pointer_away_3'
echo "pointer away: ok"
