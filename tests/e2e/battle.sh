#!/usr/bin/env bash
# The battle scene in both languages, played to its end: enemies fall, the buddy levels up and
# the player picks an upgrade, the buddy finally loses, the music stops and the advertisement is
# asked for. Screenshots catch a damage number and the level-up window.
source "$(dirname "$0")/lib/common.bash"

script=$'expect sound id=rpg_crit within 60
frames 2
screenshot '"$WORK"$'/crit.png
expect sound id=awww within 60
wait 0.5
screenshot '"$WORK"$'/levelup.png
click "Choice Button 1"
expect host method=BeatenAD within 120
wait 2'

for language in en zh; do
    rm -rf "$DATA" "$WORK"/*.png
    run_buddy "$script" --scene Battle --language "$language"
    expect_status 0
    expect_no_trace '"event":"error"'
    expect_trace '"event":"sound","id":"rpg_track","volume":0.7'
    # The battle's own music only: the room's loop stays silent here.
    expect_no_trace '"event":"sound","id":"room_calm'
    expect_trace '"event":"sound","id":"enemy_die"'
    expect_trace '"event":"sound","id":"rpg_hit"'
    expect_trace '"event":"sound","id":"rpg_levelup"'
    expect_trace '"event":"dialogue","name":"battle_level_2"'
    [ "$(grep -c '"method":"BeatenAD"' "$TRACE")" -eq 1 ] || fail "$language: the advertisement was not asked for once"
    # Nothing fights after the end: no hit lands once the advertisement was asked for.
    if sed -n '/"method":"BeatenAD"/,$p' "$TRACE" | grep -q '"id":"rpg_hit"\|"id":"enemy_die"'; then
        fail "$language: the battle went on after it ended"
    fi
    for shot in crit levelup; do [ -s "$WORK/$shot.png" ] || fail "$language: no $shot screenshot"; done
done
# The keyboard focus stays inside the open level-up window: Tab goes round its three choices
# only, never to the gift button behind it.
rm -rf "$DATA"
run_buddy $'expect sound id=awww within 60
wait 0.5
key Tab
key Tab
key Tab
key Tab
key Tab
quit' --scene Battle --language en
expect_status 0
focus=$(grep -o '"event":"focus","name":"[^"]*"' "$TRACE" | sed 's/.*"name":"//; s/"$//' | tr '\n' ',')
[ "$focus" = "Choice Button 0,Choice Button 1,Choice Button 2,Choice Button 0,Choice Button 1," ] ||
    fail "the focus went outside the level-up window: $focus"
echo "battle: ok"
