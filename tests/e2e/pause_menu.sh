#!/usr/bin/env bash
# The desktop frame: Escape pauses the game (its clock, its typing and its input stop) and closes
# what it opened; the history lists the run's lines in order; settings chosen in the menu are in
# settings.json at the next start, which the saves never notice.
source "$(dirname "$0")/lib/common.bash"
CONFIG="$WORK/config/buddy"

# --- The pause: game time stands still and no key reaches the game (not the intro's first key,
# not the clock chord), for any number of frames. Space and Return would press Resume.
run_buddy "$(cat <<'SCRIPT'
wait 2
key Escape
expect menu panel=pause within 1
frames 90
key-down "Left Shift"
key-down "Left Ctrl"
key H
key-up "Left Ctrl"
key-up "Left Shift"
key A
frames 30
key Escape
expect menu panel=none
wait 0.5
key Space
expect dialogue name=intro_hello line=0 within 1
SCRIPT
)" --language en
expect_status 0
check_trace <<'PY'
menu = [e for e in events if e["event"] == "menu"]
assert [m["panel"] for m in menu] == ["pause", "none"], menu
opened, closed = menu
assert closed["frame"] - opened["frame"] >= 120, menu
assert opened["time"] == closed["time"], f"game time moved under the menu: {menu}"
during = [e for e in events if opened["frame"] < e["frame"] <= closed["frame"] and e["event"] in ("dialogue", "button")]
assert not during, f"the game took input under the menu: {during}"
# The menu sounds as it opens and closes; keys that move nothing in it make no sound.
menu_sounds = [e["id"] for e in events if e["event"] == "sound" and opened["frame"] <= e["frame"] <= closed["frame"] + 1]
assert menu_sounds == ["ui_open", "ui_close"], menu_sounds
PY

# --- A pointer resting where the menu opens takes no focus: the keys start from the first button.
run_buddy "$(cat <<'SCRIPT'
pointer 480 262
wait 1
key Escape
expect menu panel=pause within 1
key Down
key Return
expect menu panel=settings within 1
SCRIPT
)" --language en
expect_status 0

# --- The history: every line of the run, in the order spoken, as shown (codes gone).
DATA="$(mktemp -d -p "$WORK")"
run_buddy "$(cat <<'SCRIPT'
wait 1.5
key Space
expect dialogue name=intro_hello line=0 within 1
idle within 30
expect dialogue name=intro_buttons line=0 within 1
idle within 30
key Escape
key Down
key Down
key Return
expect menu panel=history within 1
key Up
key Escape
key Escape
expect menu panel=none
SCRIPT
)" --language en
expect_status 0
check_trace <<'PY'
import re
spoken = [re.sub(r"\[[^\]]*\]", "", e["text"]).strip() for e in events if e["event"] == "dialogue"]
listed = [e for e in events if e["event"] == "history"]
assert len(spoken) >= 3, spoken
assert [e["index"] for e in listed] == list(range(len(spoken))), listed
for said, shown in zip(spoken, (e["text"] for e in listed)):
    pattern = re.escape(said).replace(re.escape("#NAME#"), ".+")
    assert re.fullmatch(pattern, shown.strip()), (said, shown)
panels = [e["panel"] for e in events if e["event"] == "menu"]
assert panels == ["pause", "history", "pause", "none"], panels
PY

# --- A line whose language is switched while it types is listed as it finished: in the new one.
DATA="$(mktemp -d -p "$WORK")"
run_buddy "$(cat <<'SCRIPT'
wait 1.5
key Space
expect dialogue name=intro_hello line=0 within 1
frames 20
key Escape
key Down
key Return
expect menu panel=settings within 1
key Down
key Down
key Down
key Down
key Down
key Return
expect settings language=zh within 1
key Escape
key Down
key Return
expect menu panel=history within 1
quit
SCRIPT
)" --language en
expect_status 0
check_trace <<'PY'
listed = [e["text"] for e in events if e["event"] == "history"]
assert len(listed) == 1 and listed[0].startswith("哦！"), listed
PY
rm -f "$CONFIG/settings.json"

# --- Settings: changed in the menu, kept in settings.json, read at the next start; the store
# of the buddy's death is not touched by any of it.
DATA="$(mktemp -d -p "$WORK")"
run_buddy "$(printf 'wait 1\nkey Space\nidle within 30\nquit\n')"
expect_status 0
[ -f "$DATA/prefs.sqlite3" ] || fail "the first run made no store"
before="$(stat -c '%Y %s' "$DATA/prefs.sqlite3") $(sha256sum <"$DATA/prefs.sqlite3")"
sleep 1.1 # a write would move the modification time

