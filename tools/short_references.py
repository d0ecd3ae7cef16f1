#!/usr/bin/env python3
"""Rewrites long references {"object": PATH, "component": TYPE} in scene and piece files as the
short form "PATH" wherever TYPE is exactly the field's own type, so the field's type picks the same
component. The field types are read from the component registrations and headers of the source.

    python3 tools/short_references.py [--check] [CONTENT_DIR]     (default: content/)

--check changes nothing: it names every reference that could be short (FILE:LINE) and exits 1
when there is one.

Only the references are touched; the files keep their layout. When another registered component
derives from TYPE (the short form would accept that one too), a reference is shortened only when
its object is written in the same file and holds no such component before the one it names.
"""
import json
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
SOURCE_DIRS = ["engine", "core", "dialogue", "buddy", "story", "interaction", "minigames", "presentation", "bridge", "app"]
LONG_REF = re.compile(r'\{\s*"object"\s*:\s*("(?:[^"\\]|\\.)*")\s*,\s*"component"\s*:\s*"(\w+)"\s*\}')


def block(text, start):
    """The text of the brace block that opens at or after `start`."""
    open_at = text.index("{", start)
    depth = 0
    for i in range(open_at, len(text)):
        depth += {"{": 1, "}": -1}.get(text[i], 0)
        if depth == 0:
            return text[open_at:i + 1]
    return text[open_at:]


def read_source():
    sources = {p: p.read_text(encoding="utf-8") for d in SOURCE_DIRS for p in (ROOT / d).rglob("*") if p.suffix in (".h", ".cpp")}
    bases, bodies = {}, {}
    for text in sources.values():
        for m in re.finditer(r"\b(?:class|struct)\s+(\w+)\s*(?:final\s*)?:\s*public\s+(?:\w+::)*(\w+)", text):
            bases[m.group(1)] = m.group(2)
        for m in re.finditer(r"\b(?:class|struct)\s+(\w+)\s*(?:final\s*)?(?::[^{;]*)?\{", text):
            bodies.setdefault(m.group(1), block(text, m.start()))
    fields, inherits = {}, {}
    for text in sources.values():
        for m in re.finditer(r"BUDDY_REGISTER_COMPONENT\((\w+),\s*\w+\)\s*(?=\{)", text):
            body = block(text, m.end())
            fields[m.group(1)] = dict(re.findall(r'\.Field\("(\w+)",\s*&(\w+::\w+)\)', body))
            base = re.search(r"Inherit<(\w+)>", body)
            if base:
                inherits[m.group(1)] = base.group(1)
    return bases, bodies, fields, inherits


class Types:
    def __init__(self):
        self.bases, self.bodies, self.fields, self.inherits = read_source()

    def field_member(self, component, field):
        while component:
            member = self.fields.get(component, {}).get(field)
            if member:
                return member
            component = self.inherits.get(component)
        return None

    def referenced_type(self, component, field):
        """T for a field declared Ref<T> or std::vector<Ref<T>>, else None."""
        member = self.field_member(component, field)
        if not member:
            return None
        cls, name = member.split("::")
        decl = re.search(r"(?:std::vector<\s*)?(?:\w+::)*Ref<\s*(?:\w+::)*(\w+)\s*>\s*>?\s+" + name + r"\s*[;={]", self.bodies.get(cls, ""))
        return decl.group(1) if decl else None

    def derives(self, cls, base):
        while cls in self.bases:
            cls = self.bases[cls]
            if cls == base:
                return True
        return False

    def has_registered_subclass(self, t):
        return any(self.derives(c, t) for c in self.fields)


def long_refs(value, component=None, field=None):
    """(component type, field) of every long reference in document order."""
    if isinstance(value, dict):
        if list(value) == ["object", "component"] and isinstance(value["object"], str):
            yield component, field
            return
        if isinstance(value.get("type"), str):
            component = value["type"]
        for key, item in value.items():
            yield from long_refs(item, component, key if isinstance(value.get("type"), str) else field)
    elif isinstance(value, list):
        for item in value:
            yield from long_refs(item, component, field)


def objects_by_path(document):
    """Every object written in a scene or piece file by its path from its root."""
    found = {}

    def walk(obj, prefix):
        if not isinstance(obj, dict) or not isinstance(obj.get("name"), str):
            return
        path = prefix + obj["name"]
        found.setdefault(path, obj)
        for child in obj.get("children", []):
            walk(child, path + "/")

    roots = document.get("objects", []) + document.get("templates", []) if "objects" in document or "templates" in document else [document]
    for root in roots:
        walk(root, "")
    return found


def picks_same(types, objects, target, wanted):
    """Whether the short form finds the very component the long one names."""
    if not types.has_registered_subclass(wanted):
        return True
    obj = objects.get(target)
    if obj is None:
        return False
    for component in obj.get("components", []):
        kind = component.get("type")
        if kind == wanted:
            return True
        if types.derives(kind, wanted):
            return False
    return False


def convert(path, types, check):
    text = path.read_text(encoding="utf-8")
    document = json.loads(text)
    objects = objects_by_path(document)
    contexts = list(long_refs(document))
    matches = list(LONG_REF.finditer(text))
    if len(contexts) != len(matches):
        sys.exit(f"{path}: cannot line up its references (a reference written in an unusual form?)")
    out, last, done, kept = [], 0, 0, 0
    for (component, field), m in zip(contexts, matches):
        wanted = types.referenced_type(component, field)
        if wanted == m.group(2) and picks_same(types, objects, json.loads(m.group(1)), wanted):
            if check:
                line = text.count("\n", 0, m.start()) + 1
                written = " ".join(m.group(0).split())
                print(f"{path}:{line}: {written} can be written {m.group(1)}")
            out += [text[last:m.start()], m.group(1)]
            last = m.end()
            done += 1
        else:
            kept += 1
    out.append(text[last:])
    if done and not check:
        path.write_text("".join(out), encoding="utf-8")
    return done, kept


def main():
    args = sys.argv[1:]
    check = "--check" in args
    args = [a for a in args if a != "--check"]
    content = pathlib.Path(args[0] if args else ROOT / "content")
    types = Types()
    total = kept_total = 0
    for path in sorted(content.glob("scenes/*.json")) + sorted(content.glob("prefabs/*.json")):
        done, kept = convert(path, types, check)
        total += done
        kept_total += kept
        if done and not check:
            print(f"{path}: {done} references shortened")
    if check:
        sys.exit(1 if total else 0)
    print(f"{total} references shortened, {kept_total} left long")


if __name__ == "__main__":
    main()
