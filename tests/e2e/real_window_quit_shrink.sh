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

# From a normal window, with the desktop's pointer on the quit button near the window's corner:
# the small window stands around the big one's centre, away from the pointer, so the shrink's
# remark is there to read (the lower part of the picture, its text box, is shown) until the
# pointer comes over the small window.
rm -rf "$DATA"
start_game "wait 1
click \"Quit Button\"
wait 1.5
click \"Quit Button\"
expect focus within 30
click \"Quit Button\"
expect window width=300 height=160 within 20
wait 1.5
screenshot $WORK/small.png
expect window width=900 height=480 within 20
quit" --window 960x540 --language en
wait_trace '"name":"quit_back"'
sleep 1
xdotool mousemove --window "$WIN" 140 62
sleep 0.2
xdotool key Tab # the game's sign that the pointer is in place
wait_trace '"width":300,"height":160'
sleep 2.5
xdotool getwindowgeometry "$WIN" | grep -q 'Geometry: 300x160' || fail "the small window did not stay"
xdotool mousemove --window "$WIN" 150 80
wait_game
expect_status 0
python3 - "$TRACE" <<'PY' || fail "the quit joke in a normal window"
import json, sys
events = [json.loads(l) for l in open(sys.argv[1])]
def at(pred):
    return next(e["time"] for e in events if pred(e))
small = at(lambda e: e["event"] == "window" and e["width"] == 300)
remark = at(lambda e: e["event"] == "dialogue" and e["name"] == "quit_shrink")
back = at(lambda e: e["event"] == "window" and e["width"] == 900)
restore = at(lambda e: e["event"] == "dialogue" and e["name"] == "quit_restore")
assert small < remark < back <= restore, (small, remark, back, restore)
assert back - remark > 1.5, f"the remark was on screen only {back - remark:.2f} s"
PY
# The text box's white stands in the small window's lower rows.
python3 - "$WORK/small.png" "$SRC/tests/e2e/lib" <<'PY' || fail "the small window's text box"
import sys
sys.path.insert(0, sys.argv[2])
from png_blocks import read_png
width, height, rows = read_png(sys.argv[1])
assert (width, height) == (300, 160), (width, height)
white = sum(1 for y in range(height - 50, height) for x in range(width) if min(rows[y][x][:3]) >= 250)
assert white > 5000, f"only {white} white pixels of a text box in the lower rows"
PY
echo "real window quit shrink: ok"
