#!/usr/bin/env bash
# The quit button dodges three presses and gives in at the fourth: it jumps to its marker, comes
# back, shrinks the window until the pointer is over it again (then the window comes back at
# 900x480), and only then quits.
source "$(dirname "$0")/lib/common.bash"

DATA="$(mktemp -d -p "$WORK")"
run_buddy "$(cat <<'SCRIPT'
wait 1.5
click "Quit Button"
expect dialogue name=quit_dodge line=0 within 1
wait 0.5
click "Quit Button"
expect dialogue name=quit_back line=0 within 1
wait 0.5
click "Quit Button"
expect window width=300 height=160 within 1
expect dialogue name=quit_shrink line=0 within 1
leave-window
wait 1
enter-window
wait 1
pointer 150 80
expect window width=900 height=480 within 1
expect dialogue name=quit_restore line=0 within 1
wait 0.5
click "Quit Button"
wait 5
SCRIPT
)"
expect_status 0
expect_no_trace '"event":"error"'

check_trace <<'PY' || fail "the four presses"
presses = [l for l in events if l["event"] == "button" and l["name"] == "Quit Button" and l["state"] == "pressed"]
windows = [(l["width"], l["height"], l["time"]) for l in events if l["event"] == "window"]
quits = [l for l in events if l["event"] == "quit"]
said = {l["name"]: l["time"] for l in events if l["event"] == "dialogue"}
assert len(presses) == 4, presses
assert [w[:2] for w in windows] == [(300, 160), (900, 480)], windows
# the shrink comes with the third press, its remark 0.1 s later; the restore only once the
# pointer is back inside the small window (at about 2 s after the leave)
assert abs(windows[0][2] - presses[2]["time"]) < 0.05, (windows, presses[2])
assert said["quit_shrink"] >= windows[0][2] + 0.1 - 1e-6, said
assert windows[1][2] >= windows[0][2] + 2, windows
assert said["quit_restore"] >= windows[1][2] - 1e-6, said
# the fourth press quits at once, long before the script's end
assert len(quits) == 1 and quits[0]["time"] - presses[3]["time"] < 0.1, (quits, presses[3])
PY
echo "quit: ok"
