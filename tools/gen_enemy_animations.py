#!/usr/bin/env python3
"""Writes content/Animations/enemy_<kind>.json: the battle's "attack" and "hit" states of each
enemy. Both move the enemy's child "Visual" (its SpriteRenderer), which rests at (0, 0): an attack
lunges towards the buddy (enemies face left), a hit shows the white `_hit` twin and knocks the
enemy back a little."""
import json
import pathlib
import re

KINDS = ["slime", "snail", "bat", "mushroom", "ghost", "skeleton", "knight", "dragon"]
OUT = pathlib.Path(__file__).resolve().parent.parent / "content" / "Animations"


def controller(kind):
    sprite = f"Sprites/Battle/enemy_{kind}.png"
    hit = f"Sprites/Battle/enemy_{kind}_hit.png"
    return {
        "states": [
            {"name": "attack", "length": 0.25, "tracks": [
                {"path": "Visual", "property": "localPosition.x",
                 "keys": [[0, 0], [0.1, -0.15], [0.25, 0]]}]},
            {"name": "hit", "length": 0.2, "tracks": [
                {"path": "Visual", "property": "sprite", "keys": [[0, hit], [0.15, sprite]]},
                {"path": "Visual", "property": "localPosition.x",
                 "keys": [[0, 0], [0.05, 0.06], [0.2, 0]]}]},
        ]
    }


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for kind in KINDS:
        text = json.dumps(controller(kind), indent=2) + "\n"
        # One key a line: [time, value] pairs stay readable.
        text = re.sub(r"\[\s+([^\[\]{}]+?),\s+([^\[\]{}]+?)\s+\]", r"[\1, \2]", text)
        (OUT / f"enemy_{kind}.json").write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
