#!/usr/bin/env bash
# Catch ball: the buddy throws, the player presses on the ball in the air, the catch is counted
# and remarked on; a ball left alone lands and cannot be caught any more.
source "$(dirname "$0")/lib/common.bash"

run_buddy "expect sound id=ball_throw within 5
wait 0.3
click \"Catch Target\"
expect dialogue name=catch_caught_1 within 1
expect sound id=ball_caught within 1
expect sound id=ball_throw within 5
wait 0.5
pointer-to \"Catch Target\"
press
expect dialogue name=catch_caught_2 within 1
expect sound id=ball_caught within 1
release
wait 0.2
screenshot $WORK/caught.png
expect sound id=ball_throw within 5
expect sound id=ball_land within 5
wait 0.1
pointer-to Ball
press
release
wait 0.5
quit" --scene CatchBall --language en
expect_status 0
expect_no_trace '"event":"error"'
[ "$(grep -c '"id":"ball_caught"' "$TRACE")" -eq 2 ] || fail "two catches, and none of the landed ball"
[ -s "$WORK/caught.png" ] || fail "no screenshot of the game"
[ -z "${BUDDY_KEEP_SHOTS:-}" ] || cp "$WORK/caught.png" "$BUDDY_KEEP_SHOTS/catch_ball.png"
echo "catch_ball: ok"
