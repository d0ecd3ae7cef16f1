#!/usr/bin/env bash
# The start-up choice across starts of the game: the living buddy at a first start; the dead
# buddy, grey and still, once death is marked; on holiday (with the rowboat sound) when it had
# left on its trip; Q asks for the rebirth video and reloads without waiting for it.
source "$(dirname "$0")/lib/common.bash"
PIXELS="$(dirname "$0")/lib/buddy_pixels.py"

# The marks the intro writes once its first dialogue has been heard, and the rowboat trip's entry.
mark_dead() {
    : >"$DATA/RuntimeInitialize.txt"
    : >"$DATA/Player-prev (1).txt"
    store "INSERT OR REPLACE INTO entries (key, type, value) VALUES ('Dead', 'int', 1)"
}
store() { python3 -c 'import sqlite3, sys; c = sqlite3.connect(sys.argv[1]); c.execute(sys.argv[2]); c.commit()' \
    "$DATA/prefs.sqlite3" "$1"; }

shots=$'wait 0.5\nscreenshot '"$WORK"$'/a.png\nwait 1\nscreenshot '"$WORK"$'/b.png'

# First start: nothing marked.
run_buddy $'expect startup buddy=alive within 1\n'"$shots"
expect_status 0
expect_no_trace '"event":"error"'
[ "$(grep -c '"event":"startup"' "$TRACE")" -eq 1 ] || fail "one start-up choice a start"
python3 "$PIXELS" moved "$WORK/a.png" "$WORK/b.png" || fail "the living buddy should sway"
python3 "$PIXELS" grey "$WORK/a.png" >/dev/null && fail "the young buddy should wear its own colour"

# Second start, with the marks: the dead buddy, and no holiday.
mark_dead
run_buddy $'expect startup buddy=dead within 1\n'"$shots"
expect_status 0
expect_no_trace '"event":"error"'
expect_no_trace '"buddy":"alive"'
expect_no_trace '"id":"rowboat"'
python3 "$PIXELS" grey "$WORK/a.png" || fail "the dead buddy should be grey"
python3 "$PIXELS" still "$WORK/a.png" "$WORK/b.png" || fail "the dead buddy should lie still"
cp "$WORK/a.png" "$WORK/dead.png"

# Q: the rebirth video is asked for and the scene reloads at once; the video has not completed,
# so the reloaded scene shows the dead buddy again and the marks are all still there.
run_buddy $'expect startup buddy=dead within 1\nkey Q\nexpect host method=RebornVideo\nexpect scene name=Main within 1\nexpect startup buddy=dead within 1'
expect_status 0
[ "$(grep -c '"event":"startup"' "$TRACE")" -eq 2 ] || fail "the reload chooses again"
[ -e "$DATA/RuntimeInitialize.txt" ] && [ -e "$DATA/Player-prev (1).txt" ] || fail "a request alone cleared a mark"

# The buddy had left on its trip: dead on holiday, with the rowboat sound at 0.75.
store "INSERT OR REPLACE INTO entries (key, type, value) VALUES ('Holiday', 'int', 1)"
run_buddy $'expect startup buddy=dead-holiday within 1\nexpect sound id=rowboat volume=0\\.75.* within 1\n'"$shots"
expect_status 0
expect_no_trace '"event":"error"'
[ "$(grep -c '"id":"rowboat"' "$TRACE")" -eq 1 ] || fail "the rowboat sound plays once"
python3 "$PIXELS" still "$WORK/a.png" "$WORK/b.png" || fail "the buddy on holiday should lie still"

# The rebirth: Q asks for the video and reloads; the host's completion (the desktop host plays
# its video for about five seconds) clears both marker files and the store, and the dead buddy
# stays on screen until the next start, which is a first start again.
run_buddy $'expect startup buddy=dead-holiday within 1\nkey Q\nexpect host method=RebornVideo\nexpect kv op=erase-all within 8\nwait 0.5'
expect_status 0
expect_no_trace '"event":"error"'
expect_trace '"event":"file","op":"delete","name":"RuntimeInitialize.txt"'
expect_trace '"event":"file","op":"delete","name":"Player-prev \(1\).txt"'
[ ! -e "$DATA/RuntimeInitialize.txt" ] && [ ! -e "$DATA/Player-prev (1).txt" ] || fail "the marks outlived the rebirth"
[ "$(grep -c '"event":"startup"' "$TRACE")" -eq 2 ] || fail "the completion itself reloads nothing"
run_buddy $'expect startup buddy=alive within 1'
expect_status 0

# BUDDY_KEEP_SCREENSHOTS=DIR keeps the pictures for a look.
if [ -n "${BUDDY_KEEP_SCREENSHOTS:-}" ]; then
    cp "$WORK/dead.png" "$BUDDY_KEEP_SCREENSHOTS/startup_dead.png"
    cp "$WORK/a.png" "$BUDDY_KEEP_SCREENSHOTS/startup_dead_holiday.png"
fi
echo "startup: ok"
