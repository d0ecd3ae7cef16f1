#!/usr/bin/env bash
# The shipped content is written the way contributors are asked to write it.
source "$(dirname "$0")/lib/common.bash"

# References are short wherever the field's own type picks the component.
python3 "$SRC/tools/short_references.py" --check "$SRC/content" || fail "long references that can be short (run tools/short_references.py)"

# `--check` on a copy with faults planted in every kind of file: each is reported with its place,
# several in one file too, and the check fails.
CONTENT="$WORK/content"
cp -r "$SRC/content" "$CONTENT"
cat >"$CONTENT/scenes/Planted.json" <<'JSON'
{"objects": [
  {"prefab": "Room", "position": "left"},
  {"prefab": "Buddy", "overrides": {"Head/Nose/SpriteRenderer.order": 1}},
  {"name": "X", "components": [{"type": "NoSuchThing"}]}
]}
JSON
cat >"$CONTENT/prefabs/Planted.json" <<'JSON'
{"name": "P", "components": [{"type": "SpriteRenderer", "order": "front"}]}
JSON
cat >"$CONTENT/dialogue/planted.json" <<'JSON'
{"lines": {"zh": ["好[sigh]的。"],
           "en": ["Fine.", "Really."]}}
JSON
cat >"$CONTENT/dialogue/planted_code.json" <<'JSON'
{"lines": {"zh": ["好的。"], "en": ["[x:1]Fine."]}}
JSON
cat >"$CONTENT/Animations/planted.json" <<'JSON'
{"states": [{"name": "a", "length": 1,
  "tracks": [{"path": "", "property": "localPosition.z", "keys": [[0, 0]]}]}]}
JSON
cat >"$CONTENT/Sprites/planted.json" <<'JSON'
{"texture": "UI/icon_ball.png", "sprites": {"a": {"rect": [0, 0, 900, 8]}}}
JSON
printf 'not a sound' >"$CONTENT/Audio/SFX/planted#1.wav"

set +e
"$BUDDY" --check --content "$CONTENT" >"$WORK/out" 2>"$WORK/err"
status=$?
set -e
[ "$status" -eq 1 ] || fail "--check with faults exits $status, expected 1"
for fault in \
    "scenes/Planted.json:2:34: expected \[x, y\]" \
    "scenes/Planted.json:3:37: piece \"Buddy\" has no object \"Head/Nose\"" \
    "scenes/Planted.json:4:41: unknown component type \"NoSuchThing\"" \
    "prefabs/Planted.json:1:66: expected a whole number" \
    "dialogue/planted.json:2:18: \"en\" has 2 lines but \"zh\" has 1" \
    "dialogue/planted.json:1:19: line 0 of \"zh\": the code \"\[sigh\]\" at 1" \
    "dialogue/planted_code.json:1:34: line 0 of \"en\": the code \"\[x:1\]\"" \
    "Animations/planted.json:2:39: unknown property \"localPosition.z\"" \
    "Sprites/planted.json:1:59: the rect leaves" \
    "Audio/SFX/planted#1.wav"; do
    grep -q -- "$CONTENT/$fault" "$WORK/err" || fail "--check does not report $fault: $(cat "$WORK/err")"
done
grep -Eq "checked, [0-9]+ faults" "$WORK/out" || fail "--check sums up: $(cat "$WORK/out")"
