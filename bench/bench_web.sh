#!/usr/bin/env bash
# The web page against the desktop build on this machine, in one run: the first load's size
# compressed with gzip, the time to the first frame in headless chromium, and the cost of a frame
# of the Main scene (the room at rest, drawn at 960x540) in the browser against the desktop
# window's (under Xvfb): processor time a frame for the desktop, the page's time inside a frame for
# the browser; the ratio is what counts.
# Usage: bench/bench_web.sh [SECONDS]   (build the page first: scripts/test-web.sh or ./play --web)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
page="$root/build-web/page"
seconds="${1:-12}"
[ -f "$page/buddy.wasm" ] || { echo "bench_web: no page in $page: build it first" >&2; exit 1; }
[ -x "$root/build/buddy" ] || { echo "bench_web: no desktop build in $root/build" >&2; exit 1; }

total=0
for f in index.html buddy.js buddy.wasm buddy.data; do
  n=$(gzip -9c "$page/$f" | wc -c)
  total=$((total + n))
  printf '  %-11s %9d bytes gzip\n' "$f" "$n"
done
awk -v t="$total" 'BEGIN { printf "first load: %d bytes gzip (%.2f MB)\n", t, t / 1e6 }'

work="$(mktemp -d)"
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1
desktop_ms="$(DISPLAY="$display" python3 - "$root/build/buddy" "$work" "$seconds" <<'PY'
import json, resource, subprocess, sys
buddy, work, seconds = sys.argv[1], sys.argv[2], float(sys.argv[3])
subprocess.run([buddy, "--max-seconds", str(seconds), "--data-dir", work + "/data", "--trace", work + "/trace"],
               check=True, stderr=subprocess.DEVNULL)
usage = resource.getrusage(resource.RUSAGE_CHILDREN)
frames = json.loads(open(work + "/trace").read().strip().split("\n")[-1])["frame"]
print((usage.ru_utime + usage.ru_stime) * 1000 / frames)
PY
)"
web="$(node "$root/bench/bench_web.mjs" "$seconds")"
python3 - "$desktop_ms" "$web" <<'PY'
import json, sys
desktop, web = float(sys.argv[1]), json.loads(sys.argv[2])
print(f"time to first frame in headless chromium: {web['firstFrameMs']:.0f} ms")
print(f"Main frame: browser {web['frameMs']:.2f} ms ({web['frames']} frames), desktop {desktop:.2f} ms: "
      f"{web['frameMs'] / desktop:.2f}x")
PY
