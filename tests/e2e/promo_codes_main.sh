#!/usr/bin/env bash
# Promo codes typed as a player types them in the Main scene, where their rewards show: the crown
# code puts the hat on the buddy and it remarks on it, the two food codes add the bagel and the
# burger to what the feed button drops, the sword code swaps the sword while the battle runs, and
# the holiday code sends a dead buddy (with hours left on its clock) away on its trip.
source "$(dirname "$0")/lib/common.bash"

# A first start: the intro's greeting (which marks the death for the next start) and its buttons,
# then every code. "seaward" is silent here: the holiday is not open yet and the buddy lives.
# "daggerpals" outside the battle is not a code. Forty feeds afterwards bring both new foods;
# pointing at one is an error unless a live one lies in the room.
feeds=""
for _ in $(seq 40); do feeds+=$'click "Feed Button"\nwait 0.2\n'; done
script="wait 3
key Space
expect dialogue name=intro_hello line=0 within 1
idle within 60
expect button \"name=Clear Food Button\" state=shown within 30
idle within 30
$(promo_enter crownpal)
expect sound id=promo_success within 1
expect dialogue name=hat_added line=0 within 2
idle within 30
pointer-to \"Buddy/Head/Hat\"
screenshot $WORK/hat.png
$(promo_enter GADGET.cmd)
expect sound id=broken_hum within 1
$(promo_enter Kitten)
$(promo_enter seaward)
$(promo_enter daggerpals)
$(promo_enter muffinpals)
$(promo_enter pretzelpals)
wait 1
$feeds
wait 2
pointer-to Bagel
pointer-to Burger
screenshot $WORK/foods.png
quit"
run_buddy "$script" --language en
expect_status 0
expect_no_trace '"event":"error"'
got="$(promo_sounds)"
[ "$got" = "promo_success broken_hum promo_success promo_fail promo_success promo_success " ] \
    || fail "codes in the room sounded: $got"
expect_no_trace '"id":"rowboat"'

FIRST_DATA="$DATA"

# The battle of the Main scene running: the sword code swaps the sword (and counts once).
python3 "$SRC/tests/e2e/lib/story_scene.py" "$SRC/content" "$WORK/content" Battle -Intro
DATA="$WORK/data-battle"
script="wait 1
$(promo_enter daggerpals)
expect sound id=promo_success within 1
wait 1
screenshot $WORK/sword.png
$(promo_enter daggerpals)
expect sound id=promo_success within 1
wait 1"
run_buddy "$script" --content "$WORK/content" --language en
expect_status 0
expect_no_trace '"event":"error"'
[ "$(promo_sounds)" = "promo_success promo_success " ] || fail "sword code in the battle: $(promo_sounds)"

# The first run's folder again: its greeting marked the death, so the buddy is dead now. The window comes up with the
# holiday code typed in; Return sends the buddy away: the holiday scenery, its sound, and the
# buttons it has no use for put away. The crown code still dresses the dead buddy, silently.
DATA="$FIRST_DATA"
run_buddy "wait 1
$(promo_enter crownpal)
expect sound id=promo_success within 1
wait 1
pointer-to \"Dead Buddy/Head/Hat\"
click \"Promo Code Button\"
key Return
expect button \"name=Promo Code Button\" state=hidden within 1
expect sound id=promo_success within 1
expect sound id=rowboat within 1
wait 1
screenshot $WORK/holiday.png
quit" --language en
expect_status 0
expect_no_trace '"event":"error"'
expect_trace '"event":"startup","buddy":"dead"'
expect_no_trace '"event":"dialogue"'
for shot in hat foods sword holiday; do
    [ -s "$WORK/$shot.png" ] || fail "no $shot screenshot"
    [ -z "${BUDDY_KEEP_SHOTS:-}" ] || cp "$WORK/$shot.png" "$BUDDY_KEEP_SHOTS/promo_main_$shot.png"
done
echo "promo codes in the room: ok"
