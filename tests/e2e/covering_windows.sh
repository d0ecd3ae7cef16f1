#!/usr/bin/env bash
# What covers the picture takes the pointer for everything under it: a click on the code field of
# the code window open over a level-up picks no upgrade, and the screen blocker's curtain keeps
# the quit button from being pressed.
source "$(dirname "$0")/lib/common.bash"

run_buddy $'expect sound id=awww within 60
wait 0.5
click "Promo Code Button"
expect button name="Promo Code Button" state=pressed within 0.2
wait 0.3
click "Promo Code/Window/Field"
click "Promo Code/Window"
wait 0.5
key Escape
wait 0.3
click "Choice Button 0"
expect button name="Choice Button 0" state=pressed within 0.2' --scene Battle
expect_status 0
[ "$(grep -c '"state":"pressed"' "$TRACE")" -eq 2 ] || { grep pressed "$TRACE" >&2; fail "a click through the code window reached the level-up"; }

python3 "$SRC/tests/e2e/lib/story_scene.py" "$SRC/content" "$WORK/content" "Screen Blocker Sequence" -Intro
run_buddy $'wait 0.5
click "Quit Button"
wait 0.5
click "Screen Blocker/Hint"
wait 0.5' --content "$WORK/content"
expect_status 0
expect_no_trace '"state":"pressed"'
expect_no_trace '"event":"error"'
echo "covering windows: ok"
