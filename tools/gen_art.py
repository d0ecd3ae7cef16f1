#!/usr/bin/python3
"""Draws every sprite of the game, in the picture's own pixels, into content/Sprites.

Run from anywhere:  /usr/bin/python3 tools/gen_art.py
    --out DIR        content folder to write into (default: <repo>/content)
    --preview FILE   also write a 4x contact sheet of everything (not content)

The output is deterministic: the only randomness is a fixed-seed generator used
for texture noise, so running the script twice gives byte-identical PNGs.

Sprites are built from small shape masks (sets of pixels) that are filled,
shaded and outlined; nothing is anti-aliased. Buddy's head, body and hands are
drawn in light greys so that the renderer's tint colour gives them their colour.
"""

import argparse
import json
import math
import os
import random

from PIL import Image, ImageDraw

# ---------------------------------------------------------------------------
# Palette. Warm and small; every sprite draws from it.

def rgb(h, a=255):
    h = h.lstrip("#")
    return (int(h[0:2], 16), int(h[2:4], 16), int(h[4:6], 16), a)


P = {
    "ink": rgb("2b1d2e"), "ink2": rgb("4a3346"),
    "white": rgb("ffffff"), "cream": rgb("fff1d6"), "paper": rgb("f7e6c4"),
    "sand": rgb("f0cf8e"), "tan": rgb("d9a066"), "brown": rgb("a0663d"),
    "dbrown": rgb("6b3e2a"), "ddbrown": rgb("45281e"),
    "red": rgb("d8454a"), "dred": rgb("9c2a3a"), "pink": rgb("f4a6b8"),
    "dpink": rgb("d9738f"), "blush": rgb("f3c3b5"), "orange": rgb("f08a3c"), "dorange": rgb("b85a2a"),
    "yellow": rgb("ffd35c"), "dyellow": rgb("e0a030"), "lyellow": rgb("fff3a8"),
    "green": rgb("7cc35a"), "dgreen": rgb("4a8a3d"), "ddgreen": rgb("2f5a34"),
    "lgreen": rgb("b8e68c"),
    "blue": rgb("6ab0e8"), "dblue": rgb("3e6fb5"), "ddblue": rgb("2c4a80"),
    "sky": rgb("a8d8f0"), "lsky": rgb("d4eef8"),
    "purple": rgb("9b6ad1"), "dpurple": rgb("6a4596"), "lilac": rgb("c9a8f0"),
    "grey": rgb("9a8f97"), "lgrey": rgb("cfc6cb"), "dgrey": rgb("5f5460"),
    "water1": rgb("4a9ed9"), "water2": rgb("2f74b8"), "water3": rgb("1f4f8a"),
    "foam": rgb("e8f6ff"),
    # tintable greys: the tint multiplies these, so white shows the tint itself
    "t_hi": rgb("ffffff"), "t_base": rgb("ececec"), "t_shade": rgb("c2c2ca"),
    "t_deep": rgb("9c9ca8"), "t_ink": rgb("3a3040"),
    "shadow": rgb("2b1d2e", 80), "glass": rgb("2b1d2e", 150),
}

# Body colours the randomizer picks from (also written to the README).
BODY_COLORS = [
    ("coral", "#F2A07B"), ("mint", "#9FD8B5"), ("sky", "#8EC5F0"),
    ("lilac", "#C3A6E8"), ("butter", "#F5D76E"), ("rose", "#F4A6C6"),
    ("sage", "#B5C98A"), ("peach", "#F7C59F"),
]

EMOTIONS = ["neutral", "shocked", "sad", "sleeping", "angry"]

# ---------------------------------------------------------------------------
# Masks: sets of (x, y) pixels, y downwards from the top row.

def ellipse(cx, cy, rx, ry):
    """Pixels whose centres lie in the ellipse; cx, cy in pixel-edge coordinates."""
    out = set()
    for y in range(int(math.floor(cy - ry)) - 1, int(math.ceil(cy + ry)) + 1):
        for x in range(int(math.floor(cx - rx)) - 1, int(math.ceil(cx + rx)) + 1):
            dx = (x + 0.5 - cx) / rx
            dy = (y + 0.5 - cy) / ry
            if dx * dx + dy * dy <= 1.0:
                out.add((x, y))
    return out


def rect(x0, y0, x1, y1):
    """Inclusive pixel box."""
    return {(x, y) for y in range(y0, y1 + 1) for x in range(x0, x1 + 1)}


def rrect(x0, y0, x1, y1, r):
    """Inclusive box with corners rounded by radius r."""
    out = set()
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            cx = min(max(x, x0 + r), x1 - r)
            cy = min(max(y, y0 + r), y1 - r)
            dx, dy = x - cx, y - cy
            if dx * dx + dy * dy <= r * r + r * 0.8:
                out.add((x, y))
    return out


def poly(points):
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    ox, oy = int(min(xs)) - 1, int(min(ys)) - 1
    w, h = int(max(xs)) - ox + 3, int(max(ys)) - oy + 3
    img = Image.new("L", (w, h), 0)
    ImageDraw.Draw(img).polygon([(x - ox, y - oy) for x, y in points], fill=255, outline=255)
    return {(x + ox, y + oy) for y in range(h) for x in range(w) if img.getpixel((x, y))}


def line(x0, y0, x1, y1):
    """Bresenham line, inclusive."""
    out = set()
    dx, dy = abs(x1 - x0), -abs(y1 - y0)
    sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
    err = dx + dy
    while True:
        out.add((x0, y0))
        if x0 == x1 and y0 == y1:
            return out
        e2 = 2 * err
        if e2 >= dy:
            err += dy
            x0 += sx
        if e2 <= dx:
            err += dx
            y0 += sy


def polyline(points):
    out = set()
    for a, b in zip(points, points[1:]):
        out |= line(a[0], a[1], b[0], b[1])
    return out


def thick(m, r=1):
    """Grow a mask by a plus-shaped brush."""
    out = set(m)
    for x, y in m:
        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))[: 4 if r else 0]:
            out.add((x + dx, y + dy))
    return out


def shift(m, dx, dy):
    return {(x + dx, y + dy) for x, y in m}


def mirror_x(m, w):
    return {(w - 1 - x, y) for x, y in m}


def edge(m):
    """Inner border: pixels of m with a 4-neighbour outside m."""
    return {(x, y) for x, y in m
            if (x + 1, y) not in m or (x - 1, y) not in m or (x, y + 1) not in m or (x, y - 1) not in m}


def rim(m, dx, dy, depth=1):
    """Pixels of m that lie within `depth` steps of the border in direction (dx, dy)."""
    out = set()
    for x, y in m:
        for k in range(1, depth + 1):
            if (x + dx * k, y + dy * k) not in m:
                out.add((x, y))
                break
    return out


def arc(cx, cy, rx, ry, a0, a1):
    """Points along an ellipse arc, angles in degrees, 0 = right, 90 = down."""
    out = set()
    steps = max(8, int((abs(a1 - a0) / 360.0) * 2 * math.pi * max(rx, ry) * 2))
    for i in range(steps + 1):
        a = math.radians(a0 + (a1 - a0) * i / steps)
        out.add((int(math.floor(cx + rx * math.cos(a))), int(math.floor(cy + ry * math.sin(a)))))
    return out


# ---------------------------------------------------------------------------
# Sprite canvas

class Sprite:
    def __init__(self, w, h, pivot=(0.5, 0.5), note=""):
        self.w, self.h = w, h
        self.px = [[None] * w for _ in range(h)]
        self.pivot = pivot
        self.note = note

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def get(self, x, y):
        if 0 <= x < self.w and 0 <= y < self.h:
            return self.px[y][x]
        return None

    def fill(self, m, c):
        for x, y in m:
            self.put(x, y, c)
        return self

    def erase(self, m):
        for x, y in m:
            self.put(x, y, None)
        return self

    def mask(self):
        return {(x, y) for y in range(self.h) for x in range(self.w) if self.px[y][x] is not None}

    def outline(self, c=None, corners=False):
        """Outer outline around everything drawn so far."""
        c = c or P["ink"]
        m = self.mask()
        nb = [(1, 0), (-1, 0), (0, 1), (0, -1)]
        if corners:
            nb += [(1, 1), (1, -1), (-1, 1), (-1, -1)]
        add = set()
        for x, y in m:
            for dx, dy in nb:
                q = (x + dx, y + dy)
                if q not in m:
                    add.add(q)
        self.fill(add, c)
        return self

    def paste(self, other, ox, oy):
        for y in range(other.h):
            for x in range(other.w):
                c = other.px[y][x]
                if c is not None:
                    self.put(x + ox, y + oy, c)
        return self

    def flipped(self):
        s = Sprite(self.w, self.h, (1.0 - self.pivot[0], self.pivot[1]), self.note)
        for y in range(self.h):
            s.px[y] = list(reversed(self.px[y]))
        return s

    def recolor(self, fn):
        s = Sprite(self.w, self.h, self.pivot, self.note)
        for y in range(self.h):
            s.px[y] = [fn(c) if c is not None else None for c in self.px[y]]
        return s

    def image(self):
        img = Image.new("RGBA", (self.w, self.h), (0, 0, 0, 0))
        data = []
        for row in self.px:
            for c in row:
                data.append(c if c is not None else (0, 0, 0, 0))
        img.putdata(data)
        return img


def blob(s, m, base, shade, light=None, ink=None, deep=None, hl=None):
    """Fill a shape, shade its lower right, light its upper left and ink its border."""
    s.fill(m, base)
    s.fill(rim(m, 1, 1, 2) & rim(m, 0, 1, 3), shade)
    if deep is not None:
        s.fill(rim(m, 1, 1, 1) & rim(m, 0, 1, 1), deep)
    if light is not None:
        s.fill(rim(m, -1, -1, 1) - rim(m, 1, 1, 2), light)
    if hl:
        s.fill(hl, P["white"])
    s.fill(edge(m), ink or P["ink"])
    return s


def bayer(x, y):
    table = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]
    return table[y % 4][x % 4] / 16.0


# ---------------------------------------------------------------------------
# Buddy: heads, bodies, hands (tintable greys)

HEAD_W, HEAD_H = 44, 44
BODY_W, BODY_H = 40, 38


def tint_blob(s, m, hl_spot=None):
    blob(s, m, P["t_base"], P["t_shade"], P["t_hi"], P["t_ink"], P["t_deep"], hl_spot)


def head_round():
    s = Sprite(HEAD_W, HEAD_H, note="round head")
    m = ellipse(22, 25, 19, 16)
    tint_blob(s, m, {(10, 16), (11, 15), (12, 15), (10, 17)})
    return s


def head_bean():
    s = Sprite(HEAD_W, HEAD_H, note="tall bean head with a cowlick")
    m = ellipse(22, 24, 16, 18) | ellipse(22, 30, 18, 11)
    tint_blob(s, m, {(11, 14), (12, 13), (11, 15)})
    # cowlick curling off the crown
    curl = polyline([(22, 6), (23, 3), (25, 1), (27, 1), (28, 3), (27, 4)])
    s.fill(thick(curl, 1), P["t_ink"])
    s.fill(polyline([(23, 5), (24, 3), (25, 2), (26, 2)]), P["t_base"])
    return s


def head_box():
    s = Sprite(HEAD_W, HEAD_H, note="boxy head with an antenna")
    m = rrect(3, 9, 40, 40, 7)
    tint_blob(s, m, {(8, 13), (9, 13), (10, 13), (8, 14)})
    # antenna with a bulb
    s.fill(rect(21, 4, 22, 9), P["t_ink"])
    bulb = ellipse(22, 3, 3, 3)
    blob(s, bulb, P["t_base"], P["t_shade"], P["t_hi"], P["t_ink"])
    return s


def head_eared():
    s = Sprite(HEAD_W, HEAD_H, note="wide head with stubby ear nubs")
    m = ellipse(22, 26, 20, 15)
    ear_l = ellipse(9, 12, 5, 6)
    ear_r = ellipse(35, 12, 5, 6)
    for e in (ear_l, ear_r):
        blob(s, e, P["t_base"], P["t_shade"], P["t_hi"], P["t_ink"])
        s.fill(ellipse(e and min(x for x, _ in e) + 5, 13, 2, 3) - edge(e), P["t_shade"])
    tint_blob(s, m, {(9, 18), (10, 17), (11, 17)})
    return s


