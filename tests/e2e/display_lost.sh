#!/usr/bin/env bash
# A display that goes away under the game ends it with a log line and status 1, never a crash in
# the teardown: the window destroyed by another program (at rest and during the video), the X
# server ended. Without any display at all, a windowed start says so and ends with status 1.
source "$(dirname "$0")/lib/common.bash"
source "$(dirname "$0")/lib/real_window.bash"

# destroy_window ID: another program destroys the game's window.
destroy_window() {
    python3 - "$1" <<'PY'
import ctypes, sys
x = ctypes.CDLL("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XDestroyWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x.XCloseDisplay.argtypes = [ctypes.c_void_p]
d = x.XOpenDisplay(None)
assert d, "no display"
x.XDestroyWindow(d, int(sys.argv[1]))
x.XSync(d, 0)
x.XCloseDisplay(d)
PY
}

expect_ended_cleanly() {
    wait_game
    [ "$STATUS" -eq 1 ] || { cat "$STDERR" >&2; fail "$1: exit status $STATUS, expected 1"; }
    grep -q "\[error\] window: $2.*; the game ends" "$STDERR" || { cat "$STDERR" >&2; fail "$1: no line says why"; }
    if grep -Eiq "corruption|double free|malloc|AddressSanitizer|fatal signal" "$STDERR"; then
        cat "$STDERR" >&2
        fail "$1: the process did not end cleanly"
    fi
}

start_display
start_game $'wait 60'
wait_trace '"event":"startup"'
destroy_window "$WIN"
expect_ended_cleanly "window destroyed" "the display refused a request"

# During the video: the dead buddy's Q starts it.
: >"$DATA/RuntimeInitialize.txt"
start_game $'wait 1\nkey Q\nwait 60'
wait_trace '"event":"video","placement":"RebornVideo","state":"playing"'
destroy_window "$WIN"
expect_ended_cleanly "window destroyed during the video" "the display refused a request"

# The X server ends.
start_game $'wait 60'
wait_trace '"event":"startup"'
kill "${REAL_PIDS[0]}"
expect_ended_cleanly "display server ended" "the connection to the display was lost"

# No display at all.
printf 'wait 60\n' >"$WORK/long.txt"
set +e
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ALSOFT_DRIVERS=null timeout 30 "$BUDDY" --data-dir "$DATA" \
    --content "$SRC/content" --script "$WORK/long.txt" 2>"$STDERR" </dev/null
STATUS=$?
set -e
[ "$STATUS" -eq 1 ] || { cat "$STDERR" >&2; fail "no display: exit status $STATUS, expected 1"; }
grep -q "no display to open a window on.*--headless" "$STDERR" || { cat "$STDERR" >&2; fail "no display: no line says so"; }
echo "display lost: ok"
