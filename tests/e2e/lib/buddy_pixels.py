#!/usr/bin/env python3
"""Looks at the buddy in screenshots of the main scene at 960x540 (the picture shown at 2x, one
world unit 200 screen pixels, the buddy standing at world (0, -0.6)).

usage: buddy_pixels.py grey FILE          the buddy is grey: enough neutral mid-tone pixels
       buddy_pixels.py still FILE FILE    nothing in the buddy's box moved between the two
       buddy_pixels.py moved FILE FILE    something in the buddy's box moved between the two
Exit status 0 when it holds, 1 (with the figures) when not."""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from png_blocks import read_png  # noqa: E402

# Screen rows from the top: the buddy spans world y -1.0 .. -0.15, x -0.35 .. 0.35.
BOX = (480 - 70, 270 + 30, 480 + 70, 270 + 200)  # left, top, right, bottom
MIN_GREY = 2000


def box_pixels(path):
    width, height, rows = read_png(path)
    if (width, height) != (960, 540):
        raise SystemExit(f"{path}: {width}x{height}, expected 960x540")
    left, top, right, bottom = BOX
    return [tuple(rows[y][x]) for y in range(top, bottom) for x in range(left, right)]


def main(argv):
    if len(argv) == 3 and argv[1] == "grey":
        grey = sum(1 for r, g, b in box_pixels(argv[2]) if max(r, g, b) - min(r, g, b) <= 10 and 50 <= r <= 200)
        if grey < MIN_GREY:
            print(f"only {grey} grey pixels in the buddy's box, expected {MIN_GREY} or more")
            return 1
        return 0
    if len(argv) == 4 and argv[1] in ("still", "moved"):
        changed = sum(1 for a, b in zip(box_pixels(argv[2]), box_pixels(argv[3])) if a != b)
        if (changed == 0) != (argv[1] == "still"):
            print(f"{changed} pixels of the buddy's box changed")
            return 1
        return 0
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