def body_blob():
    s = Sprite(BODY_W, BODY_H, note="pear-shaped body with feet")
    m = ellipse(20, 22, 15, 14) | ellipse(20, 12, 10, 10)
    feet = ellipse(13, 34, 5, 3) | ellipse(27, 34, 5, 3)
    blob(s, feet, P["t_shade"], P["t_deep"], None, P["t_ink"])
    tint_blob(s, m)
    # belly patch
    belly = ellipse(20, 24, 8, 8)
    s.fill(belly - rim(belly, 1, 1, 1), P["t_hi"])
    return s


def body_bell():
    s = Sprite(BODY_W, BODY_H, note="bell body with a wavy hem")
    top = ellipse(20, 12, 10, 10)
    skirt = poly([(10, 12), (30, 12), (34, 31), (6, 31)])
    m = top | skirt
    # wavy hem: a row of scallops along the bottom
    for cx in (9, 15.5, 22, 28.5, 35):
        m |= ellipse(cx - 1.5, 32, 3.6, 3.4)
    m = {p for p in m if 0 <= p[1] < BODY_H and 4 <= p[0] <= 35}
    tint_blob(s, m)
    s.fill(polyline([(13, 18), (20, 21), (27, 18)]), P["t_shade"])
    return s


def body_bean():
    s = Sprite(BODY_W, BODY_H, note="rounded box body with buttons")
    m = rrect(7, 2, 32, 34, 9)
    feet = rrect(10, 32, 16, 36, 2) | rrect(23, 32, 29, 36, 2)
    blob(s, feet, P["t_shade"], P["t_deep"], None, P["t_ink"])
    tint_blob(s, m)
    for y in (14, 21):
        s.fill(rect(19, y, 20, y + 1), P["t_ink"])
    return s


def body_chubby():
    s = Sprite(BODY_W, BODY_H, note="chubby round body with a tummy")
    m = ellipse(20, 20, 18, 16)
    feet = ellipse(12, 35, 5, 3) | ellipse(28, 35, 5, 3)
    blob(s, feet, P["t_shade"], P["t_deep"], None, P["t_ink"])
    tint_blob(s, m)
    s.fill(arc(20, 25, 9, 6, 20, 160), P["t_shade"])
    s.fill({(20, 24), (19, 25), (20, 25)}, P["t_shade"])
    return s


def hand(side):
    s = Sprite(14, 12, note="%s mitten hand (on the picture's %s of the body, thumb inwards)" % (side, side))
    thumb = ellipse(3.5, 7.5, 2.6, 2.1)
    palm = ellipse(8, 6, 4.8, 4.6)
    tint_blob(s, thumb)
    tint_blob(s, palm, {(6, 3), (5, 4)})
    # the thumb points in towards the body; "left" is the hand on the picture's left
    return s.flipped() if side == "left" else s


def shadow_buddy():
    s = Sprite(40, 8, note="soft floor shadow under the floating buddy")
    s.fill(ellipse(20, 4, 19, 4), P["shadow"])
    return s


# ---------------------------------------------------------------------------
# Eyes (26x12, both eyes on one sprite) and mouths (16x10)

EYE_W, EYE_H = 26, 12
EYE_L, EYE_R = 7, 19  # eye centres (pixel-edge x)


def eye_pair(draw_one):
    """Draws the left eye with draw_one(s, cx, left=True) and the mirror image for the right."""
    left = Sprite(EYE_W, EYE_H)
    draw_one(left, EYE_L)
    s = Sprite(EYE_W, EYE_H)
    s.paste(left, 0, 0)
    s.paste(left.flipped(), 0, 0)
    return s


def pupil_oval(s, cx, cy=6, rx=2, ry=3.2):
    m = ellipse(cx, cy, rx, ry)
    s.fill(m, P["ink"])
    s.put(int(cx) - 1, int(cy - ry) + 1, P["white"])


def eyes(emotion, closed):
    ink = P["ink"]

    def neutral(s, cx):
        if closed:
            s.fill(line(cx - 3, 7, cx + 2, 7), ink)
            s.fill({(cx - 3, 6), (cx + 2, 6)}, ink)
        else:
            pupil_oval(s, cx, 6.5)
            s.put(cx - 2, 10, P["pink"])
            s.put(cx - 3, 10, P["pink"])

    def shocked(s, cx):
        if closed:
            # squeezed shut: > <
            s.fill(polyline([(cx - 3, 4), (cx + 1, 7), (cx - 3, 10)]), ink)
        else:
            white = ellipse(cx, 6.5, 3.6, 4.6)
            s.fill(white, P["white"]).fill(edge(white), ink)
            s.fill(rect(cx - 1, 6, cx, 7), ink)
            s.fill(line(cx - 3, 0, cx + 1, 0), ink)

    def sad(s, cx):
        # brow rising towards the middle of the face
        s.fill(line(cx - 4, 3, cx + 2, 1), ink)
        if closed:
            s.fill(arc(cx, 6.5, 3, 2, 10, 170), ink)
        else:
            pupil_oval(s, cx, 7.5, 2, 2.7)
            s.fill({(cx - 3, 10), (cx - 3, 11)}, P["sky"])

    def sleeping(s, cx):
        if closed:
            s.fill(arc(cx, 6, 3, 2.4, 10, 170), ink)
        else:
            # heavy lids: a flat lid line over a half eye
            s.fill(line(cx - 3, 6, cx + 2, 6), ink)
            s.fill(ellipse(cx, 6, 2.2, 2.6) - rect(0, 0, 30, 6), ink)

    def angry(s, cx):
        # brow dropping towards the middle of the face
        s.fill(line(cx - 4, 1, cx + 2, 4), ink)
        s.fill(line(cx - 4, 2, cx + 2, 5), ink)
        if closed:
            s.fill(line(cx - 3, 8, cx + 2, 7), ink)
        else:
            m = ellipse(cx, 7.5, 2.2, 3) - {(cx, 5), (cx + 1, 5), (cx + 1, 6)}
            s.fill(m, ink)
            s.put(cx - 2, 6, P["white"])

    return eye_pair({"neutral": neutral, "shocked": shocked, "sad": sad,
                     "sleeping": sleeping, "angry": angry}[emotion])


def eyes_dead():
    def cross(s, cx):
        s.fill(line(cx - 3, 3, cx + 2, 8) | line(cx - 3, 8, cx + 2, 3), P["ink"])
    s = eye_pair(cross)
    s.note = "crossed-out eyes of the dead buddy"
    return s


def sunglasses():
    s = Sprite(EYE_W, EYE_H, note="holiday sunglasses, same size and pivot as the eyes")
    for cx in (EYE_L, EYE_R):
        lens = rrect(cx - 5, 3, cx + 4, 9, 2)
        s.fill(lens, P["ink"])
        s.fill({(cx - 3, 4), (cx - 2, 4), (cx - 3, 5)}, P["blue"])
    s.fill(rect(11, 4, 14, 5), P["ink"])
    s.fill(line(0, 3, 2, 4) | line(25, 3, 23, 4), P["ink"])
    return s


MOUTH_W, MOUTH_H = 16, 10


def mouth(emotion, opened):
    s = Sprite(MOUTH_W, MOUTH_H)
    ink = P["ink"]

    def cavity(m, tongue=True):
        s.fill(m, P["ink2"])
        if tongue:
            t = {p for p in m if p[1] >= max(y for _, y in m) - 1} - edge(m)
            s.fill(t, P["pink"])
        s.fill(edge(m), ink)

    if emotion == "neutral":
        if opened:
            cavity(ellipse(8, 4, 4.5, 4) - rect(0, 0, 16, 3))
            s.fill(line(3, 3, 12, 3), ink)
        else:
            s.fill(polyline([(4, 3), (5, 4), (10, 4), (11, 3)]), ink)
    elif emotion == "shocked":
        if opened:
            cavity(ellipse(8, 5, 3.2, 4.2))
        else:
            ring = ellipse(8, 5, 2, 2)
            s.fill(edge(ring), ink)
    elif emotion == "sad":
        if opened:
            cavity(ellipse(8, 8, 4.5, 4) - rect(0, 8, 16, 10), tongue=False)
            s.fill(line(3, 8, 12, 8), ink)
        else:
            s.fill(polyline([(4, 7), (5, 6), (10, 6), (11, 7)]), ink)
    elif emotion == "sleeping":
        if opened:
            cavity(ellipse(8, 5, 2, 2.2), tongue=False)
            s.fill({(12, 6), (12, 7)}, P["sky"])  # a drop of drool
        else:
            s.fill(polyline([(5, 5), (6, 4), (7, 5), (8, 5), (9, 4), (10, 5)]), ink)
    elif emotion == "angry":
        if opened:
            m = rrect(2, 2, 13, 8, 2)
            cavity(m, tongue=False)
            s.fill(rect(4, 3, 11, 4), P["white"])
            s.fill({(6, 4), (9, 4)}, P["lgrey"])
            s.fill(edge(m), ink)
        else:
            s.fill(polyline([(3, 6), (5, 4), (7, 6), (9, 4), (11, 6), (12, 5)]), ink)
    return s


def mouth_dead():
    s = Sprite(MOUTH_W, MOUTH_H, note="flat wavy mouth of the dead buddy")
    s.fill(polyline([(3, 5), (5, 4), (7, 5), (9, 4), (11, 5), (12, 4)]), P["ink"])
    return s


# ---------------------------------------------------------------------------
# Hats (pivot bottom centre; sit on the head's crown)

def hat_crown():
    s = Sprite(26, 18, (0.5, 0.0), "crown (promo code)")
    m = poly([(2, 17), (2, 6), (7, 11), (13, 2), (19, 11), (24, 6), (24, 17)])
    m = {p for p in m if p[1] <= 17 and 2 <= p[0] <= 24}
    blob(s, m, P["yellow"], P["dyellow"], P["lyellow"], P["ink"], P["dorange"])
    s.fill(rect(3, 13, 23, 13), P["dyellow"])
    for cx, col in ((7, "red"), (13, "blue"), (19, "red")):
        s.fill(rect(cx - 1, 14, cx, 15), P[col])
    for tip in ((2, 5), (13, 1), (24, 5)):
        s.put(tip[0], tip[1], P["ink"])
        s.fill({(tip[0], tip[1] - 1)}, P["lyellow"])
    s.outline()
    return s


def hat_kitten():
    s = Sprite(40, 16, (0.5, 0.0), "cat-ear headband (kitten code)")
    for side in (0, 1):
        ear = poly([(3, 15), (8, 1), (16, 13)])
        inner = poly([(7, 12), (8, 7), (11, 11)])
        if side:
            ear, inner = mirror_x(ear, 40), mirror_x(inner, 40)
        blob(s, ear, P["orange"], P["dorange"], P["sand"], P["ink"])
        s.fill(inner - edge(ear), P["pink"])
    band = rrect(4, 12, 35, 15, 1)
    blob(s, band, P["dpink"], P["dred"], P["pink"], P["ink"])
    return s


def hat_party():
    s = Sprite(18, 24, (0.5, 0.0), "party cone hat")
    m = poly([(2, 23), (9, 3), (15, 23)])
    blob(s, m, P["blue"], P["dblue"], P["sky"], P["ink"])
    for y in (9, 15, 20):
        stripe = {p for p in m if p[1] in (y, y + 1)} - edge(m)
        s.fill(stripe, P["yellow"])
    pom = ellipse(9, 3, 3, 3)
    blob(s, pom, P["pink"], P["dpink"], P["white"], P["ink"])
    return s


def hat_sunhat():
    s = Sprite(48, 18, (0.5, 0.0), "straw sun hat for the holiday")
    brim = ellipse(24, 14, 23, 4)
    crown = rrect(13, 3, 34, 14, 6)
    blob(s, brim, P["sand"], P["tan"], P["cream"], P["ink"])
    blob(s, crown, P["sand"], P["tan"], P["cream"], P["ink"])
    s.fill(rect(14, 10, 33, 12) - edge(crown), P["red"])
    s.fill(rect(14, 12, 33, 12) - edge(crown), P["dred"])
    return s


# ---------------------------------------------------------------------------
# Items: sword, foods, ball

