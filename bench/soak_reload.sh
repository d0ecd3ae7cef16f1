#!/usr/bin/env bash
# Soak: reloads the main scene RELOADS times (default 10,000) in one headless run and follows the
# process's resident memory. The buddy is dead, so Q asks for the rebirth video and reloads the
# scene; the desktop host's video is set to its longest (600 s) and the frames are short
# (1 ms), so the video outlasts the run, the buddy stays dead and every Q reloads again. Passes when the RSS at the end is within 2 % of the RSS after 100
# reloads.
#
# usage: bench/soak_reload.sh [BUDDY] [RELOADS]
set -euo pipefail
SRC="$(cd "$(dirname "$0")/.." && pwd)"
BUDDY="${1:-$SRC/build/buddy}"
RELOADS="${2:-10000}"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
DATA="$WORK/data"
mkdir -p "$DATA"
: >"$DATA/RuntimeInitialize.txt"
echo '{ "videoSeconds": 600 }' >"$DATA/host.json"
{
    echo 'expect startup buddy=dead within 1'
    for _ in $(seq "$RELOADS"); do
        printf 'key Q\nexpect startup buddy=dead within 1\n'
    done
    echo 'quit'
} >"$WORK/script.txt"

"$BUDDY" --headless --fixed-dt 0.001 --data-dir "$DATA" --content "$SRC/content" --seed 1 --script "$WORK/script.txt" \
    --trace "$WORK/trace.jsonl" 2>"$WORK/stderr.txt" </dev/null &
pid=$!
# One sample every 50 ms: reloads so far (start-up choices after the first) and VmRSS in kB.
while kill -0 "$pid" 2>/dev/null; do
    rss="$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)"
    [ -n "$rss" ] && echo "$(( $(grep -c '"event":"startup"' "$WORK/trace.jsonl" 2>/dev/null || true) - 1 )) $rss"
    sleep 0.05
done >"$WORK/samples.txt"
set +e
wait "$pid"
status=$?
set -e
[ "$status" -eq 0 ] || { tail -5 "$WORK/stderr.txt" >&2; echo "soak: the run failed (exit $status)" >&2; exit 1; }
python3 - "$WORK/samples.txt" "$RELOADS" <<'PY'
import sys
samples = [tuple(map(int, l.split())) for l in open(sys.argv[1]) if len(l.split()) == 2]
reloads = int(sys.argv[2])
early = next(((n, r) for n, r in samples if n >= 100), None)
late = [s for s in samples if s[0] >= reloads * 0.99]
if early is None or not late:
    sys.exit("soak: too few samples (run shorter than the sampling)")
end = late[-1]
growth = (end[1] - early[1]) / early[1] * 100
print(f"soak: {end[0]} reloads; RSS {early[1]} kB after {early[0]}, {end[1]} kB after {end[0]}"
      f" ({growth:+.2f} %); peak {max(r for _, r in samples)} kB")
sys.exit(0 if abs(growth) <= 2 else 1)
PY
