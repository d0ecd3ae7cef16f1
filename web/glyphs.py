#!/usr/bin/env python3
"""Prints every character the game can show: printable ASCII, and what the content's JSON files
and the game's sources hold beyond it. The page's font is cut down to these."""
import pathlib
import sys

root = pathlib.Path(sys.argv[1])
chars = {chr(c) for c in range(0x20, 0x7F)}
sources = list((root / "content").rglob("*.json"))
for folder in ("app", "engine", "core", "dialogue", "buddy", "story", "interaction", "minigames",
               "presentation", "bridge"):
    sources += (root / folder).rglob("*.cpp")
    sources += (root / folder).rglob("*.h")
for path in sorted(sources):
    chars.update(c for c in path.read_text(encoding="utf-8") if ord(c) > 0x7F)
sys.stdout.write("".join(sorted(chars)))