def sword(promo):
    # 74 rows, the lowest 32 empty: the grip lies on the centre, so a hand placed on the
    # sword's position holds it by the grip.
    s = Sprite(14, 74, (0.5, 0.5), "golden sword (sword code)" if promo else "the buddy's sword")
    blade = poly([(5, 30), (5, 5), (6, 2), (7, 2), (8, 5), (8, 30)])
    if promo:
        blob(s, blade, P["lyellow"], P["yellow"], P["white"], P["ink"], P["dyellow"])
        s.fill(line(6, 5, 6, 28), P["white"])
    else:
        blob(s, blade, P["lgrey"], P["grey"], P["white"], P["ink"], P["dgrey"])
        s.fill(line(6, 5, 6, 28), P["white"])
    guard = rrect(1, 30, 12, 33, 1)
    blob(s, guard, P["yellow"] if not promo else P["purple"],
         P["dyellow"] if not promo else P["dpurple"], P["lyellow"] if not promo else P["lilac"], P["ink"])
    grip = rect(5, 34, 8, 39)
    blob(s, grip, P["brown"], P["dbrown"], P["tan"], P["ink"])
    s.fill({(5, 36), (8, 37)} & grip, P["dbrown"])
    pommel = rrect(4, 39, 9, 41, 1)
    blob(s, pommel, P["yellow"] if not promo else P["red"], P["dyellow"] if not promo else P["dred"],
         None, P["ink"])
    if promo:
        s.fill({(6, 31), (7, 31), (6, 32), (7, 32)}, P["red"])
        s.put(6, 31, P["white"])
    return s


def food(kind):
    s = Sprite(16, 16, note="food: " + kind)
    if kind == "apple":
        m = ellipse(7, 9.5, 6, 6) | ellipse(10, 9.5, 5, 6)
        blob(s, m, P["red"], P["dred"], P["pink"], P["ink"], None, {(4, 7), (5, 6)})
        s.fill(line(8, 2, 9, 4), P["dbrown"])
        leaf = ellipse(11.5, 3, 2.5, 1.5)
        s.fill(leaf, P["green"]).fill(edge(leaf) & {(x, y) for x, y in leaf if y >= 3}, P["dgreen"])
        s.outline()
    elif kind == "cookie":
        m = ellipse(8, 8, 7, 7)
        blob(s, m, P["tan"], P["brown"], P["sand"], P["ink"])
        for c in ((5, 5), (9, 4), (10, 9), (5, 10), (8, 7), (11, 12)):
            s.fill({c, (c[0] + 1, c[1])}, P["ddbrown"])
    elif kind == "cheese":
        m = poly([(1, 13), (1, 8), (14, 3), (14, 13)])
        blob(s, m, P["yellow"], P["dyellow"], P["lyellow"], P["ink"])
        for c in ((5, 10, 1.5), (10, 8, 1.6), (11, 11.5, 1)):
            s.fill(ellipse(c[0], c[1], c[2], c[2]) - edge(m), P["dyellow"])
    elif kind == "candy":
        body = ellipse(8, 8, 4, 4)
        wl = poly([(1, 4), (5, 8), (1, 12)])
        wr = poly([(15, 4), (11, 8), (15, 12)])
        for w in (wl, wr):
            blob(s, w, P["pink"], P["dpink"], P["white"], P["ink"])
        blob(s, body, P["purple"], P["dpurple"], P["lilac"], P["ink"], None, {(6, 6)})
        s.fill(line(7, 10, 10, 7) - edge(body), P["lilac"])
    elif kind == "bagel":
        m = ellipse(8, 8.5, 7, 6) - ellipse(8, 8, 2.2, 1.6)
        blob(s, m, P["tan"], P["brown"], P["sand"], P["ink"])
        s.fill(edge(ellipse(8, 8, 3.2, 2.6)), P["ink"])
        s.erase(ellipse(8, 8, 2.2, 1.6))
        for c in ((4, 5), (11, 5), (6, 12), (12, 10), (3, 9)):
            s.put(c[0], c[1], P["cream"])
    elif kind == "burger":
        top = ellipse(8, 6, 7, 4.5) - rect(0, 7, 16, 16)
        blob(s, top, P["tan"], P["brown"], P["sand"], P["ink"])
        for c in ((5, 4), (9, 3), (11, 5)):
            s.put(c[0], c[1], P["cream"])
        lettuce = polyline([(1, 8), (3, 9), (5, 8), (7, 9), (9, 8), (11, 9), (13, 8), (14, 9)])
        s.fill(thick(lettuce) & rect(0, 7, 15, 9), P["green"])
        patty = rrect(1, 9, 14, 11, 1)
        s.fill(patty, P["dbrown"])
        s.fill(rect(2, 9, 13, 9), P["yellow"])
        bun = rrect(1, 11, 14, 14, 2)
        s.fill(bun, P["tan"]).fill(rim(bun, 0, 1, 1), P["brown"])
        s.outline()
    elif kind == "muffin":
        cup = poly([(3, 8), (12, 8), (11, 14), (4, 14)])
        blob(s, cup, P["pink"], P["dpink"], None, P["ink"])
        for x in (5, 7, 9):
            s.fill(line(x, 9, x, 13), P["dpink"])
        top = ellipse(7.5, 6.5, 6, 4.5) - rect(0, 9, 16, 16)
        blob(s, top, P["brown"], P["dbrown"], P["tan"], P["ink"])
        for c in ((5, 4), (9, 5), (7, 3), (10, 7)):
            s.put(c[0], c[1], P["ddbrown"])
        s.fill({(7, 1), (8, 1), (7, 2), (8, 2)}, P["red"])
    elif kind == "pretzel":
        # a thin rope: a ring with two ends twisted across it, three holes showing
        ring = ellipse(8, 8, 6.8, 6.2) - ellipse(8, 8, 4.0, 3.3)
        twist = line(4, 13, 10, 4) | line(5, 13, 11, 4) | line(11, 13, 5, 4) | line(10, 13, 4, 4)
        dough = (ring | twist) - rect(7, 13, 8, 15)
        dough = {p for p in dough if 1 <= p[0] < 15 and 1 <= p[1] < 15}
        s.fill(dough, P["tan"])
        s.fill(rim(dough, 1, 1, 1), P["brown"])
        s.fill(edge(dough) - rim(dough, -1, -1, 1) - rim(dough, 1, 1, 1), P["brown"])
        s.fill(edge(dough) & rim(dough, 0, 1, 1), P["dbrown"])
        for c in ((4, 4), (11, 4), (2, 9), (13, 9)):
            s.put(c[0], c[1], P["white"])
        s.outline()
    return s


def ball():
    s = Sprite(12, 12, note="play ball")
    m = ellipse(6, 6, 5.5, 5.5)
    s.fill(m, P["red"])
    band = {p for p in m if 4 <= p[0] - 0.0 + (p[1] - 6) * 0.0 <= 7}
    s.fill(band, P["cream"])
    s.fill(rim(m, 1, 1, 2) & rim(m, 0, 1, 2) & band, P["sand"])
    s.fill(rim(m, 1, 1, 2) & rim(m, 0, 1, 2) - band, P["dred"])
    s.fill({(3, 3), (3, 4)}, P["white"])
    s.fill(edge(m), P["ink"])
    return s


# ---------------------------------------------------------------------------
# Battle: enemies (pivot bottom centre), bars, crit burst

def enemy_slime():
    s = Sprite(30, 22, (0.5, 0.0), "tier 1: slime")
    m = ellipse(15, 13, 13, 10) - rect(0, 20, 30, 22)
    m |= rect(3, 19, 26, 20)
    m = {p for p in m if p[1] <= 20}
    blob(s, m, P["green"], P["dgreen"], P["lgreen"], P["ink"], P["ddgreen"], {(7, 7), (8, 6), (7, 8)})
    for cx in (11, 19):
        s.fill(rect(cx, 11, cx + 1, 13), P["ink"])
        s.put(cx, 11, P["white"])
    s.fill(line(14, 15, 16, 15), P["ink"])
    s.fill(rect(2, 21, 27, 21), P["shadow"])
    return s


def enemy_snail():
    s = Sprite(32, 22, (0.5, 0.0), "tier 1: snail")
    foot = rrect(2, 15, 30, 20, 3) | rrect(23, 6, 29, 20, 3)
    blob(s, foot, P["pink"], P["dpink"], P["white"], P["ink"])
    s.fill(line(25, 6, 24, 2) | line(28, 6, 29, 2), P["ink"])
    s.fill({(23, 1), (24, 1), (29, 1), (30, 1)}, P["ink"])
    s.fill(rect(25, 9, 25, 10) | rect(27, 9, 27, 10), P["ink"])
    shell = ellipse(13, 11, 10, 9)
    blob(s, shell, P["orange"], P["dorange"], P["sand"], P["ink"])
    s.fill(arc(13, 11, 6, 5.5, 0, 300) | arc(13, 11, 3, 2.5, 60, 360), P["dorange"])
    s.fill(rect(2, 21, 30, 21), P["shadow"])
    return s


def enemy_bat():
    s = Sprite(36, 24, (0.5, 0.0), "tier 2: bat (hovers; bottom row is its shadow)")
    wing = poly([(17, 6), (2, 2), (4, 7), (1, 10), (6, 10), (8, 14), (12, 11), (17, 12)])
    for w in (wing, mirror_x(wing, 36)):
        blob(s, w, P["purple"], P["dpurple"], P["lilac"], P["ink"])
    body = ellipse(18, 9, 6, 6)
    blob(s, body, P["dpurple"], P["ink2"], P["purple"], P["ink"])
    s.fill({(14, 3), (14, 2), (15, 3), (21, 3), (21, 2), (20, 3)}, P["ink"])
    s.fill({(15, 8), (16, 8), (19, 8), (20, 8)}, P["yellow"])
    s.fill({(16, 12), (19, 12)}, P["white"])
    s.fill(ellipse(18, 22.5, 7, 1.5), P["shadow"])
    return s


def enemy_mushroom():
    s = Sprite(28, 30, (0.5, 0.0), "tier 2: angry mushroom")
    stem = rrect(8, 14, 19, 28, 3)
    blob(s, stem, P["cream"], P["sand"], P["white"], P["ink"])
    cap = ellipse(14, 12, 13, 10) - rect(0, 15, 28, 30)
    cap |= rect(2, 13, 25, 15) & ellipse(14, 12, 13, 10)
    blob(s, cap, P["red"], P["dred"], P["pink"], P["ink"])
    for c in ((7, 7, 2), (15, 5, 2), (20, 10, 1.6), (11, 11, 1.4)):
        s.fill(ellipse(c[0], c[1], c[2], c[2]) - edge(cap), P["cream"])
    s.fill(line(10, 18, 12, 19) | line(17, 18, 15, 19), P["ink"])
    s.fill({(11, 20), (16, 20)}, P["ink"])
    s.fill(line(12, 24, 15, 24), P["ink"])
    s.fill(rect(6, 29, 21, 29), P["shadow"])
    return s


def enemy_ghost():
    s = Sprite(30, 34, (0.5, 0.0), "tier 3: ghost (hovers)")
    m = ellipse(15, 12, 11, 11) | rect(4, 12, 25, 24)
    for i, cx in enumerate((6, 11, 16, 21, 26)):
        if i % 2 == 0:
            m |= ellipse(cx - 1.5, 24, 3, 3)
        else:
            m -= ellipse(cx - 1.5, 26, 2.5, 3)
    m = {p for p in m if 3 < p[0] < 26}
    blob(s, m, P["foam"], P["lsky"], P["white"], P["ink"], P["sky"])
    s.fill(ellipse(11, 11, 2, 3) | ellipse(19, 11, 2, 3), P["ink"])
    s.fill(ellipse(15, 18, 2, 2.5), P["ink2"])
    s.fill({(9, 15), (21, 15)}, P["pink"])
    s.fill(ellipse(15, 32.5, 8, 1.5), P["shadow"])
    return s


def enemy_skeleton():
    s = Sprite(28, 42, (0.5, 0.0), "tier 3: skeleton")
    bone, shade = P["cream"], P["lgrey"]
    skull = ellipse(14, 8, 7, 7) | rect(10, 10, 17, 15)
    blob(s, skull, bone, shade, P["white"], P["ink"])
    s.fill(rect(10, 7, 12, 9) | rect(15, 7, 17, 9), P["ink"])
    s.fill({(13, 11), (14, 11)}, P["ink"])
    for x in (11, 13, 15):
        s.put(x, 14, P["ink"])
    spine = rect(13, 16, 14, 29)
    s.fill(thick(spine, 1), P["ink"]).fill(spine, bone)
    for y in (18, 21, 24):
        rib = rect(9, y, 18, y)
        s.fill(thick(rib), P["ink"])
    for y in (18, 21, 24):
        s.fill(rect(9, y, 18, y), bone)
    pelvis = rrect(9, 28, 18, 31, 1)
    blob(s, pelvis, bone, shade, None, P["ink"])
    for legx in (10, 16):
        leg = rect(legx, 32, legx + 1, 39)
        s.fill(thick(leg), P["ink"]).fill(leg, bone)
        foot = rect(legx - 1, 39, legx + 2, 40)
        s.fill(foot, P["ink"])
    arm_l = line(8, 18, 4, 27)
    arm_r = line(19, 18, 23, 27)
    for a in (arm_l, arm_r):
        s.fill(thick(a), P["ink"])
        s.fill(a, bone)
    s.fill(rect(5, 41, 22, 41), P["shadow"])
    return s


