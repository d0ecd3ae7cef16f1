#!/usr/bin/env bash
# A first start: the intro waits for the player's first key, greets, writes the death marks as
# soon as the greeting is over, shows its buttons, and ends when the clear-food button is pressed.
# The end is made visible by a copy of the content whose next story object speaks when activated.
source "$(dirname "$0")/lib/common.bash"

CONTENT="$WORK/content"
cp -r "$SRC/content" "$CONTENT"
cat >"$CONTENT/dialogue/e2e_next.json" <<'JSON'
{ "lines": { "zh": ["下一段。"], "en": ["Next part."] } }
JSON
python3 - "$CONTENT/scenes/Main.json" <<'PY'
import json, sys
path = sys.argv[1]
scene = json.load(open(path))
nxt = next(o for o in scene["objects"] if o.get("name") == "Chapter 1")
nxt.setdefault("components", []).append({"type": "DialogueTrigger", "dialogueEvent": "dialogue/e2e_next.json"})
json.dump(scene, open(path, "w"), ensure_ascii=False)
PY

for language in en zh; do
    DATA="$(mktemp -d -p "$WORK")"
    run_buddy "$(cat <<SCRIPT
wait 3
key Space
expect dialogue name=intro_hello line=0 within 1
wait 2
idle within 30
expect kv op=set key=Dead value=1 within 1
expect file op=create name=RuntimeInitialize.txt within 1
expect file op=create "name=Player-prev \(1\)\.txt" within 1
expect dialogue name=intro_buttons line=0 within 1
idle within 30
expect button "name=Feed Button" state=shown within 1
expect button "name=Clear Food Button" state=shown within 1
wait 0.5
wait 2
click "Feed Button"
click "Feed Button"
click "Feed Button"
expect dialogue name=feeding_pile_3 line=0 within 2
idle within 30
click "Clear Food Button"
expect dialogue name=feeding_cleared line=0 within 1
expect dialogue name=e2e_next line=0 within 15
quit
SCRIPT
)" --content "$CONTENT" --language "$language"
    expect_status 0
    expect_no_trace '"event":"error"'
    [ -e "$DATA/RuntimeInitialize.txt" ] && [ -e "$DATA/Player-prev (1).txt" ] || fail "marker files missing in $DATA"
    stored="$(python3 -c 'import sqlite3, sys
print(sqlite3.connect(sys.argv[1]).execute("select type, value from entries where key = ?", ("Dead",)).fetchall())' "$DATA/prefs.sqlite3")"
    [ "$stored" = "[('int', 1)]" ] || fail "the store holds Dead as $stored"
    [ ! -s "$DATA/RuntimeInitialize.txt" ] && [ ! -s "$DATA/Player-prev (1).txt" ] || fail "marker files not empty"

    check_trace <<'PY' || fail "order of the intro ($language)"
def said(l, name):
    return l["event"] == "dialogue" and l["name"] == name
def first(pred):
    return next(l for l in events if pred(l))
greeting = first(lambda l: said(l, "intro_hello"))
dead = first(lambda l: l["event"] == "kv" and l["key"] == "Dead")
files = [l for l in events if l["event"] == "file" and l["op"] == "create"]
shown = first(lambda l: l["event"] == "button" and l["state"] == "shown")
pressed = first(lambda l: l["event"] == "button" and l["state"] == "pressed")
nxt = first(lambda l: said(l, "e2e_next"))
# nothing is said before the key (pressed at about 3 s)
assert greeting["time"] >= 3, greeting
# marks after the greeting's last line, entry before files
last_greeting_line = max(l["time"] for l in events if said(l, "intro_hello"))
assert dead["time"] > last_greeting_line and dead["frame"] <= files[0]["frame"], (dead, files)
assert [f["name"] for f in files] == ["RuntimeInitialize.txt", "Player-prev (1).txt"], files
assert shown["time"] >= dead["time"]
# the next part starts only after the clear press, with the half-second hand-over pause
assert nxt["time"] >= pressed["time"] + 0.5, (pressed, nxt)
PY
done

echo "intro: ok"