run_buddy "$(cat <<'SCRIPT'
wait 0.5
key Escape
key Down
key Return
expect menu panel=settings within 1
key Left
key Left
key Down
key Down
key Down
key Return
key Down
key Right
key Right
key Down
key Return
key Escape
key Escape
expect menu panel=none
quit
SCRIPT
)" --language en
expect_status 0
after="$(stat -c '%Y %s' "$DATA/prefs.sqlite3") $(sha256sum <"$DATA/prefs.sqlite3")"
[ "$before" = "$after" ] || fail "the settings touched prefs.sqlite3 ($before / $after)"
[ ! -e "$CONFIG/settings.json.tmp" ] || fail "a temporary settings file was left behind"
python3 - "$CONFIG/settings.json" <<'PY'
import json, sys
s = json.load(open(sys.argv[1]))
want = {"musicVolume": 80, "muteAll": True, "textSpeed": "instant", "language": "zh"}
got = {k: s.get(k) for k in want}
assert got == want, got
PY
python3 - "$TRACE" <<'PY'
import json, sys
sounds = [json.loads(l)["id"] for l in open(sys.argv[1]) if '"event":"sound"' in l]
menu = [s for s in sounds if s in ("ui_open", "ui_close", "button_press", "button_mouseover")]
# Two panels opened and closed; six changed settings tick; six focus moves.
assert sorted(menu) == sorted(["ui_open"] * 2 + ["ui_close"] * 2 + ["button_press"] * 6 + ["button_mouseover"] * 6), menu
PY

# An unknown key survives the next change; the next start applies what was saved, and a
# --language on the command line still wins for its run.
python3 - "$CONFIG/settings.json" <<'PY'
import json, sys
s = json.load(open(sys.argv[1]))
s["fromANewerVersion"] = {"keep": [1, 2]}
json.dump(s, open(sys.argv[1], "w"))
PY
run_buddy "$(cat <<'SCRIPT'
expect settings musicVolume=80 muteAll=true textSpeed=instant language=zh within 0.1
wait 1
key Space
expect dialogue name=intro_hello line=0 within 1
expect dialogue name=intro_hello line=1 within 6
key Escape
key Down
key Return
key Down
key Down
key Down
key Return
key Escape
key Escape
quit
SCRIPT
)"
expect_status 0
python3 - "$CONFIG/settings.json" <<'PY'
import json, sys
s = json.load(open(sys.argv[1]))
assert s["fromANewerVersion"] == {"keep": [1, 2]}, s
assert s["muteAll"] is False, s
PY
hello_is_chinese() {
    python3 - "$TRACE" "$1" <<'PY'
import json, sys
hello = next(json.loads(l) for l in open(sys.argv[1]) if '"intro_hello"' in l)
chinese = any("\u4e00" <= c <= "\u9fff" for c in hello["text"])
assert chinese == (sys.argv[2] == "yes"), hello
PY
}
hello_is_chinese yes
# Instant text: a line shows whole at once and stays for its reading time (at least a second;
# the first greeting, 17 Chinese characters, about three), not for its typing.
python3 - "$TRACE" <<'PY'
import json, sys
lines = [json.loads(l) for l in open(sys.argv[1]) if '"intro_hello"' in l]
assert len(lines) >= 2 and 2.5 < lines[1]["time"] - lines[0]["time"] < 4, lines[:2]
PY
run_buddy "$(printf 'wait 1\nkey Space\nexpect dialogue name=intro_hello line=0 within 1\nquit\n')" --language en
expect_status 0
hello_is_chinese no

# A damaged file: the defaults, a log line, and the game starts all the same.
printf '{"musicVolume": 4' >"$CONFIG/settings.json"
run_buddy "$(printf 'expect settings musicVolume=100 within 0.1\nquit\n')"
expect_status 0
grep -Eq '\[error\] settings: .*settings.json:1:[0-9]+: not valid JSON' "$DATA/buddy.log" || fail "no log line for the damaged settings"


# --- Without a mouse: Tab moves a focus over the shown buttons in reading order and Return
# presses the focused one.
DATA="$(mktemp -d -p "$WORK")"
rm -f "$CONFIG/settings.json"
run_buddy "$(cat <<'SCRIPT'
wait 1.5
key Space
expect dialogue name=intro_buttons line=0 within 30
idle within 30
expect button "name=Clear Food Button" state=shown within 3
wait 1
key Tab
expect focus "name=Quit Button" within 1
key Tab
expect focus "name=Feed Button" within 1
key Return
expect button "name=Feed Button" state=pressed within 1
wait 1
key Left
key Left
key Left
expect focus "name=More Games" within 1
key Tab
expect focus "name=Privacy Policy" within 1
key Return
expect host method=Policy within 1
quit
SCRIPT
)" --language en
expect_status 0
echo "keyboard focus: ok"
