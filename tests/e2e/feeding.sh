#!/usr/bin/env bash
# Feeding: each press of the feed button drops one food onto the floor; the buddy remarks on the
# third; at fifty the clear button comes out, and pressing it empties the pile.
source "$(dirname "$0")/lib/common.bash"

# Fed as a player feeds, letting the buddy finish its remark about the pile before going on.
feed=""
for n in $(seq 50); do
    feed+=$'click "Feed Button"\n'
    if [ "$n" = 3 ] || [ "$n" = 20 ]; then feed+=$'idle within 20\n'; fi
done

run_buddy "wait 0.5
${feed}expect button name=\"Clear Food Button\" state=shown within 20
wait 1
screenshot $WORK/fed.png
pointer-to Apple
pointer-to Cheese
click \"Clear Food Button\"
expect dialogue name=feeding_cleared within 2
wait 0.5
pointer-to Apple" --scene Feeding --language en
# The last line names an apple that is gone: a script error, after everything before it worked.
expect_status 1
grep -q 'Apple' "$STDERR" || { cat "$STDERR" >&2; fail "the script did not stop at the missing apple"; }
expect_no_trace '"event":"error"'
[ "$(grep -c '"name":"Feed Button","state":"pressed"' "$TRACE")" -eq 50 ] || fail "fifty presses of the feed button"
# The clear button is hidden from the start until the fiftieth food.
hidden=$(grep -m1 -n '"name":"Clear Food Button","state":"hidden"' "$TRACE" | cut -d: -f1)
first_press=$(grep -m1 -n '"name":"Feed Button","state":"pressed"' "$TRACE" | cut -d: -f1)
last_press=$(grep -n '"name":"Feed Button","state":"pressed"' "$TRACE" | tail -1 | cut -d: -f1)
shown=$(grep -m1 -n '"name":"Clear Food Button","state":"shown"' "$TRACE" | cut -d: -f1)
[ -n "$hidden" ] && [ "$hidden" -lt "$first_press" ] || fail "the clear button was not hidden at the start"
[ "$shown" -gt "$last_press" ] || fail "the clear button was shown before the fiftieth food"
for remark in feeding_pile_3 feeding_pile_20 feeding_pile_50 feeding_cleared; do
    expect_trace "\"event\":\"dialogue\",\"name\":\"$remark\""
done
expect_trace '"event":"sound","id":"munch'
[ -s "$WORK/fed.png" ] || fail "no screenshot of the pile"
[ -z "${BUDDY_KEEP_SHOTS:-}" ] || cp "$WORK/fed.png" "$BUDDY_KEEP_SHOTS/feeding.png"
echo "feeding: ok"
