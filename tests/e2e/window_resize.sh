#!/usr/bin/env bash
# Resizing the window while playing: the window event is traced, and the next frames show the
# picture in the format chosen for the new size. Scripts have no resize command: the window is
# resized through the host's screen-size message, as a phone's rotation would.
source "$(dirname "$0")/lib/common.bash"
CHECK="$(dirname "$0")/lib/png_blocks.py"

run_buddy "$(cat <<SCRIPT
wait 0.5
host "Pixel Perfect" SetScreenSize 1280x720
expect window width=1280 height=720 within 1
wait 0.2
screenshot $WORK/a.png
host "Pixel Perfect" SetScreenSize 800x600
expect window width=800 height=600 within 1
wait 0.2
screenshot $WORK/b.png
host "Pixel Perfect" SetScreenSize 1920x1080
wait 0.2
screenshot $WORK/c.png
quit
SCRIPT
)"
expect_status 0
expect_trace '"event":"window","width":1280,"height":720'
expect_trace '"event":"window","width":800,"height":600'
expect_trace '"event":"window","width":1920,"height":1080'
expect_no_trace '"event":"error"'
python3 "$CHECK" "$WORK/a.png" 1280 720 3 426 240 || fail "after resizing to 1280x720"
python3 "$CHECK" "$WORK/b.png" 800 600 1 800 280 || fail "after resizing to 800x600"
python3 "$CHECK" "$WORK/c.png" 1920 1080 4 480 270 || fail "after resizing to 1920x1080"

# A size that is no size is refused with a logged error, and the window stays.
run_buddy $'host "Pixel Perfect" SetScreenSize wide\nwait 0.2\nquit'
expect_status 0
expect_no_trace '"event":"window"'
expect_trace '"event":"error".*SetScreenSize'
echo "window resize: ok"
