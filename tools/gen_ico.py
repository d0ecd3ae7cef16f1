#!/usr/bin/env python3
"""Packs the game's icon PNGs into one Windows .ico (PNG entries, as Windows reads them since
Vista): gen_ico.py OUT.ico IN-16.png IN-24.png ... (each square, at most 256 pixels)."""
import os
import struct
import sys


def size_of(png):
    if png[:8] != b"\x89PNG\r\n\x1a\n" or png[12:16] != b"IHDR":
        raise SystemExit("gen_ico.py: not a PNG file")
    return struct.unpack(">II", png[16:24])


def main(out, inputs):
    images = []
    for name in inputs:
        with open(name, "rb") as f:
            png = f.read()
        width, height = size_of(png)
        if width != height or width > 256:
            raise SystemExit(f"gen_ico.py: {name}: {width}x{height} is not a square of at most 256 pixels")
        images.append((width, png))
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    entries, data = b"", b""
    for width, png in images:
        side = 0 if width == 256 else width
        entries += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(png), offset + len(data))
        data += png
    with open(out + ".part", "wb") as f:
        f.write(header + entries + data)
    os.replace(out + ".part", out)


if __name__ == "__main__":
    if len(sys.argv) < 3:
        raise SystemExit(__doc__)
    main(sys.argv[1], sys.argv[2:])
