#!/usr/bin/env python3
"""Checks a screenshot of the pixel picture: its size, and that the picture is made of whole
SCALE x SCALE blocks of one colour each, placed centred in the window (black bars elsewhere).

usage: png_blocks.py FILE WIDTH HEIGHT SCALE PICTURE_WIDTH PICTURE_HEIGHT
Only the standard library: the PNG is decoded with zlib."""
import struct
import sys
import zlib


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat, header = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    width, height, depth, colour, _, _, interlace = header
    channels = {2: 3, 6: 4}.get(colour)
    if depth != 8 or channels is None or interlace:
        raise ValueError(f"unsupported PNG: depth {depth}, colour type {colour}, interlace {interlace}")
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    rows, prev, i = [], bytearray(stride), 0
    for _ in range(height):
        kind = raw[i]
        line = bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - channels] if x >= channels else 0
            b = prev[x]
            c = prev[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([bytes(line[x * channels:x * channels + 3]) for x in range(width)])
        prev = line
    return width, height, rows


def main():
    path = sys.argv[1]
    want_w, want_h, scale, pic_w, pic_h = (int(v) for v in sys.argv[2:7])
    width, height, rows = read_png(path)
    if (width, height) != (want_w, want_h):
        sys.exit(f"{path}: {width}x{height}, expected {want_w}x{want_h}")
    shown_w, shown_h = pic_w * scale, pic_h * scale
    # Centred as the image draws it: half pixels round away from zero.
    left = int((width - shown_w) / 2 + (0.5 if width >= shown_w else -0.5))
    top = int((height - shown_h) / 2 + (0.5 if height >= shown_h else -0.5))
    colours, bad = set(), []
    for y in range(max(top, 0), min(top + shown_h, height)):
        by = top + (y - top) // scale * scale
        for x in range(max(left, 0), min(left + shown_w, width)):
            bx = left + (x - left) // scale * scale
            corner = rows[max(by, 0)][max(bx, 0)]
            colours.add(rows[y][x])
            if rows[y][x] != corner and len(bad) < 5:
                bad.append((x, y))
    if bad:
        sys.exit(f"{path}: pixels off their {scale}x{scale} block at {bad}")
    if len(colours) < 10:
        sys.exit(f"{path}: only {len(colours)} colours: nothing drawn?")
    black = b"\x00\x00\x00"
    for x, y in [(width // 2, top - 1), (width // 2, top + shown_h), (left - 1, height // 2), (left + shown_w, height // 2)]:
        if 0 <= x < width and 0 <= y < height and rows[y][x] != black:
            sys.exit(f"{path}: the bar at ({x}, {y}) is not black")
    print(f"{path}: {width}x{height}, picture {pic_w}x{pic_h} in {scale}x{scale} blocks at ({left}, {top})")


if __name__ == "__main__":
    main()
