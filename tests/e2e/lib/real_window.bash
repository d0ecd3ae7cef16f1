# Sourced after common.bash by the tests that play in a real window: a virtual X screen of the
# test's own (Xvfb picks a free display number), a window manager on it when asked, the game in a
# window there, and real pointer and keyboard events through xdotool. Everything started here
# ends with the test.
REAL_PIDS=()
stop_real_window() {
    local pid
    for pid in "${REAL_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${REAL_PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
}
trap 'stop_real_window; rm -rf "$WORK"' EXIT

# start_display [wm]: a 1920x1080 screen, and with "wm" openbox on it, where Ctrl+Alt+M maximises
# the active window.
start_display() {
    local tool
    for tool in Xvfb xdotool xprop openbox; do
        command -v "$tool" >/dev/null || fail "$tool is missing (scripts/setup.sh installs it)"
    done
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$WORK/display" 2>"$WORK/xvfb.log" &
    REAL_PIDS+=($!)
    local i
    for i in $(seq 200); do [ -s "$WORK/display" ] && break; sleep 0.05; done
    [ -s "$WORK/display" ] || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
    DISPLAY=":$(tr -d '\n' <"$WORK/display")"
    export DISPLAY
    [ "${1:-}" = wm ] || return 0
    cat >"$WORK/rc.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <keyboard>
    <keybind key="C-A-m"><action name="ToggleMaximize"/></keybind>
  </keyboard>
</openbox_config>
XML
    openbox --config-file "$WORK/rc.xml" --sm-disable >"$WORK/wm.log" 2>&1 &
    REAL_PIDS+=($!)
    for i in $(seq 200); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.05
    done
    fail "openbox did not start: $(cat "$WORK/wm.log")"
}

# start_game SCRIPT_TEXT [extra args...]: the game in a window with a script and its trace, in
# the background (no sound device); sets GAME_PID and WIN, the window's id, once it is shown.
start_game() {
    local script="$WORK/script.txt"
    printf '%s\n' "$1" >"$script"
    shift
    TRACE="$WORK/trace.jsonl"
    STDERR="$WORK/stderr.txt"
    ALSOFT_DRIVERS=null "$BUDDY" --data-dir "$DATA" --content "$SRC/content" --seed 1 --script "$script" \
        --trace "$TRACE" "$@" 2>"$STDERR" </dev/null &
    GAME_PID=$!
    REAL_PIDS+=("$GAME_PID")
    WIN=$(timeout 20 xdotool search --sync --onlyvisible --name '^Buddy$' | head -1) || true
    [ -n "$WIN" ] || { cat "$STDERR" >&2; fail "the game's window did not show"; }
    # Keys go to the focused window as a keyboard's do (events sent to a window are marked as
    # sent and ignored by many programs).
    xdotool windowfocus --sync "$WIN" 2>/dev/null || xdotool windowfocus "$WIN"
}

# wait_game: waits for the game to end; sets STATUS.
wait_game() {
    set +e
    wait "$GAME_PID"
    STATUS=$?
    set -e
}

# wait_trace REGEX [SECONDS]: waits until a trace line matches (default 20 s of real time).
wait_trace() {
    local deadline=$((SECONDS + ${2:-20}))
    until grep -Eq "$1" "$TRACE" 2>/dev/null; do
        [ "$SECONDS" -lt "$deadline" ] || { cat "$TRACE" >&2; fail "no trace line matches $1"; }
        sleep 0.05
    done
}
