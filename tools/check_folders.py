#!/usr/bin/env python3
"""Fails when a folder's code includes a folder that tools/folders.txt does not allow it.

Usage: check_folders.py [ROOT]   (ROOT: the repository, by default this script's parent's parent)
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*"([^"/]+)/', re.MULTILINE)


def read_allowed(path):
    allowed = {}
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        folder, sep, rest = line.partition(":")
        if not sep or not folder.strip():
            sys.exit(f"{path}:{number}: expected 'folder: folders it may include'")
        allowed[folder.strip()] = set(rest.split())
    return allowed


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    allowed = read_allowed(root / "tools" / "folders.txt")
    faults = []
    for folder, may in allowed.items():
        for source in sorted((root / folder).rglob("*")):
            if source.suffix not in (".h", ".cpp") or not source.is_file():
                continue
            text = source.read_text(encoding="utf-8", errors="replace")
            for match in INCLUDE.finditer(text):
                target = match.group(1)
                if target == folder or target not in allowed or target in may:
                    continue
                line = text.count("\n", 0, match.start()) + 1
                faults.append(f"{source.relative_to(root)}:{line}: {folder}/ may not include {target}/")
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) against tools/folders.txt")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
