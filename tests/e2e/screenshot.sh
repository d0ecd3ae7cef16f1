#!/usr/bin/env bash
# What the player sees: the room drawn at low resolution and shown enlarged by a whole number,
# centred, with black bars where it does not fill the window.
source "$(dirname "$0")/lib/common.bash"
CHECK="$(dirname "$0")/lib/png_blocks.py"

run_buddy $'wait 1\nscreenshot '"$WORK/shot.png"$'\nquit'
expect_status 0
expect_no_trace '"event":"error"'
python3 "$CHECK" "$WORK/shot.png" 960 540 2 480 270 || fail "the 960x540 screenshot"

# Other first window sizes: the scale and the picture's height are chosen again.
for size in "1280 720 3 426 240" "800 600 1 800 280" "1600 900 3 532 280" "321 181 1 320 240"; do
    read -r w h scale pw ph <<<"$size"
    run_buddy $'wait 0.5\nscreenshot '"$WORK/shot.png"$'\nquit' --window "${w}x${h}"
    expect_status 0
    python3 "$CHECK" "$WORK/shot.png" "$w" "$h" "$scale" "$pw" "$ph" || fail "the ${w}x${h} screenshot"
done
echo "screenshot: ok"
