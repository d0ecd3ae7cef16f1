#!/usr/bin/env bash
# The desktop frame in a real window under a window manager (Xvfb, openbox, xdotool): F11 and
# Alt+Return toggle desktop fullscreen with the picture at a whole-number scale and bars, Escape
# from the keyboard pauses the game, and the state is remembered in settings.json; the first-key
# hint stays clear of the buddy's face; a minimised game is silent.
source "$(dirname "$0")/lib/common.bash"
source "$(dirname "$0")/lib/real_window.bash"
start_display wm

start_game "expect window within 20
expect menu panel=pause within 30
expect menu panel=none within 30
wait 0.5
screenshot $WORK/fullscreen.png
expect window width=960 height=540 within 30
wait 0.5
quit" --window 960x540
xdotool key F11
wait_trace '"width":1920,"height":1080'
xdotool getwindowgeometry "$WIN" | grep -q 'Geometry: 1920x1080' || fail "the window is not fullscreen"
xdotool key Escape
wait_trace '"panel":"pause"'
xdotool key Escape
wait_trace '"panel":"none"'
sleep 1
xdotool key alt+Return
wait_trace '"width":960,"height":540'
wait_game
expect_status 0
# 1920x1080 shows the 480x270 picture at four times, whole pixels.
python3 "$(dirname "$0")/lib/png_blocks.py" "$WORK/fullscreen.png" 1920 1080 4 480 270 || fail "the fullscreen picture"
python3 - "$TRACE" <<'PY' || fail "the pause in the real window"
import json, sys
events = [json.loads(l) for l in open(sys.argv[1])]
menu = [e for e in events if e["event"] == "menu"]
assert [m["panel"] for m in menu] == ["pause", "none"], menu
assert menu[0]["time"] == menu[1]["time"], menu
PY
python3 - "$WORK/config/buddy/settings.json" <<'PY' || fail "settings.json"
import json, sys
s = json.load(open(sys.argv[1]))
assert s["fullscreen"] is False and (s["windowWidth"], s["windowHeight"]) == (960, 540), s
PY
expect_no_trace '"event":"error"'

# The first-key hint stands on the floor below the buddy, clear of its face: every pixel of its
# ink lies below the floor's edge (row 425 of 540).
rm -rf "$DATA" "$WORK/config"
start_game "expect hint within 20
wait 0.3
screenshot $WORK/hint.png
quit" --window 960x540 --language en
wait_game
expect_status 0
python3 - "$WORK/hint.png" "$SRC/tests/e2e/lib" <<'PY' || fail "the first-key hint"
import os, sys
sys.path.insert(0, sys.argv[2])
from png_blocks import read_png
width, height, rows = read_png(sys.argv[1])
ink = [y for y in range(height) for x in range(width) if tuple(rows[y][x][:3]) == (43, 36, 54)]
assert len(ink) > 200, f"the hint is not shown ({len(ink)} pixels of its ink)"
assert min(ink) > 425, f"the hint reaches up to row {min(ink)}, over the buddy"
PY

# The Chinese settings: the highlighted row's words lie inside its bar, not over its edges.
rm -rf "$DATA" "$WORK/config"
start_game "wait 1
key Escape
key Down
key Return
expect menu panel=settings within 2
key Down
key Down
key Down
frames 2
screenshot $WORK/settings-zh.png
quit" --window 960x540 --language zh
wait_game
expect_status 0
python3 - "$WORK/settings-zh.png" "$SRC/tests/e2e/lib" <<'PY' || fail "the highlighted settings row"
import sys
sys.path.insert(0, sys.argv[2])
from png_blocks import read_png
width, height, rows = read_png(sys.argv[1])
face = [y for y in range(height) if sum(1 for x in range(width) if tuple(rows[y][x][:3]) == (255, 243, 168)) > 300]
assert face, "no highlighted row"
top, bottom = min(face), max(face)
near = [y for y in range(top - 4, bottom + 5) for x in range(200, 760) if tuple(rows[y][x][:3]) == (43, 36, 54)]
assert near, "no words on the highlighted row"
assert top <= min(near) and max(near) <= bottom, f"words on rows {min(near)}..{max(near)}, the bar {top}..{bottom}"
PY

# Minimised, the game pauses and its sound goes silent (not the menu's quieter level); back in
# front, the sound comes back.
rm -rf "$DATA" "$WORK/config"
start_game "expect log text=\"sound: silent.*\" within 30
expect log text=\"sound: back.*\" within 30
quit" --window 960x540 --language en
sleep 1
xdotool windowminimize --sync "$WIN"
wait_trace '"text":"sound: silent'
xdotool windowactivate --sync "$WIN" 2>/dev/null || xdotool windowmap "$WIN"
wait_game
expect_status 0
expect_no_trace '"event":"error"'

echo "real window frame: ok"
