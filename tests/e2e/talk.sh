#!/usr/bin/env bash
# The talk scene in both languages: the greeting is cut by the second event, which picks the
# greeting up again after a resume line; every typed letter is voiced, and the screenshots of a
# line being typed show the text box.
source "$(dirname "$0")/lib/common.bash"

script=$'expect dialogue name=talk_hello line=0 within 3
wait 0.6
screenshot '"$WORK"$'/typing.png
expect dialogue name=talk_interrupt line=0 within 10
idle within 60'

# Only the dialogue lines, in order: event and line number.
order() { grep '"event":"dialogue"' "$TRACE" | sed -E 's/.*"event":"dialogue","name":"([a-z_]+)","line":([0-9]+).*/\1 \2/'; }

declare -A greeting=([en]='Oh!' [zh]='哦！')
for language in en zh; do
    rm -rf "$DATA"
    run_buddy "$script" --scene Talk --language "$language"
    expect_status 0
    expect_no_trace '"event":"error"'
    got="$(order | tr '\n' ',')"
    # The greeting's line 1 is cut, a resume line follows the interruption, then line 1 again.
    [[ "$got" =~ ^talk_hello\ 0,talk_hello\ 1,talk_interrupt\ 0,talk_interrupt\ 1,resume_lines\ [0-2],talk_hello\ 1,talk_hello\ 2,$ ]] \
        || fail "$language: dialogue order was $got"
    voices=$(grep -c '"event":"sound","id":"buddy_voice_1"' "$TRACE")
    [ "$voices" -ge 40 ] || fail "$language: only $voices voice blips"
    expect_trace '"name":"talk_hello","line":0,"text":"\[e:Shocked\]'"${greeting[$language]}"
    [ -s "$WORK/typing.png" ] || fail "$language: no screenshot"
done
echo "talk: ok"
