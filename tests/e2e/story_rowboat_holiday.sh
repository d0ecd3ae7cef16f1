#!/usr/bin/env bash
# The rowboat trip: the holiday button starts it, the picture shows the boat, and a game killed
# out at sea leaves "Holiday" = 1 in the store; a trip that comes home leaves 0.
source "$(dirname "$0")/lib/common.bash"

python3 "$SRC/tests/e2e/lib/story_scene.py" "$SRC/content" "$WORK/content" "Rowboat Sequence" -Intro
holiday() { stored_value Holiday; }

# Killed between the third remark and the way home.
# A headless run races through game time; after the mark, every frame draws a picture, which holds
# the game at sea (33 s of trip at a few milliseconds a frame) until the kill comes.
{
    printf '%s\n' 'wait 1' 'click "Holiday Button"' 'expect kv key=Holiday value=1 within 60' "screenshot $WORK/trip.png"
    for _ in $(seq 2000); do printf '%s\n' 'frames 1' "screenshot $WORK/slow.png"; done
} >"$WORK/kill.script"
TRACE="$WORK/kill.jsonl"
: >"$TRACE"
"$BUDDY" --headless --data-dir "$DATA" --content "$WORK/content" --seed 1 --language en \
    --script "$WORK/kill.script" --trace "$TRACE" 2>"$WORK/stderr.txt" </dev/null &
pid=$!
for _ in $(seq 3000); do # up to 150 s on a slow machine
    # the screenshot whole (its last chunk written) and the mark set
    grep -q '"key":"Holiday","value":1' "$TRACE" && [ -s "$WORK/trip.png" ] \
        && [ "$(tail -c 8 "$WORK/trip.png" | head -c 4)" = "IEND" ] && break
    sleep 0.05
done
kill -KILL "$pid"
wait "$pid" 2>/dev/null || true
expect_trace '"event":"button","name":"Holiday Button","state":"pressed"'
expect_trace '"event":"sound","id":"rowboat","volume":0.75'
[ "$(holiday)" = "1" ] || fail "after a kill at sea the store holds Holiday=$(holiday)"
# The trip's picture: much sea and sky (blues), the room's walls gone.
python3 - "$WORK/trip.png" "$SRC/tests/e2e/lib" <<'PY' || fail "the trip's screenshot does not show the sea"
import sys
sys.path.insert(0, sys.argv[2])
from png_blocks import read_png
w, h, rows = read_png(sys.argv[1])
blue = sum(1 for y in range(0, h, 4) for x in range(0, w, 4) if rows[y][x][2] > rows[y][x][0] + 40)
assert blue > 0.2 * (h // 4) * (w // 4), blue  # the text box covers part of the sea
PY

# A trip that comes home clears the mark.
rm -rf "$DATA"
run_buddy "$(printf '%s\n' 'wait 1' 'click "Holiday Button"' 'expect kv key=Holiday value=1 within 60' \
    'expect kv key=Holiday value=0 within 60' 'expect dialogue name=rowboat_4_home within 10' 'idle within 30' \
    'wait 4')" --content "$WORK/content" --language en
expect_status 0
[ "$(holiday)" = "0" ] || fail "after the trip the store holds Holiday=$(holiday)"
expect_trace '"event":"sound","id":"button_press_chunk"'
echo "rowboat holiday: ok"
