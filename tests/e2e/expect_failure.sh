#!/usr/bin/env bash
# An expect that cannot be met exits 3 and names its line.
source "$(dirname "$0")/lib/common.bash"

run_buddy $'wait 0.5\nexpect quit within 0.5\nquit'
expect_status 3
grep -q "script.txt:2" "$STDERR" || fail "the failed expect names its line: $(cat "$STDERR")"
echo "expect failure: ok"
