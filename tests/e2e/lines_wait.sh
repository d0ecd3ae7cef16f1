#!/usr/bin/env bash
# Lines that wait: with the setting on, no line goes on by itself, however long the player takes
# (twenty seconds here after each); a press lets the next come, and the intro plays through to
# its buttons on presses alone, in both languages. The setting is in the trace's settings line.
source "$(dirname "$0")/lib/common.bash"
mkdir -p "$XDG_CONFIG_HOME/buddy"
echo '{"linesWait": true}' >"$XDG_CONFIG_HOME/buddy/settings.json"
# The greeting's three lines and the buttons' three: six lines, six presses.
presses=$(printf 'expect dialogue_wait within 30\nwait 20\nkey Space\n%.0s' 1 2 3 4 5 6)
for language in en zh; do
    DATA="$WORK/data-$language"
    run_buddy "wait 3
key Space
expect dialogue name=intro_hello line=0 within 1
$presses
expect button \"name=Clear Food Button\" state=shown within 10" --language "$language"
    expect_status 0
    expect_trace '"event":"settings".*"linesWait":true'
    check_trace <<'PY'
lines = [e for e in events if e["event"] == "dialogue"]
waits = [e for e in events if e["event"] == "dialogue_wait"]
assert [(l["name"], l["line"]) for l in lines] == [("intro_hello", i) for i in range(3)] + [("intro_buttons", i) for i in range(3)], lines
assert len(waits) == 6, waits
# Each line after the first came only once the one before had waited twenty seconds for its press.
for wait, line in zip(waits, lines[1:]):
    assert line["time"] - wait["time"] >= 20, (wait, line)
PY
done
