#!/usr/bin/env bash
# Death by time: the clock keys move the clock 47 hours on (their first press also starts the
# intro, whose first dialogue writes the death marks), one more hour passes at 60 frames a second,
# and the buddy's long-term story reaches its end: the second day's remark at the first movement,
# the last words at the next, and nothing after them. The marks stay for the next start.
source "$(dirname "$0")/lib/common.bash"

python3 "$SRC/tests/e2e/lib/story_scene.py" "$SRC/content" "$WORK/content" "Long Term Sequence"
keys=""
for _ in $(seq 47); do keys+=$'key H\n'; done
script=$'key-down "Left Shift"\nkey-down "Left Ctrl"\n'"$keys"$'key-up "Left Ctrl"\nkey-up "Left Shift"\n'
# The last hour in frames of 1/60 s: a clock summed in single precision falls minutes short here.
script+=$'wait 3600\n'
script+=$'pointer 300 300\nexpect dialogue name=longterm_5_day line=0 within 1\nidle within 60\n'
script+=$'pointer 340 300\nexpect dialogue name=longterm_final line=0 within 1\n'
script+=$'expect dialogue name=longterm_final line=2 within 60\nidle within 60\nwait 2\n'
script+=$'pointer 200 200\nwait 1\npointer 100 250\nwait 5\nquit'
run_buddy "$script" --content "$WORK/content" --language en
expect_status 0
expect_trace '"name":"longterm_final","line":2'
# Every dialogue line of the run, in order: nothing before the second day, nothing after the end.
events=$(grep -o '"event":"dialogue","name":"[a-z0-9_]*"' "$TRACE" | sed 's/.*"name":"//; s/"$//' | uniq | tr '\n' ' ')
[ "$events" = "intro_hello intro_buttons longterm_5_day longterm_final " ] || fail "dialogue in order: $events"
# The last words start after 48 hours of game time (the trace's own clock).
t=$(grep -m1 '"name":"longterm_final","line":0' "$TRACE" | sed 's/.*"time":\([0-9.]*\).*/\1/')
awk -v t="$t" 'BEGIN { exit !(t >= 3600 && t < 3700) }' || fail "the last words at game time $t"
dead=$(stored_value Dead)
[ "$dead" = "1" ] || fail "the store holds Dead=$dead for the next start"
[ -e "$DATA/RuntimeInitialize.txt" ] && [ -e "$DATA/Player-prev (1).txt" ] || fail "the marker files are missing"
echo "death by time: ok"

# After the whole story, played as a player plays it: the clock keys move the clock 48 hours on,
# the next movements bring the second day's remark and the last words, then the buddy is dead
# (the promo window offers the holiday code, and the buddy no longer remarks on a new hat) and
# lies down. The next start shows the dead buddy.
source "$(dirname "$0")/lib/story_script.bash"
DATA="$WORK/data-story"
shots="$WORK/shots"
mkdir -p "$shots"
keys=""
for _ in $(seq 48); do keys+=$'key H\n'; done
run_buddy "$(story_script "$shots")
key-down \"Left Shift\"
key-down \"Left Ctrl\"
${keys}key-up \"Left Ctrl\"
key-up \"Left Shift\"
pointer 320 300
expect dialogue name=longterm_5_day line=0 within 1
idle within 60
pointer 360 300
expect dialogue name=longterm_final line=0 within 1
idle within 60
wait 3
screenshot $shots/dying.png
$(promo_enter crownpal)
expect sound id=promo_success within 1
wait 2
quit" --language en
expect_status 0
expect_no_trace '"event":"error"'
expect_trace '"event":"dialogue","name":"longterm_final","line":0'
expect_no_trace '"event":"dialogue","name":"hat_added"'
run_buddy "wait 1
screenshot $shots/dead.png" --language en
expect_status 0
expect_trace '"event":"startup","buddy":"dead"'
for shot in dying dead; do
    [ -s "$shots/$shot.png" ] || fail "no $shot screenshot"
    [ -z "${BUDDY_KEEP_SHOTS:-}" ] || cp "$shots/$shot.png" "$BUDDY_KEEP_SHOTS/death_$shot.png"
done
echo "death by time after the story: ok"
