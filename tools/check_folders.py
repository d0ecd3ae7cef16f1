#!/usr/bin/env python3
"""Fails when a folder's code includes a folder or a third-party library that tools/folders.txt
does not allow it.

Usage: check_folders.py [ROOT]   (ROOT: the repository, by default this script's parent's parent)
       check_folders.py --cmake ROOT   (prints the graph for the build: one line a folder,
                                        "folder;may1,may2;lib1,lib2", engine parts left out)
"""
import pathlib
import re
import sys

QUOTED = re.compile(r'^[ \t]*#[ \t]*include[ \t]*"([^"]+)"', re.MULTILINE)
ANGLED = re.compile(r'^[ \t]*#[ \t]*include[ \t]*<([^>]+)>', re.MULTILINE)


class Graph:
    def __init__(self):
        self.libraries = {}  # name -> header names and folders ("AL/")
        self.may = {}  # folder or engine part -> folders and engine parts it may include
        self.libs = {}  # folder or engine part -> libraries it may include
        self.order = []


def read_graph(path):
    graph = Graph()
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        name, sep, rest = line.partition(":")
        name = name.strip()
        if not sep or not name:
            sys.exit(f"{path}:{number}: expected 'folder: what it may include'")
        words = rest.split()
        if name.startswith("<"):
            if not name.endswith(">") or not words:
                sys.exit(f"{path}:{number}: expected '<library>: its headers'")
            graph.libraries[name[1:-1]] = words
            continue
        if name in graph.may:
            sys.exit(f"{path}:{number}: {name} has a line already")
        graph.may[name] = {w for w in words if not w.startswith("<")}
        graph.libs[name] = {w.strip("<>") for w in words if w.startswith("<")}
        graph.order.append(name)
    for name in graph.order:
        for word in graph.may[name] | graph.libs[name]:
            if word not in graph.may and word not in graph.libraries:
                sys.exit(f"{path}: {name} names {word}, which has no line")
    return graph


def library_of(graph, header):
    for name, headers in graph.libraries.items():
        for h in headers:
            if header == h or (h.endswith("/") and header.startswith(h)):
                return name
    return None


def part_of(relative):
    """The folder a file belongs to: its top folder, or its engine part ("engine/scene")."""
    parts = relative.parts
    if parts[0] == "engine":
        return "engine/" + parts[1] if len(parts) > 2 else "engine"
    return parts[0]


def faults(root, graph):
    found = []
    for folder in graph.order:
        if folder.startswith("engine/"):
            continue
        for source in sorted((root / folder).rglob("*")):
            if source.suffix not in (".h", ".cpp") or not source.is_file():
                continue
            relative = source.relative_to(root)
            here = part_of(relative)
            if here not in graph.may:
                found.append(f"{relative}:1: {here}/ has no line in tools/folders.txt")
                continue
            text = source.read_text(encoding="utf-8", errors="replace")

            def fault(match, message):
                line = text.count("\n", 0, match.start()) + 1
                found.append(f"{relative}:{line}: {message}")

            for match in QUOTED.finditer(text):
                target = pathlib.PurePosixPath(match.group(1))
                if len(target.parts) < 2:
                    continue  # beside the file
                top = target.parts[0]
                if top not in graph.may:
                    continue
                there = part_of(target) if here.startswith("engine") else top
                if there == here or there in graph.may[here]:
                    continue
                if not here.startswith("engine") and top == "engine" and "engine" in graph.may[here]:
                    continue
                fault(match, f"{here}/ may not include {there}/")
            for match in ANGLED.finditer(text):
                library = library_of(graph, match.group(1))
                if library and library not in graph.libs[here]:
                    fault(match, f"{here}/ may not use <{library}> ({match.group(1)})")
    return found


def main():
    args = sys.argv[1:]
    if args and args[0] == "--cmake":
        graph = read_graph(pathlib.Path(args[1]) / "tools" / "folders.txt")
        for folder in graph.order:
            if folder.startswith("engine"):
                continue
            print(f"{folder};{','.join(sorted(graph.may[folder]))};{','.join(sorted(graph.libs[folder]))}")
        engine_libs = set().union(*(graph.libs[f] for f in graph.order if f.startswith("engine")))
        print(f"engine;;{','.join(sorted(engine_libs))}")
        return 0
    root = pathlib.Path(args[0] if args else pathlib.Path(__file__).resolve().parent.parent)
    found = faults(root, read_graph(root / "tools" / "folders.txt"))
    for fault in found:
        print(fault)
    if found:
        print(f"{len(found)} include(s) against tools/folders.txt")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
