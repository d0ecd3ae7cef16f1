#!/usr/bin/env bash
# The quit evasion's shrink from a maximised window, in a real window under a real window manager
# (Xvfb, openbox, xdotool): the third quit press leaves the maximised state and shrinks the
# window, the pointer coming back gives it its restored size, and the picture is laid out from the
# size the window really has (the trace's window events are what the desktop reports).
source "$(dirname "$0")/lib/common.bash"
source "$(dirname "$0")/lib/real_window.bash"
start_display wm

start_game "expect window within 20
wait 1
click \"Quit Button\"
wait 1
click \"Quit Button\"
wait 1
click \"Quit Button\"
expect window width=300 height=160 within 10
expect window width=900 height=480 within 20
wait 1
screenshot $WORK/restored.png
quit"
xdotool windowactivate --sync "$WIN" 2>/dev/null || true
xdotool key ctrl+alt+m
wait_trace '"event":"window"'
big=$(grep -m1 '"event":"window"' "$TRACE")
wait_trace '"width":300,"height":160'
xdotool getwindowgeometry "$WIN" | grep -q 'Geometry: 300x160' || fail "the window did not shrink"
# The pointer comes back over the small window.
xdotool mousemove --window "$WIN" 150 80
wait_trace '"width":900,"height":480'
xdotool getwindowgeometry "$WIN" | grep -q 'Geometry: 900x480' || fail "the window did not come back to 900x480"
wait_game
expect_status 0
python3 - "$TRACE" "$big" <<'PY' || fail "window sizes"
import json, sys
sizes = [(l["width"], l["height"]) for l in map(json.loads, open(sys.argv[1])) if l["event"] == "window"]
big = json.loads(sys.argv[2])
assert big["width"] > 960 and big["height"] > 540, big
# Only the sizes the window had: big, small, restored; never the restored size while it was big.
assert sizes == [(big["width"], big["height"]), (300, 160), (900, 480)], sizes
PY
# The whole restored window shows the picture: 450x240 at scale 2, no room in a corner.
python3 "$(dirname "$0")/lib/png_blocks.py" "$WORK/restored.png" 900 480 2 450 240 || fail "the restored picture"
expect_no_trace '"event":"error"'
echo "real window quit shrink: ok"
