#!/usr/bin/env bash
# The buddy command's options, exit statuses and script runner, end to end.
# Usage: command_line.sh BUDDY SOURCE_DIR
set -uo pipefail
buddy="$1"
# A one-object scene: these checks are about the command, not the game.
content="$2/tests/fixtures/app/content"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

# check NAME EXPECTED_STATUS ARGS...: runs buddy and compares its exit status.
check() {
  local name="$1" want="$2"
  shift 2
  "$buddy" "$@" >"$work/out" 2>"$work/err"
  local got=$?
  if [ "$got" -ne "$want" ]; then
    echo "FAIL $name: exit $got, wanted $want"
    sed 's/^/  | /' "$work/err"
    failures=$((failures + 1))
  fi
}

# contains NAME FILE TEXT: the file holds the text.
contains() {
  if ! grep -qF -- "$3" "$2"; then
    echo "FAIL $1: '$3' not in $2:"
    sed 's/^/  | /' "$2"
    failures=$((failures + 1))
  fi
}

data=(--headless --data-dir "$work/data" --content "$content")

check help 0 --help
contains help "$work/out" "usage: buddy"
check version 0 --version
contains version "$work/out" "buddy "

check unknown-option 2 --no-such-option
contains unknown-option "$work/err" "unknown option --no-such-option"
contains unknown-option "$work/err" "usage: buddy"
check missing-value 2 --seed
check bad-seed 2 --seed twelve
check fixed-dt-too-long 2 --fixed-dt 0.5
check bad-window 2 --window 960by540
check bad-language 2 --language fr

printf 'wait 1\nfrobnicate\n' >"$work/bad.script"
check script-error 1 "${data[@]}" --script "$work/bad.script"
contains script-error "$work/err" "bad.script:2: unknown command 'frobnicate'"

printf '# the scene comes first\nexpect scene name=Main within 0\nframes 10\nwait 0.5\n' >"$work/good.script"
check script-ends 0 "${data[@]}" --script "$work/good.script" --trace "$work/trace.jsonl"
contains script-ends "$work/trace.jsonl" '"event":"scene","name":"Main"'
[ -f "$work/data/buddy.log" ] || { echo "FAIL data-folder: no buddy.log"; failures=$((failures + 1)); }

printf 'expect startup within 1\n' >"$work/fail.script"
check expect-fails 3 "${data[@]}" --script "$work/fail.script"
contains expect-fails "$work/err" "fail.script:1: expect startup within 1: no matching 'startup' event within 1 s"

check trace-to-stdout 0 "${data[@]}" --max-seconds 0.1 --trace -
contains trace-to-stdout "$work/out" '{"frame":0,"time":0.000000,"event":"scene","name":"Main"}'

# The real game starts, runs a second and shuts down cleanly (sound, store and scenes released).
check real-content 0 --headless --data-dir "$work/real" --max-seconds 1 --trace "$work/real.jsonl"
contains real-content "$work/real.jsonl" '"event":"scene","name":"Main"'

check missing-scene 1 "${data[@]}" --scene NoSuchScene
contains missing-scene "$work/err" "NoSuchScene.json"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "command line: all checks passed"
