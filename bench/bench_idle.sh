#!/usr/bin/env bash
# Idle-window CPU under Xvfb (Mesa's software GL, as a player without a GPU driver has): the game
# at the intro, untouched, against a bare SDL program that clears and presents at 60 fps
# (bench/floor/bare_present.cpp), at 960x540 and 1920x1080, in one run. For each it prints the
# share of one core over a 20 s window after 4 s of start-up, the resident memory at the end,
# and the frames a second (the game's from its trace: over the whole run / after start-up). Then the game's pacing once more at each size with BUSY processes spinning alongside
# (default: one per core; BUSY=0 leaves it out). PIN=CPUS runs the game and the bare program on
# those processors only (taskset), for a quieter measure on a shared machine.
# usage: [BUSY=N] [PIN=CPUS] bench/bench_idle.sh [build/buddy]
set -euo pipefail
SRC="$(cd "$(dirname "$0")/.." && pwd)"
BUDDY="${1:-$SRC/build/buddy}"
WORK="$(mktemp -d)"
XPID=""
trap '[ -n "$XPID" ] && kill "$XPID" 2>/dev/null; rm -rf "$WORK"' EXIT
WARM=4
SPAN=20
BUSY=${BUSY:-$(nproc)}
PINNED=()
[ -n "${PIN:-}" ] && PINNED=(taskset -c "$PIN")

c++ -O2 -std=c++20 "$SRC/bench/floor/bare_present.cpp" -o "$WORK/bare_present" $(pkg-config --cflags --libs sdl2)

display=99
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 2048x1200x24 -nolisten tcp >/dev/null 2>&1 &
XPID=$!
export DISPLAY=":$display"
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done

ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
rss() { awk '/VmRSS/ { print $2 }' "/proc/$1/status"; }
hz=$(getconf CLK_TCK)

# measure PID: CPU share of one core over SPAN seconds after WARM seconds
measure() {
    local pid=$1
    sleep "$WARM"
    local t0 t1
    t0=$(ticks "$pid")
    sleep "$SPAN"
    t1=$(ticks "$pid")
    cpu=$(awk "BEGIN { printf \"%.1f\", 100 * ($t1 - $t0) / $hz / $SPAN }")
    mem=$(rss "$pid")
}

# frames a second of the game from its trace, over the whole run (frame 1 starts at time 0, the
# scene's load being frame 0; the time is the game's, the sum of its frames' real spans), then
# from the first-key hint at about 5 s to the end: the running window without its start-up,
# whose first frame (uploads, glyphs) can take several periods on a busy machine
game_fps() {
    python3 - "$1" <<'PY'
import json, sys
lines = [json.loads(l) for l in open(sys.argv[1]) if l.strip()]
last = lines[-1]
hint = next((l for l in lines if l["event"] == "hint"), None)
steady = "%.2f" % ((last["frame"] - hint["frame"]) / (last["time"] - hint["time"])) if hint else "-"
print("%.2f/%s" % ((last["frame"] - 1) / last["time"], steady))
PY
}

run_game() { # SIZE: the game untouched at the intro for WARM + SPAN + 1 seconds, in the background
    rm -rf "$WORK/data"
    "${PINNED[@]}" "$BUDDY" --window "$1" --data-dir "$WORK/data" --config-dir "$WORK/config" --seed 1 --max-seconds $((WARM + SPAN + 1)) \
        --trace "$WORK/trace" 2>"$WORK/stderr" &
    pid=$!
}
finish_game() {
    wait "$pid" || { cat "$WORK/stderr" >&2; echo "the game failed" >&2; exit 1; }
    fps=$(game_fps "$WORK/trace")
}

printf '%-10s %-16s %8s %10s %s\n' size program cpu rss_kB fps
for size in 960x540 1920x1080; do
    w=${size%x*}
    h=${size#*x}
    run_game "$size"
    measure "$pid"
    finish_game
    printf '%-10s %-16s %7s%% %10s %s\n' "$size" game "$cpu" "$mem" "$fps"

    "${PINNED[@]}" "$WORK/bare_present" "$w" "$h" $((WARM + SPAN)) >"$WORK/frames" &
    pid=$!
    measure "$pid"
    wait "$pid"
    fps=$(awk "BEGIN { printf \"%.2f\", $(cat "$WORK/frames") / ($WARM + $SPAN) }")
    printf '%-10s %-16s %7s%% %10s %s\n' "$size" "bare SDL" "$cpu" "$mem" "$fps"
done

[ "$BUSY" -gt 0 ] || exit 0
for size in 960x540 1920x1080; do
    spinners=()
    for _ in $(seq "$BUSY"); do
        timeout $((WARM + SPAN + 5)) sh -c 'while :; do :; done' &
        spinners+=($!)
    done
    run_game "$size"
    finish_game
    kill "${spinners[@]}" 2>/dev/null || true
    wait "${spinners[@]}" 2>/dev/null || true
    printf '%-10s %-16s %8s %10s %s\n' "$size" "game, $BUSY busy" "" "" "$fps"
done