def enemy_knight():
    s = Sprite(34, 48, (0.5, 0.0), "tier 4: dark knight")
    metal, mshade, mlight = P["dgrey"], P["ink2"], P["grey"]
    legs = rect(11, 34, 15, 45) | rect(19, 34, 23, 45)
    blob(s, legs, metal, mshade, mlight, P["ink"])
    s.fill(rect(9, 44, 15, 46) | rect(19, 44, 25, 46), P["ink"])
    body = rrect(8, 18, 26, 35, 3)
    blob(s, body, metal, mshade, mlight, P["ink"])
    s.fill(rect(10, 30, 24, 31) - edge(body), P["dred"])
    helm = rrect(9, 3, 25, 18, 6)
    blob(s, helm, metal, mshade, mlight, P["ink"])
    s.fill(rect(12, 9, 22, 10), P["ink"])
    s.fill({(14, 9), (15, 9), (19, 9), (20, 9)}, P["red"])
    plume = poly([(16, 3), (20, 0), (27, 1), (22, 4)])
    blob(s, plume, P["red"], P["dred"], P["pink"], P["ink"])
    shield = poly([(1, 20), (11, 20), (11, 30), (6, 35), (1, 30)])
    blob(s, shield, P["dred"], P["ink2"], P["red"], P["ink"])
    s.fill(line(6, 22, 6, 31) | line(3, 25, 9, 25), P["yellow"])
    blade = rect(28, 8, 30, 30)
    blob(s, blade, P["lgrey"], P["grey"], P["white"], P["ink"])
    s.fill(rect(25, 30, 33, 32), P["ink"]).fill(rect(26, 31, 32, 31), P["yellow"])
    s.fill(rect(28, 33, 30, 36), P["dbrown"]).fill(edge(rect(27, 33, 31, 37)), P["ink"])
    s.fill(rect(6, 47, 28, 47), P["shadow"])
    return s


def enemy_dragon():
    s = Sprite(50, 42, (0.5, 0.0), "tier 4: little dragon")
    wing = poly([(20, 16), (12, 2), (8, 6), (2, 4), (5, 12), (1, 14), (10, 20)])
    blob(s, wing, P["orange"], P["dorange"], P["sand"], P["ink"])
    tail = polyline([(14, 34), (8, 36), (4, 33), (2, 28)])
    s.fill(thick(thick(tail)), P["ink"]).fill(thick(tail), P["dgreen"])
    s.fill(poly([(0, 26), (4, 24), (4, 30)]), P["orange"])
    body = ellipse(22, 28, 12, 10)
    blob(s, body, P["green"], P["dgreen"], P["lgreen"], P["ink"], P["ddgreen"])
    belly = ellipse(24, 31, 6, 6) - edge(body)
    s.fill(belly, P["sand"])
    for y in (28, 31, 34):
        s.fill({(x, y) for x, yy in belly if yy == y for x in [x]}, P["tan"])
    neck = ellipse(32, 19, 5, 8)
    blob(s, neck, P["green"], P["dgreen"], P["lgreen"], P["ink"])
    head = ellipse(38, 12, 9, 7) | rrect(38, 11, 48, 17, 3)
    blob(s, head, P["green"], P["dgreen"], P["lgreen"], P["ink"], P["ddgreen"])
    s.fill({(46, 13), (46, 14)}, P["ink"])
    s.fill(rect(38, 9, 40, 11), P["yellow"]).put(40, 10, P["ink"])
    s.fill(line(36, 8, 41, 7), P["ink"])
    s.fill(poly([(33, 6), (32, 0), (36, 5)]) | poly([(38, 5), (39, 0), (41, 5)]), P["cream"])
    s.fill(line(41, 17, 47, 17), P["ink"])
    s.fill({(43, 18), (45, 18)}, P["white"])
    for fx in (15, 27):
        foot = rrect(fx, 35, fx + 6, 39, 2)
        blob(s, foot, P["green"], P["dgreen"], None, P["ink"])
    s.fill(rect(8, 41, 40, 41), P["shadow"])
    return s


# drawn facing right for convenience; enemies stand right of the buddy and face left
FACING_RIGHT = {"snail", "dragon"}


def hit_flash(spr):
    """White silhouette for the 'hit' frame: keeps outline and shadow, whitens the rest."""
    def f(c):
        if c[3] < 255 or c[0] + c[1] + c[2] < 3 * 90:
            return c
        return P["white"]
    s = spr.recolor(f)
    s.note = spr.note + " (hit flash)"
    return s


def bar_frame(w=68, note="frame for health and experience bars; fill sits at (2,2)"):
    s = Sprite(w, 10, (0.5, 0.5), note)
    outer = rrect(0, 0, w - 1, 9, 2)
    s.fill(outer, P["ink"])
    s.fill(rect(2, 2, w - 3, 7), P["ink2"])
    s.fill(rect(1, 1, w - 2, 1) - {(1, 1), (w - 2, 1)}, P["dgrey"])
    return s


def bar_fill(kind, w=64):
    cols = {"health": ("red", "pink", "dred"), "exp": ("yellow", "lyellow", "dyellow"),
            "enemy": ("orange", "sand", "dorange")}[kind]
    s = Sprite(w, 6, (0.0, 0.5), "%s bar fill, scaled in x from its left edge" % kind)
    s.fill(rect(0, 0, w - 1, 5), P[cols[0]])
    s.fill(rect(0, 0, w - 1, 1), P[cols[1]])
    s.fill(rect(0, 5, w - 1, 5), P[cols[2]])
    return s


def icon_heart_small():
    s = Sprite(10, 9, note="heart icon beside the health bar")
    m = ellipse(3, 3, 2.6, 2.6) | ellipse(7, 3, 2.6, 2.6) | poly([(1, 4), (9, 4), (5, 8)])
    blob(s, m, P["red"], P["dred"], P["pink"], P["ink"])
    return s


def icon_star_small():
    s = Sprite(10, 10, note="star icon beside the experience bar")
    pts = []
    for i in range(10):
        a = math.radians(-90 + i * 36)
        r = 4.8 if i % 2 == 0 else 2.2
        pts.append((5 + r * math.cos(a), 5.3 + r * math.sin(a)))
    m = poly(pts)
    m = {p for p in m if 0 <= p[0] < 10 and 0 <= p[1] < 10}
    blob(s, m, P["yellow"], P["dyellow"], P["lyellow"], P["ink"])
    return s


def damage_crit():
    s = Sprite(32, 22, note="burst behind a critical damage number")
    pts = []
    for i in range(16):
        a = math.radians(i * 22.5)
        r = 1.0 if i % 2 == 0 else 0.62
        pts.append((16 + 15 * r * math.cos(a), 11 + 10 * r * math.sin(a)))
    m = poly(pts)
    m = {p for p in m if 0 <= p[0] < 32 and 0 <= p[1] < 22}
    s.fill(m, P["yellow"])
    s.fill(rim(m, 0, 1, 2) & rim(m, 1, 0, 3), P["orange"])
    s.fill(edge(m), P["ink"])
    return s


# ---------------------------------------------------------------------------
# User interface

def panel_sprite(w, h, style, note, pivot=(0.5, 0.5)):
    """Rounded panels; the styles share corner shapes so 9-slicing works with borders of 6."""
    s = Sprite(w, h, pivot, note)
    base, light, dark, shadow = {
        "button": (P["sand"], P["cream"], P["tan"], P["dbrown"]),
        "button_hover": (P["lyellow"], P["white"], P["yellow"], P["dorange"]),
        "window": (P["cream"], P["white"], P["paper"], P["brown"]),
        "text": (P["white"], P["white"], P["cream"], P["tan"]),
        "input": (P["white"], P["white"], P["paper"], P["tan"]),
    }[style]
    body = rrect(0, 0, w - 1, h - 3, 3)
    drop = shift(body, 0, 2)
    s.fill(drop, P["ink"])
    s.fill(body, P["ink"])
    inner = rrect(1, 1, w - 2, h - 4, 2)
    s.fill(inner, base)
    s.fill(rim(inner, 0, -1, 1) - rim(inner, 0, 1, 1), light)
    s.fill(rim(inner, 0, 1, 2), dark)
    s.fill(rim(inner, 0, 1, 1), shadow)
    if style == "window":
        border = rrect(3, 3, w - 4, h - 6, 2)
        s.fill(edge(border) - rim(border, 0, 1, 1) , P["paper"])
        s.fill(rim(border, 0, 1, 1), P["sand"])
        for cx, cy in ((4, 4), (w - 5, 4), (4, h - 7), (w - 5, h - 7)):
            s.put(cx, cy, P["tan"])
    if style == "input":
        s.fill(rect(2, 2, w - 3, 2), P["lgrey"])
    return s


def caption_plate(w, h):
    """A flat, see-through dark strip behind a line of light text: it reads over any background
    and, with no bevel and no drop, never looks like a button."""
    s = Sprite(w, h, (0.5, 0.5), "plate behind a line of information text, %dx%d" % (w, h))
    s.fill(rrect(0, 0, w - 1, h - 1, 3), rgb("2b1d2e", 170))
    return s


