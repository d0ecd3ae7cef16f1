#!/usr/bin/env bash
# The whole story in the Main scene, played as a player plays it, in each language: the intro,
# feeding, ten caught balls, the battle with its level-ups, the holiday code typed into the promo
# window, the rowboat trip, the screen blocker and the long-term sequence's first remark. Every
# link of the chain speaks in its turn, nothing reports an error, and the pictures on the way are
# taken (BUDDY_KEEP_SHOTS=DIR keeps them).
source "$(dirname "$0")/lib/common.bash"
source "$(dirname "$0")/lib/story_script.bash"

for language in en zh; do
    DATA="$WORK/data-$language"
    shots="$WORK/shots-$language"
    mkdir -p "$shots"
    run_buddy "$(story_script "$shots")
quit" --language "$language"
    expect_status 0
    expect_no_trace '"event":"error"'
    expect_trace '"event":"startup","buddy":"alive"'
    # The chain's links, each once and in this order (other remarks come between them).
    chain=$(grep -o '"event":"dialogue","name":"[a-z0-9_]*","line":0' "$TRACE" | sed 's/.*"event":"dialogue","name":"//; s/".*//' \
        | grep -xE 'intro_hello|intro_buttons|thinking_aloud|ball_offer|ball_rules|ball_done|quest_offer|quest_start|holiday_code|rowboat_[0-4]_[a-z]*|screen_blocker_peekaboo|longterm_0_oars' \
        | tr '\n' ' ')
    want="intro_hello intro_buttons thinking_aloud ball_offer ball_rules ball_done quest_offer quest_start holiday_code rowboat_0_afloat rowboat_1_water rowboat_2_away rowboat_3_gull rowboat_4_home screen_blocker_peekaboo longterm_0_oars "
    [ "$chain" = "$want" ] || fail "the story in $language: $chain"
    # The battle raised the buddy at least one level and ended lost; the trip went out and came home.
    expect_trace '"event":"dialogue","name":"battle_level_2","line":0'
    expect_trace '"event":"host","method":"BeatenAD"'
    expect_trace '"event":"kv","op":"set","key":"Holiday","value":1'
    expect_trace '"event":"kv","op":"set","key":"Holiday","value":0'
    # Lines are in the run's language: Chinese characters in the zh run only.
    han=$(check_trace <<'PY'
texts = [l["text"] for l in events if l["event"] == "dialogue"]
assert texts
print(sum(any("\u4e00" <= ch <= "\u9fff" for ch in t) for t in texts), len(texts))
PY
)
    read -r with_han all <<<"$han"
    if [ "$language" = zh ]; then [ "$with_han" -eq "$all" ] || fail "zh: $with_han of $all lines in Chinese"
    else [ "$with_han" -eq 0 ] || fail "en: $with_han lines in Chinese"; fi
    for shot in catch_ball battle level_up promo rowboat screen_blocker; do
        [ -s "$shots/$shot.png" ] || fail "no $shot screenshot ($language)"
        [ -z "${BUDDY_KEEP_SHOTS:-}" ] || cp "$shots/$shot.png" "$BUDDY_KEEP_SHOTS/story_${language}_$shot.png"
    done
done
echo "whole story: ok"
