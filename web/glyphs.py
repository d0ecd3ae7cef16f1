#!/usr/bin/env python3
"""glyphs.py ROOT FOLDER...: prints every character the game can show: printable ASCII, what the
content's JSON files, the page's own scripts (web/*.js) and the sources under the FOLDERs hold
beyond it, and the letters a player
may type into the code window beyond ASCII (the ones it upper-cases, in both cases). The page's
font is cut down to these."""
import pathlib
import sys

root = pathlib.Path(sys.argv[1])
chars = {chr(c) for c in range(0x20, 0x7F)}
# Latin-1 to Latin Extended-B, Greek, Cyrillic, Armenian, Latin Extended Additional, full-width forms.
for first, last in ((0xA0, 0x24F), (0x370, 0x3FF), (0x400, 0x52F), (0x531, 0x58F), (0x1E00, 0x1EFF),
                    (0xFF01, 0xFF5E)):
    chars.update(chr(c) for c in range(first, last + 1))
sources = list((root / "content").rglob("*.json")) + list((root / "web").glob("*.js"))
for folder in sys.argv[2:]:
    # A folder that is not there (one renamed since) would leave its texts unshown, quietly.
    if not (root / folder).is_dir():
        sys.exit(f"glyphs.py: no folder {root / folder}")
    sources += (root / folder).rglob("*.cpp")
    sources += (root / folder).rglob("*.h")
for path in sorted(sources):
    chars.update(c for c in path.read_text(encoding="utf-8") if ord(c) > 0x7F)
sys.stdout.write("".join(sorted(chars)))
