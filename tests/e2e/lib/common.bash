# Shared by the end-to-end tests: each runs the real buddy binary ($1) from the source tree ($2)
# in a fresh data folder, and reads its trace.
set -euo pipefail
BUDDY="$1"
SRC="$2"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
DATA="$WORK/data"
# The player's own settings never reach a test run, and what the programs a test starts keep for
# themselves (the sound library's runtime folder, the window manager's log) stays in the test's
# folder: nothing is left in the home or in /tmp.
export XDG_CONFIG_HOME="$WORK/config"
export XDG_CACHE_HOME="$WORK/cache"
export XDG_RUNTIME_DIR="$WORK/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset XDG_PICTURES_DIR

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# run_buddy SCRIPT_TEXT [extra args...]: runs a headless script; sets STATUS, TRACE, STDERR.
run_buddy() {
    local script="$WORK/script.txt"
    printf '%s\n' "$1" >"$script"
    shift
    TRACE="$WORK/trace.jsonl"
    STDERR="$WORK/stderr.txt"
    set +e
    "$BUDDY" --headless --data-dir "$DATA" --content "$SRC/content" --seed 1 --script "$script" \
        --trace "$TRACE" "$@" 2>"$STDERR" </dev/null
    STATUS=$?
    set -e
}

expect_status() {
    [ "$STATUS" -eq "$1" ] || { cat "$STDERR" >&2; fail "exit status $STATUS, expected $1"; }
}

# expect_trace REGEX: some trace line matches.
expect_trace() {
    grep -Eq "$1" "$TRACE" || { cat "$TRACE" >&2; fail "no trace line matches $1"; }
}

expect_no_trace() {
    if grep -Eq "$1" "$TRACE"; then grep -E "$1" "$TRACE" >&2; fail "a trace line matches $1"; fi
}

# stored_value KEY: the value the data folder's store holds for KEY, or "none".
# check_trace: runs the Python on standard input with `events`, the run's trace as a list of
# dicts (tests/e2e/lib/trace_lines.py), already read; exits non-zero when an assert fails.
check_trace() {
    python3 - "$TRACE" "$SRC/tests/e2e/lib" <<<"import sys
sys.path.insert(0, sys.argv[2])
from trace_lines import read_trace
events = read_trace(sys.argv[1])
$(cat)"
}

stored_value() {
    python3 - "$DATA/prefs.sqlite3" "$1" <<'PY'
import sqlite3, sys
row = sqlite3.connect(sys.argv[1]).execute("SELECT value FROM entries WHERE key = ?", (sys.argv[2],)).fetchone()
print("none" if row is None else row[0])
PY
}

# promo_enter CODE: script lines that open the promo window, erase what it kept from before (at most
# 12 characters), type CODE and press Return.
promo_enter() {
    printf 'click "Promo Code Button"\n'
    printf 'key Backspace\n%.0s' $(seq 12)
    printf 'type %s\nkey Return\n' "$1"
}

# promo_sounds: the promo window's own sounds in the trace, in order, each followed by a space.
promo_sounds() {
    grep -o '"id":"\(promo_success\|promo_fail\|broken_hum\)"' "$TRACE" | sed -E 's/"id":"(.*)"/\1/' | tr '\n' ' '
}

# reward_content: a copy of the content in $WORK/content with the scene "Reward", in which a
# maker asks the host for the rewarded "RebornVideo" placement as the scene starts (without a
# completion action). Run it with: run_buddy SCRIPT --content "$WORK/content" --scene Reward
reward_content() {
    cp -r "$SRC/content" "$WORK/content"
    cat >"$WORK/content/scenes/Reward.json" <<'JSON'
{ "objects": [
    { "name": "ADManager", "components": [ { "type": "ADManager" } ] },
    { "name": "Reward Request", "components": [ { "type": "ADMaker", "ShowTime": "AtStart", "AD": "RebornVideo" } ] }
] }
JSON
}
