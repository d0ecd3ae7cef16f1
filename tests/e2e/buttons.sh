#!/usr/bin/env bash
# Buttons end to end: clicking one by name presses it (its `button` line), its bound action shows
# or hides another, a hidden button cannot be pressed, and clicks land for window sizes the
# picture does not fill.
source "$(dirname "$0")/lib/common.bash"

run_buddy $'expect button name="Button B" state=hidden within 0.1
click "Button B"
frames 2
click "Button A"
expect button name="Button A" state=pressed within 0.1
expect button name="Button B" state=shown within 0
wait 0.2
click "Button B"
expect button name="Button B" state=pressed within 0.1
expect button name="Button A" state=hidden within 0' --scene Buttons
expect_status 0
[ "$(grep -c '"state":"pressed"' "$TRACE")" -eq 2 ] || { cat "$TRACE" >&2; fail "a hidden button was pressed"; }
expect_trace '"event":"sound","id":"button_press_chunk","volume":1,"pitch":(0\.9|1\.0|1\.1)[0-9]*'

# A button of the main scene, with bars above and below, to the sides, and after a resize.
for window in 960x540 800x600 2400x600; do
    run_buddy $'wait 0.2
click "Quit Button"
expect button name="Quit Button" state=pressed within 0.1' --window "$window"
    expect_status 0
done
run_buddy $'wait 0.2
host "Pixel Perfect" SetScreenSize 1280x720
frames 2
click "Quit Button"
expect button name="Quit Button" state=pressed within 0.1'
expect_status 0
echo "buttons: ok"
