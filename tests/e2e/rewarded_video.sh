#!/usr/bin/env bash
# A rewarded placement on the desktop host: the request is traced, the video overlay plays for
# five seconds of real time with its countdown, then the host sends "Video_CallBack" to the
# object "ADManager", which takes it.
source "$(dirname "$0")/lib/common.bash"

reward_content

run_buddy "$(cat <<SCRIPT
expect host method=RebornVideo args=\[\] within 0.1
expect video placement=RebornVideo state=playing within 0
wait 2.6
screenshot $WORK/video.png
expect video placement=RebornVideo state=finished within 3
wait 0.2
quit
SCRIPT
)" --content "$WORK/content" --scene Reward
expect_status 0
expect_no_trace '"event":"error"'
expect_no_trace 'dropped'
[ "$(grep -c '"event":"video"' "$TRACE")" -eq 2 ] || { cat "$TRACE" >&2; fail "one video, played once"; }

asked="$(grep -m1 '"method":"RebornVideo"' "$TRACE" | sed -E 's/.*"time":([0-9.]+).*/\1/')"
done_at="$(grep -m1 '"state":"finished"' "$TRACE" | sed -E 's/.*"time":([0-9.]+).*/\1/')"
awk -v a="$asked" -v d="$done_at" 'BEGIN { s = d - a; exit !(s >= 4.95 && s <= 5.1) }' ||
    fail "the video played from $asked to $done_at, not about 5 s"

# The scene draws nothing of its own (it has no camera): what shows is the overlay, its screen
# (light sky) filling the middle of the window.
python3 - "$WORK/video.png" "$(dirname "$0")/lib" <<'PY' || fail "no video overlay in the screenshot"
import sys
sys.path.insert(0, sys.argv[2])
from png_blocks import read_png
w, h, rows = read_png(sys.argv[1])
px = [rows[y][x] for x in range(w // 2 - 100, w // 2 + 100, 10) for y in range(h // 2 - 50, h // 2 + 50, 10)]
sky = sum(1 for r, g, b in px if b > 200 and b >= r)
sys.exit(0 if sky > len(px) // 3 else 1)
PY
echo "rewarded video: ok"
