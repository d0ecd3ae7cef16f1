#!/usr/bin/env bash
# A whole life, headless at --fixed-dt 0.25 (691,200 frames): the long-term sequence from the first
# frame, the pointer moving in hour 1 and hour 24, then after 48 hours until the buddy has died.
# Prints the wall time and the resident memory after the first game hour, before the last words
# (the game ends and tears down just after them) and at its peak over the run.
# usage: bench/bench_life.sh [build/buddy]
set -euo pipefail
SRC="$(cd "$(dirname "$0")/.." && pwd)"
BUDDY="${1:-$SRC/build/buddy}"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
python3 "$SRC/tests/e2e/lib/story_scene.py" "$SRC/content" "$WORK/content" "Long Term Sequence" -Intro
cat >"$WORK/life.script" <<'SCRIPT'
wait 3601
pointer 300 300
expect dialogue name=longterm_0_oars within 10
idle within 30
pointer 310 300
expect dialogue name=longterm_1_hour within 10
wait 82800
pointer 320 300
expect dialogue name=longterm_5_day within 10
wait 86400
pointer 340 300
expect dialogue name=longterm_final line=2 within 60
idle within 60
wait 2
quit
SCRIPT
TRACE="$WORK/trace.jsonl"
: >"$TRACE"
start=$(date +%s.%N)
"$BUDDY" --headless --fixed-dt 0.25 --data-dir "$WORK/data" --content "$WORK/content" --seed 1 \
    --script "$WORK/life.script" --trace "$TRACE" 2>"$WORK/stderr" &
pid=$!
status() { awk -v key="$1:" '$1 == key { print $2 }' "/proc/$pid/status" 2>/dev/null || echo 0; }
hour_rss=""
peak=0
last_rss=0
while kill -0 "$pid" 2>/dev/null; do
    now=$(status VmRSS)
    high=$(status VmHWM)
    [ "${high:-0}" -gt "$peak" ] && peak=$high
    if [ -z "$hour_rss" ] && grep -q '"name":"longterm_1_hour"' "$TRACE"; then hour_rss=$now; fi
    # the last reading before the last words: after them the game ends and tears down
    grep -q '"name":"longterm_final","line":2' "$TRACE" || last_rss=$now
    sleep 0.05
done
wait "$pid" || { cat "$WORK/stderr" >&2; echo "the run failed" >&2; exit 1; }
end=$(date +%s.%N)
echo "wall time: $(awk "BEGIN { print $end - $start }") s"
echo "resident after hour 1: ${hour_rss:-?} kB"
echo "resident before the last words: $last_rss kB"
echo "peak resident: $peak kB"
