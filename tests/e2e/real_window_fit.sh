#!/usr/bin/env bash
# The window on a 1920x1080 screen under a window manager (Xvfb, openbox, xdotool): a remembered
# size larger than the screen opens within it, whole and in reach; one the window system cannot
# take starts all the same and is not kept; a maximised window is remembered as maximised, with
# the size it goes back to; after the quit evasion from fullscreen the Display setting says
# "window", as the window is.
source "$(dirname "$0")/lib/common.bash"
source "$(dirname "$0")/lib/real_window.bash"
start_display wm
SETTINGS="$WORK/config/buddy/settings.json"
remember() { mkdir -p "$(dirname "$SETTINGS")"; printf '%s\n' "$1" >"$SETTINGS"; }
setting() { python3 -c 'import json, sys; print(json.load(open(sys.argv[1])).get(sys.argv[2]))' "$SETTINGS" "$1"; }
# inside: the window with its frame lies on the screen (xwininfo's position is the client's,
# _NET_FRAME_EXTENTS the frame's left, right, top and bottom).
inside() {
    local info extents
    info=$(xwininfo -id "$WIN")
    extents=$(xprop -id "$WIN" _NET_FRAME_EXTENTS)
    python3 - "$info" "$extents" <<'PY' || fail "the window is not on the screen: $info $extents"
import re, sys
def field(name):
    return int(re.search(name + r":\s+(-?\d+)", sys.argv[1]).group(1))
x, y, w, h = field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"), field("Height")
left, right, top, bottom = map(int, re.findall(r"\d+", sys.argv[2].split("=")[-1]))
assert x - left >= 0 and y - top >= 0 and x + w + right <= 1920 and y + h + bottom <= 1080, (x, y, w, h, left, right, top, bottom)
PY
}

for size in "3840 2160" "20000 600"; do
    set -- $size
    rm -rf "$DATA"
    remember "{\"windowWidth\": $1, \"windowHeight\": $2}"
    start_game "wait 1.5
quit"
    sleep 0.5
    inside
    wait_game
    expect_status 0
    [ "$(setting windowWidth)" -le 1920 ] && [ "$(setting windowHeight)" -le 1080 ] ||
        fail "$1x$2 is kept: $(cat "$SETTINGS")"
done

# Maximised: remembered as a state, with the window's own size beside it.
rm -rf "$DATA"
remember '{"windowWidth": 960, "windowHeight": 540}'
start_game "expect window within 20
wait 1
quit"
wait_trace '"event":"startup"'
# The window manager's key, again if a first one came before the window had the focus.
for _ in 1 2 3 4 5; do
    xdotool windowactivate --sync "$WIN" 2>/dev/null || true
    xdotool key ctrl+alt+m
    for _ in $(seq 40); do grep -q '"event":"window"' "$TRACE" && break 2; sleep 0.05; done
done
wait_game
expect_status 0
[ "$(setting windowMaximised)" = True ] && [ "$(setting windowWidth)x$(setting windowHeight)" = 960x540 ] ||
    fail "the maximised window is not remembered as such: $(cat "$SETTINGS")"
start_game "wait 1.5
quit"
sleep 0.5
xprop -id "$WIN" _NET_WM_STATE | grep -q MAXIMIZED_VERT || fail "the next start is not maximised"
wait_game
expect_status 0

# The quit evasion from fullscreen ends in a window of 900x480: the setting says so too.
rm -rf "$DATA"
remember '{"fullscreen": true}'
start_game "wait 1
click \"Quit Button\"
wait 1.5
click \"Quit Button\"
wait 1.5
click \"Quit Button\"
expect window width=300 height=160 within 20
expect window width=900 height=480 within 20
wait 0.5
quit" --language en
wait_trace '"width":300,"height":160'
sleep 0.5
xdotool mousemove --window "$WIN" 150 80
wait_game
expect_status 0
[ "$(setting fullscreen)" = False ] || fail "settings.json still says fullscreen: $(cat "$SETTINGS")"
expect_trace '"event":"settings".*"fullscreen":false'
start_game "wait 1.5
quit"
sleep 0.5
xprop -id "$WIN" _NET_WM_STATE | grep -q FULLSCREEN && fail "the next start is fullscreen again"
wait_game
expect_status 0
expect_no_trace '"event":"error"'
echo "real window fit: ok"
