#!/usr/bin/env bash
# Script expectations end to end: a failed expect exits 3 naming its line, a met one goes on,
# and the trace can go to standard output.
source "$(dirname "$0")/lib/common.bash"

run_buddy $'# the scene is loaded before the first frame\nexpect scene name=Main within 0\nframes 3\nwait 0.5'
expect_status 0
expect_trace '"time":0\.5[0-9]*,"event":"quit"'

run_buddy $'wait 0.1\nexpect nothing-like-this within 1'
expect_status 3
grep -q "script.txt:2: expect nothing-like-this within 1: no matching 'nothing-like-this' event within 1 s" "$STDERR" \
    || fail "the failed expect names its line: $(cat "$STDERR")"

set +e
"$BUDDY" --headless --data-dir "$DATA" --content "$SRC/content" --max-seconds 0.1 --trace - >"$WORK/out" 2>/dev/null
status=$?
set -e
[ "$status" -eq 0 ] || fail "--trace - exits $status"
grep -q '^{"frame":0,"time":0.000000,"event":"scene","name":"Main"}$' "$WORK/out" || fail "--trace - writes to standard output"

for bad in "--fixed-dt 0.5" "--window 960by540" "--language fr" "--seed twelve" "--seed"; do
    set +e
    # shellcheck disable=SC2086
    "$BUDDY" $bad >/dev/null 2>"$WORK/err"
    status=$?
    set -e
    [ "$status" -eq 2 ] || fail "$bad exits $status, expected 2"
done
echo "script expectations: ok"
