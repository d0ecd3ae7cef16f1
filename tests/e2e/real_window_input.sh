#!/usr/bin/env bash
# Input in a real window (Xvfb, events from xdotool), past the script runner's own feeding:
# quick clicks (press and release in one frame) press a button every time, and Q is the dead
# screen's key only: neither a living buddy nor a "q" typed into the code window asks for the
# rebirth video.
source "$(dirname "$0")/lib/common.bash"
source "$(dirname "$0")/lib/real_window.bash"
start_display

# Five taps on Button A, at (-0.6, 0) in a 960x540 window whose camera shows 1.8 units high:
# window pixel (300, 270). Each tap is a press and its release sent back to back.
start_game "$(printf 'expect button name="Button A" state=pressed within 20\n%.0s' 1 2 3 4 5)
quit" --scene Buttons
wait_trace '"event":"scene"'
sleep 0.5
for tap in 1 2 3 4 5; do
    xdotool mousemove --window "$WIN" 300 270 click 1
    sleep 0.3
done
wait_game
expect_status 0
[ "$(grep -c '"name":"Button A","state":"pressed"' "$TRACE")" -eq 5 ] || { cat "$TRACE" >&2; fail "not 5 of 5 taps pressed"; }

# A living buddy: Q wakes it once the intro waits (any key does) and asks for nothing.
start_game $'expect startup buddy=alive within 20\nexpect dialogue name=intro_hello within 20\nwait 1\nquit'
wait_trace '"event":"startup"'
for press in $(seq 20); do
    xdotool key q
    sleep 0.25
    grep -q '"name":"intro_hello"' "$TRACE" && break
done
wait_game
expect_status 0
expect_no_trace '"method":"RebornVideo"'
[ "$(grep -c '"event":"scene"' "$TRACE")" -eq 1 ] || fail "the scene was reloaded"

# A dead buddy with the code window open: "squid" and a Q are letters of the code. Escape closes
# the window; then Q on the dead screen asks for the video.
mkdir -p "$DATA"
: >"$DATA/RuntimeInitialize.txt"
start_game $'expect startup buddy=dead within 20\nwait 0.5\nclick "Promo Code Button"\nexpect host method=RebornVideo within 30\nwait 0.5\nquit'
wait_trace '"name":"Promo Code Button","state":"pressed"'
sleep 0.3
xdotool type --delay 60 squid
xdotool key shift+q
sleep 0.5
expect_no_trace '"method":"RebornVideo"'
xdotool key Escape
sleep 0.3
expect_no_trace '"method":"RebornVideo"'
xdotool key q
wait_game
expect_status 0
[ "$(grep -c '"method":"RebornVideo"' "$TRACE")" -eq 1 ] || { cat "$TRACE" >&2; fail "one Q on the dead screen, one request"; }
expect_no_trace '"event":"error"'
# The code window by the mouse alone in the battle scene (960x540: 200 window pixels a unit from
# the centre): the key button at (2.12, -1.14), Send at (0.36, 0.0), Close at (-0.36, 0.0). Send
# tries "kitten"; Close leaves "daggerpals" untried, and the Return after it goes nowhere.
rm -rf "$DATA"
start_game $'expect button name="Close Button" state=pressed within 30\nwait 1\nquit' --scene Battle --window 960x540
wait_trace '"event":"scene"'
sleep 0.5
xdotool mousemove --window "$WIN" 904 498 click 1
sleep 0.4
xdotool type --delay 60 kitten
xdotool mousemove --window "$WIN" 552 270 click 1
sleep 0.4
xdotool mousemove --window "$WIN" 904 498 click 1
sleep 0.4
xdotool type --delay 60 daggerpals
xdotool mousemove --window "$WIN" 408 270 click 1
sleep 0.3
xdotool key Return
wait_game
expect_status 0
expect_trace '"name":"Send Button","state":"pressed"'
got="$(promo_sounds)"
[ "$got" = "promo_success " ] || { cat "$TRACE" >&2; fail "Send and Close by the mouse: $got"; }
echo "real window input: ok"
