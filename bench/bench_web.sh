#!/usr/bin/env bash
# The web page against the desktop build on this machine, in one run: the first load's bytes on
# the wire and time to the first frame as ./play --web serves it (bench_web_load.mjs), the time to
# the first frame in headless chromium, and the cost of a frame
# of the Main scene (the room at rest, drawn at 960x540) in the browser against the desktop
# window's (under Xvfb), as processor time a frame; the ratio is what counts; and the memory of
# all the browser's processes with the game against a blank tab, and with the pause menu open.
# Usage: bench/bench_web.sh [SECONDS]   (build the page first: scripts/test-web.sh or ./play --web)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
page="$root/build-web/page"
seconds="${1:-12}"
[ -f "$page/buddy.wasm" ] || { echo "bench_web: no page in $page: build it first" >&2; exit 1; }
[ -x "$root/build/buddy" ] || { echo "bench_web: no desktop build in $root/build" >&2; exit 1; }

# The first load as ./play --web serves it, unthrottled and under the network presets.
node "$root/bench/bench_web_load.mjs" --text
work="$(mktemp -d)"
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1
# The desktop runs twice, for SECONDS/2 and SECONDS; the difference of the two runs' processor
# time over the difference of their frames is the cost of a frame at rest, start-up and loading
# left out; beside the game's own, the game's with the X server's share. The browser's is every
# process of it (page, compositor, GPU process) after two seconds of warming up.
DISPLAY="$display" python3 - "$root" "$work" "$seconds" "$xvfb" <<'PY'
import json, os, resource, subprocess, sys
root, work, seconds, xvfb = sys.argv[1], sys.argv[2], float(sys.argv[3]), sys.argv[4]
tick = os.sysconf("SC_CLK_TCK")

def xserver_cpu():
    fields = open(f"/proc/{xvfb}/stat").read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / tick

def run(command):
    before, x_before = resource.getrusage(resource.RUSAGE_CHILDREN), xserver_cpu()
    out = subprocess.run(command, check=True, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True).stdout
    after, x_after = resource.getrusage(resource.RUSAGE_CHILDREN), xserver_cpu()
    cpu = (after.ru_utime + after.ru_stime) - (before.ru_utime + before.ru_stime)
    return cpu, x_after - x_before, out

def desktop(s, n):
    trace = f"{work}/trace{n}"
    cpu, x, _ = run([root + "/build/buddy", "--max-seconds", str(s), "--data-dir", f"{work}/data{n}", "--config-dir", f"{work}/config{n}",
                     "--trace", trace])
    return cpu, x, json.loads(open(trace).read().strip().split("\n")[-1])["frame"]


d1, d2 = desktop(seconds / 2, 1), desktop(seconds, 2)
inside = json.loads(subprocess.run(["node", root + "/bench/bench_web.mjs", str(seconds)], check=True,
                                   stdout=subprocess.PIPE, text=True).stdout)
desktop_ms = (d2[0] - d1[0]) * 1000 / (d2[2] - d1[2])
desktop_x_ms = (d2[0] + d2[1] - d1[0] - d1[1]) * 1000 / (d2[2] - d1[2])
web_ms = inside["cpuMs"]
print(f"time to first frame in headless chromium: {inside['firstFrameMs']:.0f} ms")
print(f"Main frame, the page's own work inside a frame: {inside['frameMs']:.2f} ms ({inside['frames']} frames)")
print(f"Main frame, processor time: browser {web_ms:.2f} ms (all its processes), desktop {desktop_ms:.2f} ms "
      f"(the game), {desktop_x_ms:.2f} ms (the game and the X server)")
print(f"ratio: {web_ms / desktop_ms:.2f}x the game alone, {web_ms / desktop_x_ms:.2f}x with the X server")
game, blank = inside["memory"], inside["blank"]
print(f"browser memory with the game: RSS {game['rssMb']:.1f} MB, PSS {game['pssMb']:.1f} MB; a blank tab: RSS "
      f"{blank['rssMb']:.1f} MB, PSS {blank['pssMb']:.1f} MB; the game's: RSS {game['rssMb'] - blank['rssMb']:.1f} MB, "
      f"PSS {game['pssMb'] - blank['pssMb']:.1f} MB (its wasm heap {inside['wasmHeapMb']:.0f} MB)")
print(f"  PSS by process, with the game / blank: {game['pssByType']} / {blank['pssByType']}")
paused = inside["paused"]
print(f"the pause menu open: browser {paused['cpuPercent']:.1f} % of a core (all its processes), {paused['fps']:.1f} frames a second; "
      f"a blank tab {blank['cpuPercent']:.1f} %")
PY
