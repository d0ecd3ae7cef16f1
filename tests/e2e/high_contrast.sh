#!/usr/bin/env bash
# High contrast, measured from screenshots: the dialogue box and the settings panel show their
# text at 7:1 or more against what is behind it (the two colours that fill each box), the
# highlighted row too; the panels' text at twice the size fits the picture.
source "$(dirname "$0")/lib/common.bash"
mkdir -p "$XDG_CONFIG_HOME/buddy"
echo '{"highContrast": true, "panelTextSize": 2, "linesWait": true}' >"$XDG_CONFIG_HOME/buddy/settings.json"
run_buddy "$(cat <<SCRIPT
wait 1
key Space
expect dialogue_wait name=intro_hello line=0 within 20
screenshot $WORK/dialogue.png
key Escape
key Down
key Return
expect menu panel=settings within 1
key Down
wait 0.1
screenshot $WORK/settings.png
SCRIPT
)" --language en
expect_status 0
python3 - "$WORK" "$SRC/tests/e2e/lib" <<'PY'
import collections, sys
sys.path.insert(0, sys.argv[2])
from png_blocks import read_png

def luminance(rgb):
    def channel(c):
        c /= 255
        return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b

def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)

def two_colours(rows, left, top, right, bottom):
    count = collections.Counter(rows[y][x] for y in range(top, bottom) for x in range(left, right))
    (first, n1), (second, n2) = count.most_common(2)
    # Text and ground are nearly everything in the box.
    assert n1 + n2 > 0.9 * sum(count.values()), count.most_common(5)
    return tuple(first), tuple(second)

work = sys.argv[1]
width, height, rows = read_png(f"{work}/dialogue.png")
# The text box lies across the bottom of the 960x540 window.
ground, text = two_colours(rows, 200, 440, 760, 520)
assert contrast(ground, text) >= 7, (ground, text, contrast(ground, text))

width, height, rows = read_png(f"{work}/settings.png")
ground, text = two_colours(rows, 60, 120, 600, 170)   # the first row, not highlighted
assert contrast(ground, text) >= 7, (ground, text, contrast(ground, text))
ground, text = two_colours(rows, 60, 190, 600, 230)   # the second row, highlighted
assert contrast(ground, text) >= 7, (ground, text, contrast(ground, text))
PY
