#!/usr/bin/env bash
# The buddy ages with the game clock: in its own colour at the start, grey a day later (the
# clock's hour key, left Shift + left Ctrl + H, moves it on).
source "$(dirname "$0")/lib/common.bash"
PIXELS="$(dirname "$0")/lib/buddy_pixels.py"

hours=$(printf 'key H\n%.0s' $(seq 24))
run_buddy $'expect startup buddy=alive within 1\nscreenshot '"$WORK"$'/young.png\nkey-down "Left Shift"\nkey-down "Left Ctrl"\n'"$hours"$'\nwait 0.2\nscreenshot '"$WORK"$'/day.png'
expect_status 0
expect_no_trace '"event":"error"'
python3 "$PIXELS" grey "$WORK/young.png" >/dev/null && fail "the young buddy should wear its own colour"
python3 "$PIXELS" grey "$WORK/day.png" || fail "a day old, the buddy should be grey"
echo "ageing: ok"
