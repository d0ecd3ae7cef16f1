#!/usr/bin/env bash
# The Windows build plays the whole story as the Linux build does: for the same seed and script,
# in each language, the trace under wine is byte for byte the Linux one, and the pictures taken on
# the way have the same pixels. The Linux program is build/buddy (or BUDDY_LINUX).
source "$(dirname "$0")/../e2e/lib/common.bash"
source "$SRC/tests/e2e/lib/story_script.bash"
WINDOWS="$BUDDY"
LINUX="${BUDDY_LINUX:-$SRC/build/buddy}"
[ -x "$LINUX" ] || { echo "no Linux build at $LINUX to compare with"; exit 77; }

for language in en zh; do
    for system in linux windows; do
        if [ $system = linux ]; then BUDDY="$LINUX"; else BUDDY="$WINDOWS"; fi
        DATA="$WORK/data-$system-$language"
        mkdir -p "$WORK/shots-$language-$system"
        # The same folder name in both scripts: the screenshot lines are in the trace.
        rm -rf "$WORK/shots"
        ln -s "shots-$language-$system" "$WORK/shots"
        run_buddy "$(story_script "$WORK/shots")
quit" --language "$language"
        expect_status 0
        cp "$TRACE" "$WORK/trace-$language-$system.jsonl"
    done
    cmp "$WORK/trace-$language-linux.jsonl" "$WORK/trace-$language-windows.jsonl" ||
        { diff "$WORK/trace-$language-linux.jsonl" "$WORK/trace-$language-windows.jsonl" | head -20 >&2
          fail "the traces in $language differ"; }
    lines=$(wc -l <"$WORK/trace-$language-windows.jsonl")
    [ "$lines" -gt 500 ] || fail "the story's trace in $language has only $lines lines"
    # The same pixels, whatever each build's PNG encoder makes of them.
    python3 - "$SRC/tests/e2e/lib" "$WORK/shots-$language-linux" "$WORK/shots-$language-windows" <<'PY'
import os, sys
sys.path.insert(0, sys.argv[1])
from png_blocks import read_png
names = sorted(os.listdir(sys.argv[2]))
assert len(names) >= 6, names
for name in names:
    linux, windows = (read_png(os.path.join(d, name)) for d in sys.argv[2:4])
    assert linux == windows, f"{name}: the pictures differ"
PY
done
echo "story trace: the same on Windows"
