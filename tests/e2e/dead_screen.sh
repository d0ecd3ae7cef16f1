#!/usr/bin/env bash
# The dead screen in both languages: a line beside the heart button says what it does, and once
# the video has played another says the buddy wakes at the next start; the next start shows it
# alive. BUDDY_KEEP_SCREENSHOTS=DIR keeps the pictures for a look.
source "$(dirname "$0")/lib/common.bash"
CHECK="$(dirname "$0")/lib/png_blocks.py"

for language in en zh; do
    rm -rf "$DATA"
    mkdir -p "$DATA"
    : >"$DATA/RuntimeInitialize.txt"
    run_buddy "wait 0.5
screenshot $WORK/dead_$language.png
click \"Reborn Button\"
expect video state=finished within 10
wait 0.2
screenshot $WORK/woken_$language.png" --language "$language"
    expect_status 0
    expect_trace '"event":"startup","buddy":"dead"'
    for shot in dead woken; do
        python3 "$CHECK" "$WORK/${shot}_$language.png" 960 540 2 480 270 || fail "$language: the $shot screen"
    done
    # The line above the heart button changed.
    python3 - "$(dirname "$0")/lib" "$WORK/dead_$language.png" "$WORK/woken_$language.png" <<'PY' || fail "$language: the line after the video"
import sys
sys.path.insert(0, sys.argv[1])
from png_blocks import read_png
_, _, a = read_png(sys.argv[2])
_, _, b = read_png(sys.argv[3])
# The two lines' box, in window pixels: above the heart button, right of the balloon.
changed = sum(a[y][x] != b[y][x] for y in range(260, 330) for x in range(390, 770))
assert changed > 500, f"only {changed} pixels of the line changed"
PY
    [ -z "${BUDDY_KEEP_SCREENSHOTS:-}" ] || cp "$WORK"/*_"$language".png "$BUDDY_KEEP_SCREENSHOTS"/
    run_buddy $'wait 0.2' --language "$language"
    expect_trace '"event":"startup","buddy":"alive"'
done

# A second video asked after the first one was granted must not erase the next life's death: the
# first video clears the marks, Q reloads into a new life, the buddy dies again, and the start
# after that is dead.
rm -rf "$DATA" "$XDG_CONFIG_HOME"
mkdir -p "$DATA" "$XDG_CONFIG_HOME/buddy"
run_buddy $'wait 1.5\nkey Space\nexpect kv key=Dead value=1 within 60\nwait 1\nquit'
expect_status 0
# At the instant speed each greeting line still stays for its reading time: the three take some 10 s.
printf '{"textSpeed":"instant"}' >"$XDG_CONFIG_HOME/buddy/settings.json"
run_buddy $'wait 1\nkey Q\nexpect video state=finished within 8\nwait 0.5\nkey Q\nwait 1.7\nkey Space\nwait 16\nquit'
expect_status 0
[ "$(stored_value Dead)" = 1 ] || fail "the new life's death was erased"
run_buddy $'wait 0.2'
expect_trace '"event":"startup","buddy":"dead"'
echo "dead screen: ok"
