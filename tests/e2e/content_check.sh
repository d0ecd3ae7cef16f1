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

# What the game would meet and the check used to pass: the host's settings, sounds that are no
# file or hold no whole samples, numbers a field cannot hold.
check_faults() { # the content folder's faults, each a pattern after the folder's path
    set +e
    "$BUDDY" --check --content "$CONTENT" >"$WORK/out" 2>"$WORK/err"
    status=$?
    set -e
    [ "$status" -eq 1 ] || fail "--check exits $status, expected 1: $(cat "$WORK/out" "$WORK/err")"
    local fault
    for fault in "$@"; do
        grep -q -- "$CONTENT/$fault" "$WORK/err" || fail "--check does not report $fault: $(cat "$WORK/err")"
    done
}
rm -rf "$CONTENT"
cp -r "$SRC/content" "$CONTENT"
mkfifo "$CONTENT/Audio/SFX/pipe.wav"
mkdir "$CONTENT/Audio/SFX/folder.wav"
ln -s loop.wav "$CONTENT/Audio/SFX/loop.wav"
ln -s /dev/zero "$CONTENT/Audio/SFX/device.wav"
python3 - "$CONTENT/Audio/SFX" <<'PY'
import struct, sys
def wav(data):
    fmt = struct.pack("<HHIIHH", 1, 1, 22050, 44100, 2, 16)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(data)) + data
    return b"RIFF" + struct.pack("<I", len(body)) + body + (b"\0" if len(data) % 2 else b"")
open(sys.argv[1] + "/empty.wav", "wb").write(wav(b""))
open(sys.argv[1] + "/odd.wav", "wb").write(wav(b"\1\2\3"))
PY
cat >"$CONTENT/prefabs/Numbers.json" <<'JSON'
{"name": "N", "components": [{"type": "SpriteRenderer", "order": 4294967297},
  {"type": "SpriteRenderer", "order": 2.2e115}]}
JSON
printf '{"email": "help", "videoSeconds": 1e400}' >"$CONTENT/host/desktop.json"
check_faults "Audio/SFX/pipe.wav" "Audio/SFX/folder.wav" "Audio/SFX/loop.wav" "Audio/SFX/device.wav" \
    "Audio/SFX/empty.wav: the data chunk at byte 36 holds no samples" \
    "Audio/SFX/odd.wav: the data chunk at byte 36 holds 3 bytes" \
    "prefabs/Numbers.json:1:66: number out of range" "prefabs/Numbers.json:2:39: number out of range" \
    "host/desktop.json:1:35:"
for host in '{"email": ' '{"email": 3}' '{"moreGameUrl": "file:///etc/passwd"}' '{"rewarded": "RebornVideo"}'; do
    printf '%s' "$host" >"$CONTENT/host/desktop.json"
    check_faults "host/desktop.json:1:"
done
echo "content check: ok"