def textbox_dialogue():
    w, h = 320, 64
    s = Sprite(w, h, (0.5, 0.5), "dialogue box with a tail pointing up at the buddy")
    box = panel_sprite(w, h - 8, "text", "")
    s.paste(box, 0, 8)
    tail = textbox_tail()
    s.paste(tail, w // 2 - tail.w // 2, 0)
    return s


def textbox_tail():
    s = Sprite(14, 10, (0.5, 0.0), "speech tail; its bottom row overlaps a text box's top border")
    m = poly([(1, 9), (7, 1), (12, 9)])
    s.fill(m, P["white"])
    s.fill(edge(m) - {p for p in m if p[1] == 9}, P["ink"])
    s.fill({(0, 9), (13, 9)}, P["ink"])
    s.fill(rect(1, 9, 12, 9), P["white"])
    return s


# The arrow is small enough that a hand-placed map reads better than any shape maths.
CURSOR_MAP = [
    "#...........",
    "##..........",
    "#o#.........",
    "#oo#........",
    "#ooo#.......",
    "#oooo#......",
    "#ooooo#.....",
    "#oooooo#....",
    "#ooooooo#...",
    "#oooo####...",
    "#oo#oo#.....",
    "#o#.#oo#....",
    "##..#oo#....",
    "#....#oo#...",
    ".....#oo#...",
    "......##....",
]


def cursor(down):
    # One pixel wider and taller than the map for a soft shadow down and to the right, so the
    # arrow stands off the pale wallpaper.
    s = Sprite(13, 17, (0.0, 1.0), "pointer, pressed" if down else "pointer; pivot is the tip")
    fill = P["yellow"] if down else P["white"]
    shape = {(x, y) for y, row in enumerate(CURSOR_MAP) for x, ch in enumerate(row) if ch != "."}
    s.fill({(x + 1, y + 1) for x, y in shape} - shape, rgb("2b1d2e", 110))
    for y, row in enumerate(CURSOR_MAP):
        for x, ch in enumerate(row):
            if ch == "#":
                s.put(x, y, P["ink"])
            elif ch == "o":
                s.put(x, y, fill)
    body = {(x, y) for y, row in enumerate(CURSOR_MAP) for x, ch in enumerate(row) if ch == "o"}
    s.fill(rim(body, 1, 0, 1) & rim(body, 0, 1, 3), P["dyellow"] if down else P["lgrey"])
    return s


def icon(kind):
    s = Sprite(16, 16, note="button icon: " + kind)
    if kind == "food":
        bowl = ellipse(8, 9, 7, 5) - rect(0, 0, 16, 8)
        blob(s, bowl, P["blue"], P["dblue"], P["sky"], P["ink"])
        heap = ellipse(8, 8, 5, 3.5) - rect(0, 9, 16, 16)
        blob(s, heap, P["tan"], P["brown"], P["sand"], P["ink"])
        s.fill(rect(1, 8, 14, 8), P["ink"])
        s.fill({(5, 6), (9, 5), (11, 7)}, P["dbrown"])
    elif kind == "ball":
        s.paste(ball(), 2, 2)
    elif kind == "clear":
        handle = line(12, 1, 7, 8)
        s.fill(thick(handle), P["ink"]).fill(handle, P["brown"])
        brush = poly([(3, 8), (9, 8), (11, 14), (1, 14)])
        blob(s, brush, P["yellow"], P["dyellow"], P["lyellow"], P["ink"])
        for x in (4, 6, 8):
            s.fill(line(x, 10, x - 1 + (x - 4) // 2, 13), P["dyellow"])
    elif kind == "sword":
        blade = polyline([(3, 12), (12, 3)])
        s.fill(thick(blade), P["ink"])
        s.fill(blade, P["white"])
        s.fill(thick(line(2, 9, 6, 13)), P["ink"]).fill(line(2, 9, 6, 13), P["yellow"])
        s.fill(thick(line(1, 14, 2, 13)), P["ink"]).fill(line(1, 14, 2, 13), P["brown"])
        s.put(13, 2, P["ink"])
    elif kind == "boat":
        hull = poly([(1, 9), (15, 9), (12, 13), (4, 13)])
        blob(s, hull, P["brown"], P["dbrown"], P["tan"], P["ink"])
        s.fill(line(8, 1, 8, 8), P["ink"])
        sail = poly([(9, 2), (9, 8), (14, 8)])
        s.fill(sail, P["white"]).fill(edge(sail), P["ink"])
        s.fill(polyline([(0, 15), (2, 14), (4, 15), (6, 14), (8, 15), (10, 14), (12, 15), (14, 14)]),
               P["dblue"])
    elif kind == "gift":
        box = rect(2, 6, 13, 14)
        blob(s, box, P["red"], P["dred"], P["pink"], P["ink"])
        lid = rect(1, 4, 14, 7)
        blob(s, lid, P["red"], P["dred"], P["pink"], P["ink"])
        s.fill(rect(7, 5, 8, 13), P["yellow"])
        s.fill(edge(ellipse(5, 3, 2.5, 2)) | edge(ellipse(11, 3, 2.5, 2)), P["yellow"])
        s.outline()
    elif kind == "quit":
        frame = rect(3, 1, 12, 14)
        s.fill(frame, P["dbrown"]).fill(edge(frame), P["ink"])
        door = poly([(4, 2), (10, 4), (10, 15), (4, 13)])
        s.fill(door, P["brown"])
        s.fill(edge(door), P["ink"])
        s.put(8, 9, P["yellow"])
    elif kind == "reborn":
        m = ellipse(5, 6, 3.6, 3.6) | ellipse(11, 6, 3.6, 3.6) | poly([(1.6, 7), (14.4, 7), (8, 14)])
        blob(s, m, P["pink"], P["dpink"], P["white"], P["ink"])
        s.fill(rect(7, 5, 8, 10) | rect(5, 7, 10, 8), P["white"])
    elif kind == "code":
        key = ellipse(5, 6, 4, 4) - ellipse(5, 6, 1.5, 1.5)
        blob(s, key, P["yellow"], P["dyellow"], P["lyellow"], P["ink"])
        shaft = rect(8, 5, 14, 7) | rect(12, 8, 13, 10) | rect(10, 8, 10, 9)
        blob(s, shaft, P["yellow"], P["dyellow"], None, P["ink"])
    elif kind == "gear":
        teeth = rect(7, 1, 8, 14) | rect(1, 7, 14, 8) | rect(3, 3, 4, 4) | rect(11, 3, 12, 4) \
            | rect(3, 11, 4, 12) | rect(11, 11, 12, 12)
        wheel = (ellipse(7.5, 7.5, 5, 5) | teeth) - ellipse(7.5, 7.5, 1.8, 1.8)
        blob(s, wheel, P["grey"], P["dgrey"], P["white"], P["ink"])
    return s


def video_panel():
    w, h = 320, 184
    s = Sprite(w, h, (0.5, 0.5), "frame of the rewarded-video overlay; screen area 296x144 at (12,12)")
    body = rrect(0, 0, w - 1, h - 1, 6)
    blob(s, body, P["dgrey"], P["ink2"], P["grey"], P["ink"])
    screen = rect(12, 12, 307, 155)
    s.fill(screen, P["ink"])
    s.fill(edge(rect(11, 11, 308, 156)), P["ink"])
    for cx in (24, 36):
        knob = ellipse(cx, 170, 4, 4)
        blob(s, knob, P["lgrey"], P["grey"], P["white"], P["ink"])
    s.fill(rect(280, 166, 300, 167), P["ink"])
    s.fill(rect(280, 170, 300, 171), P["ink"])
    s.fill(rect(280, 174, 300, 175), P["ink"])
    lamp = ellipse(264, 170.5, 2, 2)
    s.fill(lamp, P["red"])
    return s


def video_frame(i):
    """Four frames of the little show inside the video overlay: a star hops over hills."""
    w, h = 296, 144
    s = Sprite(w, h, note="video overlay picture, frame %d of 4" % (i + 1))
    for y in range(h):
        for x in range(w):
            t = y / float(h)
            s.put(x, y, P["lsky"] if t + (bayer(x, y) - 0.5) * 0.12 < 0.55 else P["sky"])
    hills = set()
    for x in range(w):
        top = int(104 + 10 * math.sin(x / 23.0) + 6 * math.sin(x / 9.0 + 1))
        hills |= {(x, y) for y in range(top, h)}
    s.fill(hills, P["green"])
    s.fill(rim(hills, 0, -1, 2), P["lgreen"])
    s.fill(rim(hills, 0, -1, 1), P["dgreen"])
    hop = [0, 18, 26, 18][i]
    cx = 60 + i * 56
    ground = 104 + 10 * math.sin(cx / 23.0) + 6 * math.sin(cx / 9.0 + 1)
    s.fill(ellipse(cx, ground + 1, 9 - hop / 5.0, 2), P["ddgreen"])
    cy = int(ground) - 14 - hop
    pts = []
    for k in range(10):
        a = math.radians(-90 + k * 36 + i * 8)
        r = 16 if k % 2 == 0 else 7
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    star = poly(pts)
    blob(s, star, P["yellow"], P["dyellow"], P["lyellow"], P["ink"])
    s.fill({(cx - 3, cy - 1), (cx - 3, cy), (cx + 2, cy - 1), (cx + 2, cy)}, P["ink"])
    s.fill(line(cx - 2, cy + 3, cx + 1, cy + 3), P["ink"])
    return s


def video_play():
    s = Sprite(24, 24, note="play symbol of the video overlay")
    m = ellipse(12, 12, 11, 11)
    blob(s, m, P["red"], P["dred"], P["pink"], P["ink"])
    tri = poly([(9, 6), (9, 17), (18, 11.5)])
    s.fill(tri, P["white"])
    return s


# ---------------------------------------------------------------------------
# Room

WIDE_W, WIDE_H = 640, 288


def room_wall():
    s = Sprite(WIDE_W, WIDE_H, note="wallpaper, tiles every 32 px in x; darker towards the floor")
    for y in range(WIDE_H):
        for x in range(WIDE_W):
            col = P["paper"] if (x // 16) % 2 == 0 else P["cream"]
            s.put(x, y, col)
    for ty in range(0, WIDE_H, 32):
        for tx in range(0, WIDE_W, 32):
            d = poly([(tx + 8, ty + 13), (tx + 11, ty + 16), (tx + 8, ty + 19), (tx + 5, ty + 16)])
            s.fill(d, P["blush"])
            s.put(tx + 24, ty + 0, P["sand"])
            s.put(tx + 24, ty + 1, P["sand"])
            s.put(tx + 23, ty + 1, P["sand"])
            s.put(tx + 25, ty + 1, P["sand"])
            s.put(tx + 24, ty + 2, P["sand"])
    # darker band along the bottom so the wall meets the floor softly
    for y in range(WIDE_H - 24, WIDE_H):
        for x in range(WIDE_W):
            if bayer(x, y) < (y - (WIDE_H - 24)) / 30.0:
                s.put(x, y, P["sand"])
    return s


def room_floor():
    w, h = WIDE_W, 64
    s = Sprite(w, h, (0.5, 1.0), "wooden floor strip, top edge is the walking surface; tiles every 64 px")
    rnd = random.Random(7)
    s.fill(rect(0, 0, w - 1, h - 1), P["tan"])
    s.fill(rect(0, 0, w - 1, 5), P["dbrown"])
    s.fill(rect(0, 1, w - 1, 2), P["brown"])
    s.fill(rect(0, 0, w - 1, 0), P["ink"])
    s.fill(rect(0, 6, w - 1, 6), P["ddbrown"])
    for row, y0 in enumerate(range(7, h, 10)):
        s.fill(rect(0, y0 + 9, w - 1, y0 + 9), P["brown"])
        off = (row * 24) % 64
        for x in range(off, w, 64):
            s.fill(rect(x, y0, x, y0 + 8), P["brown"])
        for _ in range(w // 40):
            x = rnd.randrange(0, 64)
            y = y0 + rnd.randrange(2, 7)
            for tx in range(x, w, 64):
                s.fill(rect(tx, y, tx + 3, y), P["sand"])
    return s


def room_window():
    w, h = 88, 76
    s = Sprite(w, h, note="window with a sky view and curtains")
    glass = rect(8, 6, 79, 63)
    for (x, y) in glass:
        t = (y - 6) / 58.0
        s.put(x, y, P["lsky"] if t + (bayer(x, y) - 0.5) * 0.25 < 0.45 else P["sky"])
    cloud = ellipse(30, 24, 9, 4) | ellipse(37, 21, 6, 5) | ellipse(44, 25, 7, 3)
    s.fill(cloud, P["white"]).fill(rim(cloud, 0, 1, 1), P["lsky"])
    hill = {(x, y) for x, y in glass if y > 54 + 4 * math.sin(x / 9.0)}
    s.fill(hill, P["green"]).fill(rim(hill, 0, -1, 1), P["lgreen"])
    frame = rect(4, 2, 83, 67) - rect(8, 6, 79, 63)
    s.fill(frame | rect(42, 6, 45, 63) | rect(8, 33, 79, 35), P["cream"])
    s.fill(edge(rect(4, 2, 83, 67)) | edge(rect(8, 6, 41, 32)) | edge(rect(46, 6, 79, 32))
           | edge(rect(8, 36, 41, 63)) | edge(rect(46, 36, 79, 63)), P["ink"])
    sill = rrect(0, 66, 87, 72, 1)
    blob(s, sill, P["cream"], P["sand"], P["white"], P["ink"])
    for side in (0, 1):
        cur = poly([(1, 0), (16, 0), (13, 30), (17, 62), (1, 64)])
        if side:
            cur = mirror_x(cur, w)
        blob(s, cur, P["pink"], P["dpink"], P["white"], P["ink"])
        for fx in (6, 11):
            fxx = fx if not side else w - 1 - fx
            s.fill(line(fxx, 3, fxx, 58) & cur - edge(cur), P["dpink"])
    rod = rect(0, 0, w - 1, 2)
    s.fill(rod, P["dbrown"]).fill(edge(rod), P["ink"])
    return s


def leaf(x0, y0, x1, y1, width=2.5):
    """A pointed leaf from its stalk end (x0, y0) to its tip (x1, y1)."""
    dx, dy = x1 - x0, y1 - y0
    n = math.hypot(dx, dy) or 1.0
    px, py = -dy / n * width, dx / n * width
    mx, my = x0 + dx * 0.45, y0 + dy * 0.45
    return poly([(x0, y0), (mx + px, my + py), (x1, y1), (mx - px, my - py)])


def prop_plant():
    s = Sprite(28, 42, (0.5, 0.0), "potted plant")
    pot = poly([(6, 28), (21, 28), (19, 40), (8, 40)])
    for tip in ((2, 12), (7, 4), (14, 1), (21, 4), (26, 12), (4, 22), (24, 22)):
        lf = leaf(14, 28, tip[0], tip[1], 3.2)
        blob(s, lf, P["green"], P["dgreen"], P["lgreen"], P["ink"])
        s.fill(line(14, 27, (14 + tip[0]) // 2, (28 + tip[1]) // 2), P["dgreen"])
    blob(s, pot, P["orange"], P["dorange"], P["sand"], P["ink"])
    rimm = rrect(5, 27, 22, 30, 1)
    blob(s, rimm, P["orange"], P["dorange"], P["sand"], P["ink"])
    return s


def prop_lamp():
    s = Sprite(28, 72, (0.5, 0.0), "floor lamp")
    shade = poly([(7, 2), (20, 2), (26, 20), (1, 20)])
    pole = rect(13, 20, 14, 66)
    s.fill(thick(pole), P["ink"]).fill(pole, P["dgrey"])
    base = ellipse(14, 68, 8, 3)
    blob(s, base, P["dgrey"], P["ink2"], P["grey"], P["ink"])
    blob(s, shade, P["lyellow"], P["yellow"], P["white"], P["ink"], P["dyellow"])
    s.fill(rect(12, 21, 15, 23), P["yellow"])
    return s


def prop_frame():
    s = Sprite(30, 26, note="picture frame with a drawing of a buddy")
    outer = rect(0, 0, 29, 25)
    blob(s, outer, P["dyellow"], P["dorange"], P["yellow"], P["ink"])
    inner = rect(3, 3, 26, 22)
    s.fill(inner, P["lsky"]).fill(edge(inner), P["ink2"])
    s.fill(rect(4, 18, 25, 21), P["lgreen"])
    bud = ellipse(15, 15, 5, 4) | ellipse(15, 10, 5, 4.5)
    blob(s, bud, P["pink"], P["dpink"], P["white"], P["ink"])
    s.fill({(13, 10), (17, 10)}, P["ink"])
    s.fill({(14, 12), (15, 12), (16, 12)}, P["ink"])
    return s


def prop_clock():
    s = Sprite(26, 26, note="wall clock face; hands are prop_clock_hand")
    m = ellipse(13, 13, 12, 12)
    blob(s, m, P["cream"], P["sand"], P["white"], P["ink"])
    s.fill(edge(ellipse(13, 13, 10.5, 10.5)), P["brown"])
    for k in range(12):
        a = math.radians(k * 30)
        x, y = 13 + 8 * math.cos(a), 13 + 8 * math.sin(a)
        s.put(int(math.floor(x)), int(math.floor(y)), P["ink2"] if k % 3 else P["ink"])
    return s


def prop_clock_hand():
    s = Sprite(2, 16, (0.5, 0.5), "clock hand; rotate about its centre (pointer half is the top)")
    s.fill(rect(0, 1, 1, 8), P["ink"])
    s.fill(rect(0, 8, 1, 9), P["red"])
    return s


def prop_rug():
    s = Sprite(136, 14, note="round rug seen from the side")
    m = ellipse(68, 7, 67, 6.5)
    blob(s, m, P["purple"], P["dpurple"], P["lilac"], P["ink"])
    s.fill(edge(ellipse(68, 7, 58, 4.5)), P["yellow"])
    s.fill(edge(ellipse(68, 7, 40, 2.5)), P["pink"])
    return s


def prop_balloon():
    s = Sprite(18, 44, (0.5, 0.5), "balloon on a string, made to bob")
    string = polyline([(9, 22), (8, 28), (10, 34), (9, 43)])
    s.fill(string, P["ink2"])
    m = ellipse(9, 11, 8, 10)
    blob(s, m, P["red"], P["dred"], P["pink"], P["ink"], None, {(5, 5), (5, 6), (6, 4)})
    knot = {(8, 21), (9, 21), (10, 21), (9, 22)}
    s.fill(knot, P["dred"])
    return s


def prop_shelf():
    s = Sprite(52, 30, (0.5, 0.0), "wall shelf with books and a mug")
    board = rect(0, 24, 51, 27)
    blob(s, board, P["brown"], P["dbrown"], P["tan"], P["ink"])
    s.fill(rect(4, 28, 6, 29) | rect(45, 28, 47, 29), P["ink"])
    x = 3
    for hgt, col in ((18, "red"), (20, "blue"), (16, "green"), (19, "purple"), (14, "orange")):
        book = rect(x, 24 - hgt, x + 4, 23)
        blob(s, book, P[col], P["d" + col] if "d" + col in P else P["ink2"], None, P["ink"])
        s.fill(rect(x + 1, 24 - hgt + 3, x + 3, 24 - hgt + 3), P["cream"])
        x += 5
    lean = poly([(28, 23), (32, 23), (40, 9), (36, 7)])
    blob(s, lean, P["yellow"], P["dyellow"], None, P["ink"])
    mug = rrect(42, 14, 49, 23, 1)
    blob(s, mug, P["white"], P["lgrey"], None, P["ink"])
    s.fill(edge(ellipse(50.5, 18.5, 2.5, 2.5)) - mug, P["ink"])
    s.fill(rect(44, 17, 47, 19), P["pink"])
    return s


def prop_chute():
    s = Sprite(28, 36, (0.5, 1.0), "food chute hanging from the ceiling; food falls out of its mouth")
    pipe = rect(8, 0, 19, 26)
    blob(s, pipe, P["lgrey"], P["grey"], P["white"], P["ink"])
    mouth_ = rrect(3, 24, 24, 34, 3)
    blob(s, mouth_, P["dyellow"], P["dorange"], P["yellow"], P["ink"])
    s.fill(rect(6, 31, 21, 33), P["ink"])
    for y in (6, 14):
        band = rect(7, y, 20, y + 2)
        blob(s, band, P["grey"], P["dgrey"], None, P["ink"])
    return s


# ---------------------------------------------------------------------------
# Rowboat trip

def rowboat_sky():
    s = Sprite(WIDE_W, WIDE_H, note="sky behind the sea; horizon at row 200")
    bands = [P["lilac"], P["pink"], P["sand"], P["lyellow"]]
    stops = [0, 90, 150, 185, 200]
    top = P["sky"]
    for y in range(WIDE_H):
        for x in range(WIDE_W):
            if y < stops[1]:
                t = y / float(stops[1])
                c = P["lsky"] if t + (bayer(x, y) - 0.5) * 0.3 > 0.6 else top
            else:
                c = bands[-1]
                for i in range(1, len(stops) - 1):
                    if y < stops[i + 1]:
                        t = (y - stops[i]) / float(stops[i + 1] - stops[i])
                        lo = [P["lsky"], bands[1], bands[2], bands[3]][i - 1]
                        hi = bands[min(i, len(bands) - 1)]
                        c = hi if t + (bayer(x, y) - 0.5) * 0.45 > 0.5 else lo
                        break
            s.put(x, y, c)
    return s


def rowboat_sun():
    s = Sprite(40, 40, note="setting sun")
    m = ellipse(20, 20, 18, 18)
    s.fill(m, P["yellow"])
    s.fill(rim(m, 0, 1, 4) , P["orange"])
    s.fill(ellipse(20, 20, 13, 13) - rim(m, 0, 1, 6), P["lyellow"])
    for y in (26, 30, 33):
        s.erase(rect(0, y, 40, y))
    return s


def cloud(i):
    s = Sprite([56, 40][i], [18, 14][i], note="cloud")
    if i == 0:
        m = ellipse(14, 12, 11, 5) | ellipse(26, 8, 10, 7) | ellipse(40, 11, 12, 6)
    else:
        m = ellipse(12, 9, 10, 4) | ellipse(24, 7, 9, 5) | ellipse(31, 10, 8, 3)
    m = {p for p in m if p[1] < s.h - 1 and 0 <= p[0] < s.w}
    s.fill(m, P["white"])
    s.fill(rim(m, 0, 1, 2), P["lsky"])
    s.fill(rim(m, 0, 1, 1), P["lilac"])
    return s


def rowboat_island():
    s = Sprite(96, 34, (0.5, 0.0), "distant island with a palm; bottom row sits on the horizon")
    isle = ellipse(48, 34, 40, 10)
    s.fill(isle, P["dgreen"]).fill(rim(isle, 0, -1, 2), P["green"])
    s.fill(ellipse(48, 34, 40, 10) & rect(0, 31, 96, 34), P["sand"])
    trunk = polyline([(52, 26), (53, 20), (55, 14), (58, 9)])
    s.fill(thick(trunk), P["dbrown"])
    for leaf in ([(58, 9), (52, 6), (46, 8)], [(58, 9), (63, 5), (69, 7)], [(58, 9), (60, 3), (56, 1)],
                 [(58, 9), (66, 11), (69, 15)], [(58, 9), (51, 11), (48, 15)]):
        s.fill(thick(polyline(leaf)), P["ddgreen"])
    return s


def rowboat_water(front):
    w = WIDE_W
    # The sea reaches 144 rows below the horizon, so it fills the picture's lower edge for any
    # horizon down to 0.2 above the picture's centre; its colour bands lie in the top 88 rows.
    h = 20 if front else 144
    bands_h = 88
    s = Sprite(w, h, (0.5, 1.0),
               "near wave crests, tiles every 64 px" if front else
               "sea from the horizon down; scrolls sideways, tiles every 128 px")
    if not front:
        for y in range(h):
            for x in range(w):
                t = min(1.0, y / float(bands_h))
                c = P["water1"] if t + (bayer(x, y) - 0.5) * 0.4 < 0.35 else (
                    P["water2"] if t + (bayer(x, y) - 0.5) * 0.4 < 0.75 else P["water3"])
                s.put(x, y, c)
        s.fill(rect(0, 0, w - 1, 0), P["lyellow"])
        s.fill(rect(0, 1, w - 1, 1), P["sky"])
        # glints and wavelets at seeded spots, repeating every 128 px so the strip wraps
        rnd = random.Random(11)
        for y, col, count in ((5, P["sky"], 4), (11, P["foam"], 3), (20, P["sky"], 3), (32, P["water1"], 4),
                              (46, P["water1"], 3), (62, P["water2"], 3), (78, P["water2"], 2)):
            for _ in range(count):
                x0 = rnd.randrange(0, 128)
                ln = rnd.randrange(4, 9) + y // 12
                for k in range(0, w, 128):
                    for x in range(x0, x0 + ln):
                        yy = y - (1 if 0 < x - x0 < ln - 1 else 0)
                        s.put((k + x) % w, yy, col)
    else:
        for x in range(w):
            crest = 6 + 3 * math.sin(2 * math.pi * x / 64.0) + math.sin(2 * math.pi * x / 32.0)
            for y in range(h):
                if y >= crest:
                    s.put(x, y, P["water2"] if y > crest + 3 else P["water1"])
            s.put(x, int(crest), P["foam"])
            if math.sin(2 * math.pi * x / 64.0) > 0.7:
                s.put(x, int(crest) - 1, P["foam"])
    return s


def rowboat_boat(back):
    w, h = 104, 36
    if back:
        s = Sprite(w, h, (0.5, 0.0), "inside of the boat, drawn behind the buddy")
        inside = ellipse(52, 14, 47, 6)
        s.fill(inside, P["dbrown"]).fill(rim(inside, 0, -1, 2), P["ddbrown"])
        s.fill(edge(inside), P["ink"])
        seat = rect(40, 12, 64, 14)
        s.fill(seat, P["tan"]).fill(edge(seat), P["ink"])
        return s
    s = Sprite(w, h, (0.5, 0.0), "rowboat hull, drawn in front of the buddy; oarlocks at x 14 and 89, row 16")
    hull = poly([(1, 12), (103, 12), (96, 28), (86, 33), (18, 33), (8, 28)])
    blob(s, hull, P["brown"], P["dbrown"], P["tan"], P["ink"], P["ddbrown"])
    for y in (19, 25):
        s.fill({(x, y) for x, yy in hull if yy == y} - edge(hull), P["dbrown"])
    gun = rrect(0, 11, 103, 14, 1)
    blob(s, gun, P["tan"], P["brown"], P["sand"], P["ink"])
    for x in (14, 89):
        s.fill(rect(x - 1, 14, x + 1, 17), P["ink"])
        s.put(x, 15, P["lgrey"])
    s.fill(rect(48, 20, 55, 22), P["cream"]).fill(edge(rect(47, 19, 56, 23)), P["ink"])
    return s


OAR_W, OAR_H = 60, 26
OAR_LOCK = (34, 9)     # pixel of the oar that sits in the oarlock
OAR_HANDLE = (55, 3)   # pixel at the middle of the grip


def rowboat_oar(side):
    s = Sprite(OAR_W, OAR_H, ((OAR_LOCK[0]) / float(OAR_W), 1 - (OAR_LOCK[1]) / float(OAR_H)),
               "%s oar; pivot is the oarlock; the hand holds the grip at (%+d, %+d) px from it"
               % (side, (OAR_HANDLE[0] - OAR_LOCK[0]) * (1 if side == "left" else -1),
                  OAR_LOCK[1] - OAR_HANDLE[1]))
    shaft = line(7, 20, 57, 2)
    s.fill(thick(shaft), P["ink"])
    s.fill(shaft, P["tan"])
    blade = poly([(0, 21), (6, 16), (11, 19), (5, 25)])
    blob(s, blade, P["tan"], P["brown"], P["sand"], P["ink"])
    grip = thick(line(52, 4, 58, 2))
    blob(s, grip, P["dbrown"], P["ddbrown"], None, P["ink"])
    return s if side == "left" else s.flipped()


def gull(i):
    s = Sprite(12, 7, note="seagull, wing frame %d of 2" % (i + 1))
    if i == 0:
        s.fill(polyline([(0, 1), (2, 0), (4, 1), (6, 3), (8, 1), (10, 0), (11, 1)]), P["ink2"])
    else:
        s.fill(polyline([(0, 5), (2, 4), (4, 3), (6, 4), (8, 3), (10, 4), (11, 5)]), P["ink2"])
    return s


# ---------------------------------------------------------------------------
# Screen blocker, holiday, effects

def screen_blocker():
    s = Sprite(WIDE_W, WIDE_H, note="curtain that covers the whole picture; folds every 40 px")
    for y in range(WIDE_H):
        for x in range(WIDE_W):
            u = (x % 40) / 40.0
            v = math.sin(u * 2 * math.pi)
            d = bayer(x, y) - 0.5
            if v + d * 0.3 > 0.93:
                c = P["pink"]
            elif v + d * 0.5 > 0.55:
                c = P["red"]
            elif v + d * 0.5 > -0.35:
                c = P["dred"]
            else:
                c = P["ink2"]
            s.put(x, y, c)
    valance = rect(0, 0, WIDE_W - 1, 19)
    s.fill(valance, P["dred"])
    for x0 in range(0, WIDE_W, 40):
        sc = ellipse(x0 + 20, 18, 20, 6) - rect(0, 0, WIDE_W, 17)
        s.fill(sc, P["dred"]).fill(rim(sc, 0, 1, 1), P["ink2"])
    s.fill(rect(0, 4, WIDE_W - 1, 6), P["yellow"])
    s.fill(rect(0, 6, WIDE_W - 1, 6), P["dyellow"])
    for x0 in range(20, WIDE_W, 40):
        tas = ellipse(x0, 24, 2, 3)
        s.fill(tas, P["yellow"]).fill(rim(tas, 0, 1, 1), P["dyellow"])
    return s


def arrow(s, pts, col, head_len=4):
    """A 3 px wide arrow along a polyline, inked, with a head at the last point."""
    body = thick(polyline(pts))
    (x0, y0), (x1, y1) = pts[-2], pts[-1]
    dx, dy = x1 - x0, y1 - y0
    n = math.hypot(dx, dy) or 1.0
    ux, uy = dx / n, dy / n
    tip = (x1 + ux * head_len, y1 + uy * head_len)
    head = poly([tip, (x1 - uy * head_len, y1 + ux * head_len), (x1 + uy * head_len, y1 - ux * head_len)])
    m = body | head
    s.fill(thick(m), P["ink"])
    s.fill(m, col)
    s.fill(edge(thick(m)) & m, P["ink"])


def screen_blocker_hint():
    s = Sprite(80, 52, note="hint on the curtain: the pointer leaves the window and comes back")
    plaque = panel_sprite(80, 52, "window", "")
    s.paste(plaque, 0, 0)
    frame = rect(8, 9, 44, 40)
    s.fill(frame, P["white"]).fill(edge(frame), P["ink"])
    s.fill(rect(9, 10, 43, 14), P["sand"])
    s.fill(line(9, 15, 43, 15), P["ink"])
    arrow(s, [(30, 22), (64, 22)], P["yellow"])
    arrow(s, [(68, 28), (66, 34), (58, 36), (44, 36)], P["sky"])
    s.paste(cursor(False), 17, 19)
    return s


def holiday_sign():
    s = Sprite(44, 52, (0.5, 0.0), "signpost left behind while the buddy is away on its trip")
    post = rect(20, 22, 23, 51)
    blob(s, post, P["brown"], P["dbrown"], P["tan"], P["ink"])
    board = poly([(2, 4), (36, 4), (43, 13), (36, 22), (2, 22)])
    blob(s, board, P["sand"], P["tan"], P["cream"], P["ink"])
    # a little boat on waves, no lettering
    hull = poly([(9, 13), (29, 13), (26, 17), (12, 17)])
    s.fill(hull, P["brown"]).fill(edge(hull), P["ink"])
    s.fill(line(19, 6, 19, 12), P["ink"])
    sail = poly([(20, 6), (20, 12), (25, 12)])
    s.fill(sail, P["white"]).fill(edge(sail), P["ink"])
    s.fill(polyline([(6, 19), (8, 18), (10, 19), (12, 18), (14, 19), (16, 18), (18, 19), (20, 18),
                     (22, 19), (24, 18), (26, 19), (28, 18), (30, 19), (32, 18)]), P["dblue"])
    sun = ellipse(32, 9, 2.5, 2.5)
    s.fill(sun, P["orange"])
    s.fill(rect(10, 50, 33, 51), P["shadow"])
    return s


def holiday_postcard():
    s = Sprite(40, 28, note="postcard pinned to the wall while the buddy is away")
    card = rect(0, 2, 39, 27)
    s.fill(card, P["cream"]).fill(edge(card), P["ink"])
    pic = rect(3, 5, 22, 24)
    for (x, y) in pic:
        s.put(x, y, P["sky"] if y < 16 else P["water1"])
    s.fill(ellipse(17, 12, 3, 3), P["yellow"])
    s.fill(polyline([(3, 16), (22, 16)]), P["foam"])
    boat = poly([(7, 18), (17, 18), (15, 21), (9, 21)])
    s.fill(boat, P["brown"])
    s.fill({(11, 17), (12, 16), (12, 17), (13, 17)}, P["pink"])
    s.fill(edge(pic), P["ink2"])
    for y in (9, 13, 17, 21):
        s.fill(rect(26, y, 36, y), P["lgrey"])
    s.fill(rect(31, 4, 36, 8), P["red"]).fill(edge(rect(31, 4, 36, 8)), P["dred"])
    s.fill(ellipse(20, 2, 2, 2), P["red"])
    s.put(19, 1, P["pink"])
    return s


def fx_sparkle(i):
    s = Sprite(9, 9, note="sparkle, frame %d of 2 (hat and sword flicker)" % (i + 1))
    if i == 0:
        s.fill(rect(4, 1, 4, 7) | rect(1, 4, 7, 4), P["lyellow"])
        s.put(4, 4, P["white"])
    else:
        s.fill(rect(4, 0, 4, 8) | rect(0, 4, 8, 4), P["yellow"])
        s.fill({(3, 3), (5, 3), (3, 5), (5, 5)}, P["lyellow"])
        s.put(4, 4, P["white"])
    s.outline(P["dorange"])
    return s


def fx_zzz():
    s = Sprite(18, 16, note="sleepy Z's, float up while the buddy sleeps")
    for ox, oy, sz in ((11, 1, 5), (5, 6, 4), (1, 11, 3)):
        z = rect(ox, oy, ox + sz, oy) | rect(ox, oy + sz, ox + sz, oy + sz)
        z |= line(ox + sz, oy + 1, ox, oy + sz - 1) if sz > 3 else line(ox + sz - 1, oy + 1, ox + 1, oy + sz - 1)
        s.fill(z, P["white"])
    s.outline(P["ink2"])
    return s


def fx_tear():
    s = Sprite(5, 7, note="tear drop for sad moments")
    m = ellipse(2.5, 4.5, 2, 2) | {(2, 1), (2, 2), (1, 2), (3, 2)}
    blob(s, m, P["sky"], P["blue"], P["white"], P["dblue"])
    return s


# ---------------------------------------------------------------------------
# Everything, by output path

def build_all():
    out = {}

    def add(path, spr):
        out[path] = spr

    heads = {"round": head_round, "bean": head_bean, "box": head_box, "eared": head_eared}
    for name, fn in heads.items():
        add("Buddy/head_%s.png" % name, fn())
    bodies = {"blob": body_blob, "bell": body_bell, "bean": body_bean, "chubby": body_chubby}
    for name, fn in bodies.items():
        add("Buddy/body_%s.png" % name, fn())
    add("Buddy/hand_left.png", hand("left"))
    add("Buddy/hand_right.png", hand("right"))
    for e in EMOTIONS:
        for closed in (False, True):
            spr = eyes(e, closed)
            spr.note = "eyes, %s, %s" % (e, "closed" if closed else "open")
            add("Buddy/eyes_%s_%s.png" % (e, "closed" if closed else "open"), spr)
    for e in EMOTIONS:
        for opened in (True, False):
            spr = mouth(e, opened)
            spr.note = "mouth, %s, %s" % (e, "open" if opened else "closed")
            add("Buddy/mouth_%s_%s.png" % (e, "open" if opened else "closed"), spr)
    add("Buddy/eyes_dead.png", eyes_dead())
    add("Buddy/mouth_dead.png", mouth_dead())
    add("Buddy/sunglasses.png", sunglasses())
    add("Buddy/shadow.png", shadow_buddy())

    add("Hats/hat_crown.png", hat_crown())
    add("Hats/hat_kitten.png", hat_kitten())
    add("Hats/hat_party.png", hat_party())
    add("Hats/hat_sunhat.png", hat_sunhat())

    add("Items/sword.png", sword(False))
    add("Items/sword_promo.png", sword(True))
    for f in ("apple", "cookie", "cheese", "candy", "bagel", "burger", "muffin", "pretzel"):
        add("Items/food_%s.png" % f, food(f))
    add("Items/ball.png", ball())

    enemies = {"slime": enemy_slime, "snail": enemy_snail, "bat": enemy_bat, "mushroom": enemy_mushroom,
               "ghost": enemy_ghost, "skeleton": enemy_skeleton, "knight": enemy_knight,
               "dragon": enemy_dragon}
    for name, fn in enemies.items():
        spr = fn()
        if name in FACING_RIGHT:
            spr = spr.flipped()
        add("Battle/enemy_%s.png" % name, spr)
        add("Battle/enemy_%s_hit.png" % name, hit_flash(spr))
    add("Battle/bar_frame.png", bar_frame())
    add("Battle/bar_fill_health.png", bar_fill("health"))
    add("Battle/bar_fill_exp.png", bar_fill("exp"))
    # An enemy stands right of the dialogue box, in a narrow strip: its bar is shorter.
    add("Battle/bar_frame_enemy.png", bar_frame(40, "frame for an enemy's health bar; fill sits at (2,2)"))
    add("Battle/bar_fill_enemy.png", bar_fill("enemy", 36))
    add("Battle/icon_heart.png", icon_heart_small())
    add("Battle/icon_star.png", icon_star_small())
    add("Battle/damage_crit.png", damage_crit())

    add("UI/button_9slice.png", panel_sprite(24, 24, "button", "button, normal, 9-slice source (borders 6, bottom 8)"))
    add("UI/button_hover_9slice.png", panel_sprite(24, 24, "button_hover", "button, hover, 9-slice source (borders 6, bottom 8)"))
    for name, w in (("small", 48), ("compact", 72), ("medium", 80), ("large", 112), ("wide", 144), ("choice", 176)):
        add("UI/button_%s.png" % name, panel_sprite(w, 24, "button", "button %dx24, normal" % w))
        add("UI/button_%s_hover.png" % name, panel_sprite(w, 24, "button_hover", "button %dx24, hover" % w))
    add("UI/button_square.png", panel_sprite(24, 24, "button", "square icon button, normal"))
    add("UI/button_square_hover.png", panel_sprite(24, 24, "button_hover", "square icon button, hover"))
    for k in ("food", "ball", "clear", "sword", "boat", "gift", "quit", "reborn", "code", "gear"):
        add("UI/icon_%s.png" % k, icon(k))
    add("UI/panel_9slice.png", panel_sprite(24, 24, "window", "window panel, 9-slice source (borders 8, bottom 10)"))
    add("UI/panel_levelup.png", panel_sprite(216, 140, "window", "level-up window"))
    add("UI/panel_promo.png", panel_sprite(208, 96, "window", "promo code window"))
    add("UI/input_field.png", panel_sprite(168, 24, "input", "text field of the promo code window"))
    add("UI/textbox_9slice.png", panel_sprite(24, 24, "text", "text box, 9-slice source (borders 6, bottom 8)"))
    add("UI/textbox_dialogue.png", textbox_dialogue())
    add("UI/caption_plate.png", caption_plate(264, 18))
    add("UI/textbox_tail.png", textbox_tail())
    add("UI/cursor_default.png", cursor(False))
    add("UI/cursor_default_down.png", cursor(True))
    add("UI/video_panel.png", video_panel())
    for i in range(4):
        add("UI/video_frame_%d.png" % (i + 1), video_frame(i))
    add("UI/video_play.png", video_play())
    add("UI/video_bar_frame.png", bar_frame())
    add("UI/video_bar_fill.png", bar_fill("exp"))

    add("Room/wall.png", room_wall())
    add("Room/floor.png", room_floor())
    add("Room/window.png", room_window())
    add("Room/prop_plant.png", prop_plant())
    add("Room/prop_lamp.png", prop_lamp())
    add("Room/prop_frame.png", prop_frame())
    add("Room/prop_clock.png", prop_clock())
    add("Room/prop_clock_hand.png", prop_clock_hand())
    add("Room/prop_rug.png", prop_rug())
    add("Room/prop_balloon.png", prop_balloon())
    add("Room/prop_shelf.png", prop_shelf())
    add("Room/prop_chute.png", prop_chute())

    add("Rowboat/sky.png", rowboat_sky())
    add("Rowboat/sun.png", rowboat_sun())
    add("Rowboat/cloud_1.png", cloud(0))
    add("Rowboat/cloud_2.png", cloud(1))
    add("Rowboat/island.png", rowboat_island())
    add("Rowboat/water.png", rowboat_water(False))
    add("Rowboat/water_front.png", rowboat_water(True))
    add("Rowboat/boat_back.png", rowboat_boat(True))
    add("Rowboat/boat.png", rowboat_boat(False))
    add("Rowboat/oar_left.png", rowboat_oar("left"))
    add("Rowboat/oar_right.png", rowboat_oar("right"))
    add("Rowboat/gull_1.png", gull(0))
    add("Rowboat/gull_2.png", gull(1))

    add("Screen/screen_blocker.png", screen_blocker())
    add("Screen/screen_blocker_hint.png", screen_blocker_hint())
    add("Holiday/holiday_sign.png", holiday_sign())
    add("Holiday/holiday_postcard.png", holiday_postcard())

    add("Effects/sparkle_1.png", fx_sparkle(0))
    add("Effects/sparkle_2.png", fx_sparkle(1))
    add("Effects/zzz.png", fx_zzz())
    add("Effects/tear.png", fx_tear())
    return out


def save_png(img, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    # no timestamps or text chunks, so the bytes only depend on the pixels
    img.save(path, format="PNG", optimize=True)


def write_manifest(sprites, root):
    data = {}
    for path in sorted(sprites):
        s = sprites[path]
        data["Sprites/" + path] = {"size": [s.w, s.h], "pivot": [round(s.pivot[0], 4), round(s.pivot[1], 4)]}
    with open(os.path.join(root, "sprites.json"), "w") as f:
        json.dump({"pixelsPerUnit": 100, "pivotOrigin": "bottom-left", "sprites": data}, f, indent=1,
                  sort_keys=True)
        f.write("\n")


README_HEAD = """# Sprites

Every PNG here is drawn by `tools/gen_art.py`; change the script and run
`/usr/bin/python3 tools/gen_art.py` rather than editing the pictures. This file and
`sprites.json` (size and pivot of every sprite, for the loader) are written by the
same script.

## Conventions

- Pixels per world unit: **100**. Sprites are in the low-resolution picture's own
  pixels (about 480x270); show them with nearest-neighbour filtering, never smoothed.
- **Pivot** is the point of the sprite that sits at its object's position, in
  normalised coordinates with the origin at the **bottom-left**: x = 0 left edge,
  1 right edge; y = 0 bottom edge, 1 top edge. Most sprites pivot at the centre
  (0.5, 0.5); things that stand on the floor pivot at the bottom centre (0.5, 0).
  Sizes are even wherever the pivot is a centre, so the pivot falls on a pixel corner.
- Outlines are the dark plum `#2B1D2E`; shadows are the same colour at alpha 80.
- Sprites facing a direction face **left** (enemies stand right of the buddy).

## Buddy

A buddy is assembled from separate sprites: a body, a head on top of it, the eyes
and mouth on the head, two hands, an optional hat. Heads, bodies and hands are drawn
in light greys and white: give them the body colour as the renderer's tint colour
(`coloredRenderers`). Eyes, mouths, hats and sunglasses keep their own colours and
must not be tinted.

Body colours (`spriteColors`), in this order:

{colors}

Recommended local positions (world units, relative to the buddy's root object;
the buddy floats, its shadow lies on the floor):

| part | alive | dying pose (tweened to) |
| --- | --- | --- |
| body | (0, 0) | (x, -0.16) |
| head | (0, 0.30) | (x, 0.06) |
| eyes | head + (0, 0) | (child of the head) |
| mouth | head + (0, -0.09) | (child of the head) |
| hat | head + (0, 0.11) | (child of the head) |
| left hand | (-0.21, -0.02) | (x, -0.30) |
| right hand | (0.21, -0.02) | (x, -0.30) |
| shadow | (0, -0.36) | (0, -0.36) |

Floor surface at root y - 0.36: the dying pose then drops the body, head and hands
onto the floor with the head sunk into the body. Sorting order, back to front:
shadow, body, head, eyes, mouth, hat, hands (the hands also pass in front of the
sword and the oars).

Face sprite lists are in emotion order `Neutral`, `Shocked`, `Sad`, `Sleeping`, `Angry`:

- `openSprites` of the eyes: `eyes_neutral_open`, `eyes_shocked_open`, `eyes_sad_open`, `eyes_sleeping_open`, `eyes_angry_open`
- `closedSprites` of the eyes: the same names ending `_closed`
- `openSprites` of the mouth: `mouth_neutral_open` ... `mouth_angry_open`
- `closedSprites` of the mouth: `mouth_neutral_closed` ... `mouth_angry_closed`

All eyes are 26x12 and all mouths 16x10, centred, so any emotion fits any head.
The dead buddy uses the same head, body and hands in the dying-pose layout with
`eyes_dead` and `mouth_dead` (or the neutral closed eyes while it dies). On holiday
(dead, away on the trip) the dead buddy wears `sunglasses` over its eyes, the
`Hats/hat_sunhat`, and `Holiday/holiday_sign` stands beside it with
`Holiday/holiday_postcard` on the wall; the rowboat sprites can serve as backdrop.

## Hats, items, battle

- Hats pivot at their bottom centre and sit on the head's crown. `hat_crown` is
  the one the crown code gives; `hat_kitten` (cat-ear headband), `hat_party` and
  `hat_sunhat` are spares for other codes and the holiday.
- `sword` and `sword_promo` (the sword code's look, `promoSword`) are 14x74 with the
  grip on the centre (the lowest 32 rows are empty): put the sword where the hand is.
  Same size and pivot, so one replaces the other.
- Foods pivot at their centre, 16x16. Default pile: `food_apple`, `food_cookie`,
  `food_cheese`, `food_candy`; unlocked by codes: `food_bagel` (`bagelPrefab`) and
  `food_burger` (`burgerPrefab`); `food_muffin` and `food_pretzel` match the names in
  the codes and can stand in for either. `ball` is the catch-ball ball (12x12).
- Enemies stand on the floor (pivot bottom centre; the bottom row is a shadow) and
  face left. Tiers: 1 `enemy_slime`, `enemy_snail`; 2 `enemy_bat`, `enemy_mushroom`;
  3 `enemy_ghost`, `enemy_skeleton`; 4 `enemy_knight`, `enemy_dragon`. Each has an
  `_hit` twin (white flash) of the same size for the "hit" animation.
- Bars: `bar_frame` (68x10, centre pivot) with a fill (64x6, pivot at its left
  middle) placed at frame position + (-0.32, 0). `BarUI` scales the fill in x, so the
  fill shrinks towards its left end. `icon_heart` / `icon_star` go left of the frame.
- `damage_crit` is the burst behind a critical damage number (`critObj`).

## Interface

- Buttons are 24 px high (room for a 16 px Unifont line). Fixed sizes
  `button_small` 48, `button_compact` 72, `button_medium` 80, `button_large` 112, `button_wide` 144,
  `button_choice` 176 (the level-up window's choices, the longest 18 characters), `button_square` 24, each with a `_hover` twin. For other sizes 9-slice
  `button_9slice` / `button_hover_9slice` with borders left 6, right 6, top 6,
  bottom 8 (the bottom holds the drop shadow). The button's text or `icon_*` sits
  1 px above the sprite's centre (the drop shadow takes the bottom 2 rows).
- Icons (16x16): `icon_food` (feed), `icon_clear` (clear food), `icon_ball` (play),
  `icon_sword` (quest), `icon_boat` (holiday), `icon_gift` / `icon_code` (promo code),
  `icon_quit`, `icon_reborn`, `icon_gear` (the pause menu).
- Windows: `panel_levelup` 216x140 (three `button_large` fit at 30 px steps),
  `panel_promo` 208x96 with `input_field` 168x24 for the typed code; `panel_9slice`
  borders 8, bottom 10.
- Dialogue: `textbox_dialogue` 320x64 is a white box (black text reads on it) with a
  tail on top pointing up at the buddy; the box itself is the lower 56 rows. For other
  sizes 9-slice `textbox_9slice` (borders 6, bottom 8) and add `textbox_tail`.
- Cursor: `cursor_default` and `cursor_default_down` (`cursorTextures` and
  `cursorDownTextures`, one entry each for `Default`); pivot at the arrow's tip.
- Rewarded-video overlay: `video_panel` 320x184 frame whose screen is the 296x144
  area at pixels (12, 12)-(307, 155) from the top-left, i.e. centred 8 px above the
  panel's centre; `video_frame_1..4` fill it (a hopping star, 4 frames), `video_play`
  on top, `video_bar_frame` / `video_bar_fill` for the progress.

## Room, rowboat, screen blocker

- `Room/wall` (640x288, wider than any picture) and `Room/floor` (640x64, pivot top
  centre: the pivot row is the walking surface, the object named "Floor"). Both tile
  in x (wall every 32 px, floor every 64 px) for scrolling or wider screens.
- Props: `window`, `prop_shelf`, `prop_frame`, `prop_clock` with `prop_clock_hand`
  (rotate about its centre), `prop_plant`, `prop_lamp`, `prop_rug`, `prop_chute`
  (hangs from the top edge; food drops out of its mouth) and `prop_balloon`, made to
  bob with a sine-wave mover.
- Rowboat, back to front: `sky` (640x288, horizon at row 200, i.e. 0.56 below its
  centre), `sun`, `cloud_1`, `cloud_2`, `island` (bottom on the horizon), `gull_1/2`
  (two-frame flap), `water` (640x144, pivot top centre on the horizon; scrolls in x,
  tiles every 128 px), `boat_back`, the buddy, `boat` (hull; oarlocks at pixels
  (14, 16) and (89, 16) from its top-left), `oar_left` / `oar_right` (pivot on the
  oarlock; the grip, where `leftOar` / `rightOar` should sit, is 21 px inwards and
  6 px up from it), then `water_front` (640x20 wave crests, tiles every 64 px).
- `Screen/screen_blocker` (640x288 curtain, covers any picture) with
  `screen_blocker_hint` in the middle: a pointer leaving a window and coming back.
- Effects: `sparkle_1/2`, `zzz`, `tear`.

## Every sprite

| file | size | pivot | what |
| --- | --- | --- | --- |
"""


def write_readme(sprites, root):
    colors = "\n".join("- `%s` %s" % (hexcol, name) for name, hexcol in BODY_COLORS)
    colors += "\n\nAs one list: `[%s]`" % ", ".join('"%s"' % h for _, h in BODY_COLORS)
    lines = [README_HEAD.replace("{colors}", colors)]
    for path in sorted(sprites):
        s = sprites[path]
        lines.append("| `%s` | %dx%d | (%s, %s) | %s |\n" % (
            path, s.w, s.h, fmt(s.pivot[0]), fmt(s.pivot[1]), s.note))
    with open(os.path.join(root, "README.md"), "w") as f:
        f.write("".join(lines))


def fmt(v):
    return ("%.4f" % v).rstrip("0").rstrip(".") if v not in (0, 1) else str(int(v))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(here, "..", "content"))
    ap.add_argument("--preview", help="write a contact sheet scaled 4x to this PNG")
    ap.add_argument("--scale", type=int, default=4)
    args = ap.parse_args()

    sprites = build_all()
    root = os.path.join(os.path.abspath(args.out), "Sprites")
    for path, spr in sprites.items():
        save_png(spr.image(), os.path.join(root, path))
    write_manifest(sprites, root)
    write_readme(sprites, root)
    print("wrote %d sprites under %s" % (len(sprites), root))
    if args.preview:
        import preview_art
        preview_art.write_preview(sprites, args.preview, args.scale)
        print("preview:", args.preview)


if __name__ == "__main__":
    main()
