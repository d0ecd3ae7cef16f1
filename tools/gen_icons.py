#!/usr/bin/python3
"""Draws the game's icon from the buddy's own sprites into content/icons (and the web page's
app icons into web/icons).

Run from anywhere:  /usr/bin/python3 tools/gen_icons.py [--out DIR]

The buddy (round head, blob body, neutral face, both hands, in its peach colour) is put
together at its sprites' own pixels, as the room shows it, then scaled by whole-number
steps with no smoothing, so every size stays crisp. Sizes below 48 px use a close-up of the
head, where a whole body would blur into a few pixels.
"""

import argparse
import os

from PIL import Image

SIZES = (16, 24, 32, 48, 64, 128, 256)
# The web page's app icons (its manifest), written to web/icons.
WEB_SIZES = (192, 512)
TINT = (0xF2, 0xA0, 0x7B)
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def sprite(name, tint=None):
    img = Image.open(os.path.join(ROOT, "content", "Sprites", "Buddy", name + ".png")).convert("RGBA")
    if tint:
        px = img.load()
        for y in range(img.height):
            for x in range(img.width):
                r, g, b, a = px[x, y]
                px[x, y] = (r * tint[0] // 255, g * tint[1] // 255, b * tint[2] // 255, a)
    return img


def place(canvas, img, cx, cy):
    """Pastes img with its centre at (cx, cy), y growing downwards, as the sprites pivot."""
    canvas.alpha_composite(img, (cx - img.width // 2, cy - img.height // 2))


def buddy():
    """The whole buddy on a 64x64 canvas (sprite pixels)."""
    c = Image.new("RGBA", (64, 64), (0, 0, 0, 0))
    cx, body_y = 32, 44
    place(c, sprite("shadow"), cx, body_y + 18)
    place(c, sprite("body_blob", TINT), cx, body_y)
    place(c, sprite("hand_left", TINT), cx - 22, body_y + 2)
    place(c, sprite("hand_right", TINT), cx + 22, body_y + 2)
    head_y = body_y - 30
    place(c, sprite("head_round", TINT), cx, head_y + 4)
    place(c, sprite("eyes_neutral_open"), cx, head_y + 4)
    place(c, sprite("mouth_neutral_closed"), cx, head_y + 13)
    return c.crop(c.getbbox())


def head():
    c = Image.new("RGBA", (48, 48), (0, 0, 0, 0))
    place(c, sprite("head_round", TINT), 24, 24)
    place(c, sprite("eyes_neutral_open"), 24, 24)
    place(c, sprite("mouth_neutral_closed"), 24, 33)
    return c.crop(c.getbbox())


def fit(img, size):
    """Scales by the largest whole number that fits (at least 1: then it is shrunk to fit), centred."""
    scale = size // max(img.width, img.height)
    if scale >= 1:
        big = img.resize((img.width * scale, img.height * scale), Image.NEAREST)
    else:
        f = size / max(img.width, img.height)
        big = img.resize((max(1, round(img.width * f)), max(1, round(img.height * f))), Image.NEAREST)
    out = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    out.alpha_composite(big, ((size - big.width) // 2, (size - big.height) // 2))
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", default=os.path.join(ROOT, "content", "icons"))
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    whole, close = buddy(), head()
    for size in SIZES:
        fit(close if size < 48 else whole, size).save(os.path.join(args.out, "buddy-%d.png" % size))
    web = os.path.join(ROOT, "web", "icons")
    os.makedirs(web, exist_ok=True)
    for size in WEB_SIZES:
        fit(whole, size).save(os.path.join(web, "buddy-%d.png" % size))


if __name__ == "__main__":
    main()
