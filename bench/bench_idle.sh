#!/usr/bin/env bash
# Idle-window CPU under Xvfb (Mesa's software GL, as a player without a GPU driver has): the game
# at the intro, untouched, against a bare SDL program that clears and presents at 60 fps
# (bench/floor/bare_present.cpp), at 960x540 and 1920x1080, in one run. Each runs twice: as it
# chooses (the game draws into the window itself where OpenGL is software; the bare program takes
# SDL's accelerated renderer, which is that software OpenGL) and, marked "gl" and "fb", the other
# way (the game with SDL_RENDER_DRIVER=opengl; the bare program with SDL's software renderer
# into the window's own framebuffer). For each it prints the share of one core over a 20 s window
# after 4 s of start-up, the X server's share over the same window (it copies what is presented
# to the screen), the resident memory at the end, and the frames a second (the game's from its
# trace: over the whole run / after start-up). Then the same for the Battle scene, which fights on
# by itself and changes every frame. Then, at 960x540, the start to the first frame shown (the
# game's log line "the first picture is shown" against the framebuffer floor's first present;
# medians of three, the game's OpenGL answer remembered from the runs before, and one start with
# it forgotten), and the game's share of a core with the pause menu open (Escape through
# xdotool). Then the game's pacing once more at each size with
# BUSY processes spinning alongside (default: one per core; BUSY=0 leaves it out). PIN=CPUS runs
# the game and the bare program on those processors only (taskset), for a quieter measure on a
# shared machine.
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
    local t0 t1 x0 x1
    t0=$(ticks "$pid")
    x0=$(ticks "$XPID")
    sleep "$SPAN"
    t1=$(ticks "$pid")
    x1=$(ticks "$XPID")
    cpu=$(awk "BEGIN { printf \"%.1f\", 100 * ($t1 - $t0) / $hz / $SPAN }")
    xcpu=$(awk "BEGIN { printf \"%.1f\", 100 * ($x1 - $x0) / $hz / $SPAN }")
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

run_game() { # SIZE SCENE [ENV...]: the game untouched for WARM + SPAN + 1 seconds, in the background
    rm -rf "$WORK/data"
    local size=$1 scene=$2
    shift 2
    env "$@" "${PINNED[@]}" "$BUDDY" --window "$size" --scene "$scene" --data-dir "$WORK/data" --config-dir "$WORK/config" --seed 1 --max-seconds $((WARM + SPAN + 1)) \
        --trace "$WORK/trace" 2>"$WORK/stderr" &
    pid=$!
}
finish_game() {
    wait "$pid" || { cat "$WORK/stderr" >&2; echo "the game failed" >&2; exit 1; }
    fps=$(game_fps "$WORK/trace")
}

row() { printf '%-10s %-16s %7s%% %7s%% %10s %s\n' "$@"; }
printf '%-10s %-16s %8s %8s %10s %s\n' size program cpu X rss_kB fps
for size in 960x540 1920x1080; do
    w=${size%x*}
    h=${size#*x}
    run_game "$size" Main
    measure "$pid"
    finish_game
    row "$size" game "$cpu" "$xcpu" "$mem" "$fps"

    run_game "$size" Main SDL_RENDER_DRIVER=opengl
    measure "$pid"
    finish_game
    row "$size" "game, gl" "$cpu" "$xcpu" "$mem" "$fps"

    for floor in "bare SDL" "bare SDL, fb"; do
        settings=()
        [ "$floor" = "bare SDL" ] || settings=(SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0)
        env "${settings[@]}" "${PINNED[@]}" "$WORK/bare_present" "$w" "$h" $((WARM + SPAN)) >"$WORK/frames" 2>/dev/null &
        pid=$!
        measure "$pid"
        wait "$pid"
        fps=$(awk "BEGIN { printf \"%.2f\", $(cat "$WORK/frames") / ($WARM + $SPAN) }")
        row "$size" "$floor" "$cpu" "$xcpu" "$mem" "$fps"
    done

    # A window that changes every frame: the Battle scene fights on by itself.
    for way in "" SDL_RENDER_DRIVER=opengl; do
        run_game "$size" Battle $way
        measure "$pid"
        finish_game
        row "$size" "battle${way:+, gl}" "$cpu" "$xcpu" "$mem" "$fps"
    done
done

median() { python3 -c 'import sys, statistics; print("%.0f" % statistics.median(float(v) for v in sys.argv[1:]))' "$@"; }
# ms from START (seconds since 1970) to the first picture in the game's log STDERR
game_start_ms() {
    python3 - "$1" "$2" <<'PY'
import datetime, re, sys
start, path = float(sys.argv[1]), sys.argv[2]
for line in open(path, errors="replace"):
    m = re.match(r"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3}) \[info\] window: the first picture is shown", line)
    if m:
        shown = datetime.datetime.strptime(m.group(1), "%Y-%m-%d %H:%M:%S.%f").timestamp()
        print("%.0f" % ((shown - start) * 1000))
        break
else:
    print("nan")
PY
}
start_game_once() { # [ENV...]: one start of the game at 960x540; prints its ms to the first picture
    rm -rf "$WORK/data"
    local start
    start=$(date +%s.%N)
    env "$@" "${PINNED[@]}" "$BUDDY" --window 960x540 --scene Main --data-dir "$WORK/data" --config-dir "$WORK/config" --seed 1 \
        --max-seconds 0.5 2>"$WORK/stderr" || { cat "$WORK/stderr" >&2; echo "the game failed" >&2; exit 1; }
    game_start_ms "$start" "$WORK/stderr"
}
starts=()
for _ in 1 2 3; do starts+=("$(start_game_once)"); done
rm -f "$WORK/config/opengl-renderer"
asked=$(start_game_once)
floors=()
for _ in 1 2 3; do
    start=$(date +%s.%N)
    SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 "${PINNED[@]}" "$WORK/bare_present" 960 540 0.3 >/dev/null 2>"$WORK/first"
    floors+=("$(awk -v s="$start" 'NR == 1 { printf "%.0f", ($1 - s) * 1000 }' "$WORK/first")")
done
printf '%-10s %-16s %s ms (%s; OpenGL asked: %s ms)\n' 960x540 "start, game" "$(median "${starts[@]}")" "${starts[*]}" "$asked"
printf '%-10s %-16s %s ms (%s)\n' 960x540 "start, bare fb" "$(median "${floors[@]}")" "${floors[*]}"

# The pause menu open: game time stands still, so the run is ended by hand.
rm -rf "$WORK/data"
"${PINNED[@]}" "$BUDDY" --window 960x540 --scene Main --data-dir "$WORK/data" --config-dir "$WORK/config" --seed 1 2>"$WORK/stderr" &
pid=$!
win=$(timeout 20 xdotool search --sync --onlyvisible --name '^Buddy$' | head -1)
sleep 2
xdotool windowfocus --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
xdotool key Escape
measure "$pid"
kill "$pid"
wait "$pid" 2>/dev/null || true
row 960x540 "game, paused" "$cpu" "$xcpu" "$mem" "-"

[ "$BUSY" -gt 0 ] || exit 0
for size in 960x540 1920x1080; do
    spinners=()
    for _ in $(seq "$BUSY"); do
        timeout $((WARM + SPAN + 5)) sh -c 'while :; do :; done' &
        spinners+=($!)
    done
    run_game "$size" Main
    finish_game
    kill "${spinners[@]}" 2>/dev/null || true
    wait "${spinners[@]}" 2>/dev/null || true
    printf '%-10s %-16s %8s %8s %10s %s\n' "$size" "game, $BUSY busy" "" "" "" "$fps"
done
