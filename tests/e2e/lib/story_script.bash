# story_script SHOTS [minute-keys]: prints a script that plays the Main scene's story as a player
# plays it, from the first key to the long-term sequence's first remark, saving screenshots into the
# folder SHOTS. With minute-keys the twenty minutes before that remark are added by the clock keys
# (Shift+Ctrl+M) instead of waited for, for a run that pays for every frame (the browser's).
# Each step waits for what the player would wait for (a remark, a button sliding in); a step that
# never comes makes the script fail with exit status 3 at that line.
story_script() {
    local shots="$1" twenty_minutes='wait 1200'
    if [ "${2:-}" = minute-keys ]; then
        twenty_minutes=$'key-down "Left Shift"\nkey-down "Left Ctrl"\n'
        twenty_minutes+=$(printf 'key M\n%.0s' $(seq 20))
        twenty_minutes+=$'\nkey-up "Left Ctrl"\nkey-up "Left Shift"'
    fi
    cat <<SCRIPT
# The intro: any key, the greeting, the feed and clear buttons.
wait 3
key Space
expect dialogue name=intro_hello line=0 within 1
idle within 60
expect dialogue name=intro_buttons line=0 within 5
idle within 60
expect button "name=Clear Food Button" state=shown within 5
wait 0.5
click "Feed Button"
click "Feed Button"
click "Feed Button"
expect dialogue name=feeding_pile_3 line=0 within 2
idle within 30
click "Clear Food Button"
# Chapter one, then chapter two: the ball game.
expect dialogue name=thinking_aloud line=0 within 20
idle within 60
expect dialogue name=ball_offer line=0 within 20
idle within 60
expect button "name=Play Button" state=shown within 5
wait 0.5
click "Play Button"
SCRIPT
    # Ten balls, each pressed on while it flies.
    local i
    for i in $(seq 10); do
        printf 'expect sound id=ball_throw within 10\nwait 0.3\n'
        [ "$i" -ne 5 ] || printf 'screenshot %s/catch_ball.png\n' "$shots"
        printf 'click "Catch Target"\nexpect sound id=ball_caught within 1\n'
    done
    cat <<SCRIPT
expect dialogue name=ball_done line=0 within 10
idle within 60
click "Clear Food Button"
# Chapter three: the battle.
expect dialogue name=quest_offer line=0 within 20
idle within 60
expect button "name=Quest Button" state=shown within 5
wait 0.5
click "Quest Button"
expect dialogue name=quest_start line=0 within 5
idle within 60
# A strike lands (the hit's thud): its damage number shows for half a second.
expect sound id=rpg_hit within 10
wait 0.1
screenshot $shots/battle.png
expect sound id=awww within 120
wait 0.5
screenshot $shots/level_up.png
click "Choice Button 0"
SCRIPT
    # Later level-ups: the player clicks where the window's first choice comes up (screen pixel
    # 480, 334 of the 960x540 window), every half second until the battle is long over.
    for i in $(seq 240); do printf 'wait 0.5\npointer 480 334\npress\nrelease\n'; done
    cat <<SCRIPT
idle within 60
# The holiday code, typed into the promo window.
click "Promo Code Button"
wait 0.3
SCRIPT
    for i in $(seq 12); do printf 'key Backspace\n'; done
    cat <<SCRIPT
type seaward
screenshot $shots/promo.png
key Return
expect sound id=promo_success within 1
# The rowboat trip.
expect button "name=Holiday Button" state=shown within 5
wait 0.5
click "Holiday Button"
expect dialogue name=rowboat_1_water line=0 within 60
idle within 30
wait 1
screenshot $shots/rowboat.png
expect dialogue name=rowboat_4_home line=0 within 120
idle within 60
# The buttons come back after the trip; a little later the screen blocker covers the picture
# until the pointer leaves the window and comes back.
expect button "name=Promo Code Button" state=shown within 10
wait 3
screenshot $shots/screen_blocker.png
leave-window
wait 0.5
enter-window
expect dialogue name=screen_blocker_peekaboo line=0 within 2
idle within 30
# The long-term sequence: its first remark once twenty minutes have passed and the pointer moves.
$twenty_minutes
pointer 300 300
expect dialogue name=longterm_0_oars line=0 within 1
idle within 60
SCRIPT
}
