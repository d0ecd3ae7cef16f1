#!/usr/bin/env bash
# Promo codes typed as a player types them, in the battle scene: the button opens the window,
# the code is typed one character a frame, Return evaluates it and closes the window. Each code
# gets its sound; the window keeps the code for the next opening; after a lost battle it comes
# up with the holiday code typed in.
source "$(dirname "$0")/lib/common.bash"

# Each code in turn; the battle holds while the window is open and goes on between codes.
script="wait 1
$(promo_enter crownpal)
expect sound id=promo_success within 2
$(promo_enter GADGET.cmd)
expect sound id=broken_hum within 2
$(promo_enter Kitten)
$(promo_enter seaward)
$(promo_enter muffinpals)
$(promo_enter pretzelpals)
$(promo_enter daggerpals)
$(promo_enter nonsense)
wait 1"
run_buddy "$script" --scene Battle
expect_status 0
expect_no_trace '"event":"error"'
got="$(promo_sounds)"
[ "$got" = "promo_success broken_hum promo_success promo_success promo_success promo_success promo_fail " ] \
    || fail "codes sounded: $got"

# Backspace and a reopened window: the code typed before is still there and Return takes it again.
script="wait 1
click \"Promo Code Button\"
type kittex
key Backspace
type n
key Return
wait 0.5
click \"Promo Code Button\"
screenshot $WORK/promo.png
key Return
wait 0.5"
rm -rf "$DATA"
run_buddy "$script" --scene Battle
expect_status 0
got="$(promo_sounds)"
[ "$got" = "promo_success promo_success " ] || fail "reopened window: $got"
[ -s "$WORK/promo.png" ] || fail "no promo window screenshot"

# After the lost battle the window replaces the code with the holiday one: Return then gives the
# holiday code's answer (silence, in a run that has not earned the trip) instead of the kitten's.
script="wait 1
$(promo_enter kitten)
expect sound id=awww within 60
click \"Choice Button 2\"
expect host method=BeatenAD within 120
click \"Promo Code Button\"
screenshot $WORK/prefill.png
key Return
wait 1"
rm -rf "$DATA"
run_buddy "$script" --scene Battle
expect_status 0
expect_no_trace '"event":"error"'
got="$(promo_sounds)"
[ "$got" = "promo_success " ] || fail "after the lost battle: $got"
# Without a keyboard: Send tries the code; Close, a press outside the window and a press on the
# gift again close it untried (the Return after each goes nowhere); a press on the window keeps it
# open. The battle holds while it is open and goes on once it is closed.
script="wait 1
click \"Promo Code Button\"
type kitten
click \"Promo Code/Window/Buttons/Send Button\"
expect sound id=promo_success within 1
click \"Promo Code Button\"
click \"Promo Code/Window/Buttons/Close Button\"
key Return
wait 0.3
click \"Promo Code Button\"
pointer 20 20
press
release
key Return
wait 0.3
click \"Promo Code Button\"
click \"Promo Code Button\"
key Return
wait 0.3
click \"Promo Code Button\"
click \"Promo Code/Window/Field\"
click \"Promo Code/Window\"
wait 3
key Return
expect sound id=promo_success within 1
expect sound id=rpg_hit within 5"
rm -rf "$DATA"
run_buddy "$script" --scene Battle
expect_status 0
expect_no_trace '"event":"error"'
got="$(promo_sounds)"
[ "$got" = "promo_success promo_success " ] || fail "by pointer alone: $got"
grep -q '"name":"Send Button","state":"pressed"' "$TRACE" || fail "no Send press in the trace"
echo "promo codes: ok"
