#!/usr/bin/env bash
# The battle's enemy stands clear of the dialogue box at both picture heights (240 and 280 rows):
# while the buddy talks, the enemy's health bar and the damage number of a hit on it show right
# of the box, where nothing covers them.
source "$(dirname "$0")/lib/common.bash"

script="expect sound id=awww within 60
wait 0.5
click \"Choice Button 1\"
expect dialogue within 60
expect sound id=rpg_hit within 10
expect sound id=rpg_hit within 10
frames 4
screenshot $WORK/hit.png"
# window size, picture scale
for size in "1280x720 3" "1120x560 2"; do
    set -- $size
    rm -rf "$DATA"
    run_buddy "$script" --scene Battle --window "$1"
    expect_status 0
    python3 - "$(dirname "$0")/lib" "$WORK/hit.png" "$2" "$SRC/content/Sprites/Battle/bar_fill_enemy.png" <<'PY' \
        || fail "$1: the enemy's bar or damage number is hidden"
import sys
sys.path.insert(0, sys.argv[1])
from png_blocks import read_png
width, height, rows = read_png(sys.argv[2])
scale = int(sys.argv[3])
_, _, fill = read_png(sys.argv[4])
fill_colours = {c for row in fill for c in row}
# Right of the 320-pixel dialogue box, centred in the window.
left = width // 2 + 160 * scale
strip = [c for row in rows for c in row[left:]]
damage = sum(c == bytes((0xC8, 0x28, 0x3C)) for c in strip)
bar = sum(c in fill_colours for c in strip)
assert damage >= 8 * scale * scale, f"damage number pixels: {damage}"
assert bar >= 20 * scale * scale, f"enemy bar pixels: {bar}"
PY
done
echo "battle layout: ok"
