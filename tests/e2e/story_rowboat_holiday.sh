#!/usr/bin/env bash
# The rowboat trip: the holiday button starts it, the picture shows the boat, and a game closed
# out at sea leaves "Holiday" = 1 in the store; a trip that comes home leaves 0.
source "$(dirname "$0")/lib/common.bash"

python3 "$SRC/tests/e2e/lib/story_scene.py" "$SRC/content" "$WORK/content" "Rowboat Sequence" -Intro
holiday() {
    python3 - "$DATA/prefs.sqlite3" <<'PY'
import sqlite3, sys
row = sqlite3.connect(sys.argv[1]).execute("SELECT value FROM entries WHERE key = 'Holiday'").fetchone()
print("none" if row is None else row[0])
PY
}

# Closed between the third remark and the way home: the script ends there, and the game with it.
# (A kill from outside raced the headless game, which can finish the whole trip between two looks
# at the trace; every write is committed when it is made, so a plain end leaves what a kill does.)
printf '%s\n' 'wait 1' 'click "Holiday Button"' 'expect kv key=Holiday value=1 within 60' \
    "screenshot $WORK/trip.png" 'quit' >"$WORK/kill.script"
TRACE="$WORK/kill.jsonl"
"$BUDDY" --headless --data-dir "$DATA" --content "$WORK/content" --seed 1 --language en \
    --script "$WORK/kill.script" --trace "$TRACE" 2>"$WORK/stderr.txt" </dev/null \
    || { cat "$WORK/stderr.txt" >&2; fail "the trip out exits $?"; }
expect_no_trace '"key":"Holiday","value":0'
expect_trace '"event":"button","name":"Holiday Button","state":"pressed"'
expect_trace '"event":"sound","id":"rowboat","volume":0.75'
[ "$(holiday)" = "1" ] || fail "after closing at sea the store holds Holiday=$(holiday)"
# The trip's picture: much sea and sky (blues), the room's walls gone.
python3 - "$WORK/trip.png" <<'PY' || fail "the trip's screenshot does not show the sea"
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n"
pos, chunks = 8, {}
while pos < len(data):
    n, kind = struct.unpack(">I4s", data[pos:pos + 8])
    chunks.setdefault(kind, b"")
    chunks[kind] += data[pos + 8:pos + 8 + n]
    pos += 12 + n
w, h, depth, ctype = struct.unpack(">IIBB", chunks[b"IHDR"][:10])
assert depth == 8 and ctype in (2, 6)
bpp = 3 if ctype == 2 else 4
raw = zlib.decompress(chunks[b"IDAT"])
stride, rows, prev = w * bpp, [], bytearray(w * bpp)
for y in range(h):
    f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
    for i in range(stride):
        a = line[i - bpp] if i >= bpp else 0
        b, c = prev[i], prev[i - bpp] if i >= bpp else 0
        p = a + b - c
        pred = [0, a, b, (a + b) // 2, a if abs(p - a) <= abs(p - b) and abs(p - a) <= abs(p - c) else (b if abs(p - b) <= abs(p - c) else c)][f]
        line[i] = (line[i] + pred) & 255
    rows.append(line)
    prev = line
blue = sum(1 for y in range(0, h, 4) for x in range(0, w, 4)
           if rows[y][x * bpp + 2] > rows[y][x * bpp] + 40)
assert blue > 0.2 * (h // 4) * (w // 4), blue  # the text box covers part of the sea
PY

# A trip that comes home clears the mark.
rm -rf "$DATA"
printf '%s\n' 'wait 1' 'click "Holiday Button"' 'expect kv key=Holiday value=1 within 60' \
    'expect kv key=Holiday value=0 within 60' 'expect dialogue event=rowboat_4_home within 10' 'idle within 30' \
    'wait 4' >"$WORK/home.script"
TRACE="$WORK/home.jsonl"
"$BUDDY" --headless --data-dir "$DATA" --content "$WORK/content" --seed 1 --language en \
    --script "$WORK/home.script" --trace "$TRACE" 2>"$WORK/stderr.txt" </dev/null \
    || { cat "$WORK/stderr.txt" >&2; fail "the trip home exits $?"; }
[ "$(holiday)" = "0" ] || fail "after the trip the store holds Holiday=$(holiday)"
expect_trace '"event":"sound","id":"button_press_chunk"'
echo "rowboat holiday: ok"
