"""Writes a content folder whose Main scene is the real one with the buddy of Buddy.json, a cursor
and the death handler added, and chosen story objects active from the start, so an end-to-end test
can begin the story at any link without playing the links before it.

usage: story_scene.py SRC_CONTENT OUT_CONTENT OBJECT [OBJECT...]
An OBJECT written -NAME is made inactive instead (the intro, say, which starts at the first press).
"""
import json
import shutil
import sys

src, out = sys.argv[1], sys.argv[2]
starts = [a for a in sys.argv[3:] if not a.startswith("-")]
stops = [a[1:] for a in sys.argv[3:] if a.startswith("-")]
shutil.copytree(src, out)
with open(f"{src}/scenes/Main.json", encoding="utf-8") as f:
    main = json.load(f)
with open(f"{src}/scenes/Buddy.json", encoding="utf-8") as f:
    buddy_scene = json.load(f)
with open(f"{src}/scenes/Buttons.json", encoding="utf-8") as f:
    buttons_scene = json.load(f)

def name_of(o):
    """An object's name; a placed piece without one has its piece's."""
    while "name" not in o:
        with open(f"{src}/prefabs/{o['prefab']}.json", encoding="utf-8") as f:
            o = json.load(f)
    return o["name"]


objects = main["objects"]
names = {name_of(o) for o in objects}
for o in buddy_scene["objects"]:
    if name_of(o) == "Buddy" and "Buddy" not in names:
        o["position"] = [0, -0.4]  # where the room's floor wants it
        objects.append(o)
for o in buttons_scene["objects"]:
    if name_of(o) == "Cursor" and "Cursor" not in names:
        o["components"][0]["rayCamera"] = {"object": "Pixel Camera", "component": "Camera"}
        for c in o["children"][0]["components"]:
            if c["type"] == "SpriteRenderer":
                c["sortingLayer"] = "Cursor"
        objects.append(o)
if "Death Handler" not in names:
    objects.append({"name": "Death Handler", "components": [{"type": "DeathHandler"}]})
if "Screen Effects" not in names:
    objects.append({"name": "Screen Effects", "components": [{"type": "ScreenEffectsController"}]})

for o in objects:
    if name_of(o) in starts:
        o["active"] = True
    if name_of(o) in stops:
        o["active"] = False
    for c in o.get("components", []):
        # A link made inactive is not started by the start-up choice either.
        if c["type"] == "DeathHandler" and c.get("firstSequencer") in stops:
            del c["firstSequencer"]
        if c["type"] == "LongTermSequencer" and "eyes" not in c:
            c["eyes"] = {"object": "Buddy/Head/Eyes", "component": "BuddyEyes"}
        if c["type"] == "DialogueHandler" and "eyes" not in c:
            c["eyes"] = {"object": "Buddy/Head/Eyes", "component": "BuddyEyes"}
            c["mouth"] = {"object": "Buddy/Head/Mouth", "component": "BuddyMouth"}

with open(f"{out}/scenes/Main.json", "w", encoding="utf-8") as f:
    json.dump(main, f, ensure_ascii=False, indent=1)
