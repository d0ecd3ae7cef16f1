#!/usr/bin/env bash
# The command's contract: a script that waits and quits, bad scripts, bad options, bad content.
source "$(dirname "$0")/lib/common.bash"

run_buddy $'wait 1\nquit'
expect_status 0
expect_trace '"event":"scene","name":"Main"'
expect_trace '"time":1\.0[0-9]*,"event":"quit"'
expect_no_trace '"event":"error"'

run_buddy $'wait 1\njump 3'
expect_status 1
grep -q "script.txt:2" "$STDERR" || fail "the script error names its line: $(cat "$STDERR")"

set +e
"$BUDDY" --headless --no-such-option >/dev/null 2>"$WORK/err"
status=$?
set -e
[ "$status" -eq 2 ] || fail "unknown option exits $status, expected 2"
grep -qi "usage" "$WORK/err" || fail "unknown option prints the usage"

"$BUDDY" --help | grep -q -- "--headless" || fail "--help lists the options"
"$BUDDY" --version >/dev/null || fail "--version"

# A scene with an unknown component type is refused with FILE:LINE:COL and exit 1.
mkdir -p "$WORK/content/scenes"
printf '{ "objects": [\n  { "name": "X", "components": [ { "type": "NoSuchThing" } ] } ] }\n' \
    >"$WORK/content/scenes/Main.json"
set +e
"$BUDDY" --headless --data-dir "$DATA" --content "$WORK/content" --max-seconds 1 2>"$WORK/err"
status=$?
set -e
[ "$status" -eq 1 ] || fail "bad content exits $status, expected 1"
grep -Eq "Main.json:2:[0-9]+" "$WORK/err" || fail "the content error names file, line and column: $(cat "$WORK/err")"

# --max-seconds ends a run without a script.
set +e
"$BUDDY" --headless --data-dir "$DATA" --content "$SRC/content" --max-seconds 2 --trace "$WORK/t2" 2>/dev/null
status=$?
set -e
[ "$status" -eq 0 ] || fail "--max-seconds exits $status"
grep -q '"event":"quit"' "$WORK/t2" || fail "--max-seconds traces the quit"
# Hostile input ends the run with a reason instead of a hang, a crash or a status of 0. Each under
# a timeout: what it guards against is a start that waits for ever.
mkfifo "$WORK/fifo.script" "$WORK/content/scenes/Pipe.json"
mkdir -p "$WORK/folder.script"
hostile() { # STATUS WHAT ARGS...
  local want=$1 what=$2
  shift 2
  set +e
  timeout 20 "$BUDDY" --headless --data-dir "$DATA" --max-seconds 1 "$@" >/dev/null 2>"$WORK/err"
  local got=$?
  set -e
  [ "$got" -eq "$want" ] || fail "$what exits $got, expected $want: $(head -c 300 "$WORK/err")"
}
hostile 1 "--script /dev/zero" --content "$SRC/content" --script /dev/zero
hostile 1 "--script FOLDER" --content "$SRC/content" --script "$WORK/folder.script"
hostile 1 "--script FIFO" --content "$SRC/content" --script "$WORK/fifo.script"
hostile 2 "--fixed-dt 1e-300" --content "$SRC/content" --fixed-dt 1e-300
hostile 1 "--trace /dev/full" --content "$SRC/content" --trace /dev/full
grep -q "cannot write the trace to /dev/full" "$WORK/err" || fail "the unwritable trace is logged"
hostile 1 "a FIFO as the scene" --content "$WORK/content" --scene Pipe
grep -q "Pipe.json: is a pipe, not a regular file" "$WORK/err" || fail "the FIFO scene is named: $(cat "$WORK/err")"
mkfifo "$WORK/fifo.trace" "$WORK/fifo.png"
hostile 1 "--trace FIFO" --content "$SRC/content" --trace "$WORK/fifo.trace"
grep -q "fifo.trace: is a pipe, not a regular file" "$WORK/err" || fail "the FIFO trace is named: $(cat "$WORK/err")"
# A screenshot that cannot be written fails the script and is never reported saved.
for shot in /dev/full "$WORK/fifo.png" "$WORK/folder.script"; do
    printf 'wait 0.1\nscreenshot %s\nwait 0.1\nquit\n' "$shot" >"$WORK/shot.script"
    hostile 1 "screenshot $shot" --content "$SRC/content" --script "$WORK/shot.script" --trace "$WORK/shot.trace"
    grep -q "could not save $shot" "$WORK/err" || fail "the failed screenshot $shot is logged: $(cat "$WORK/err")"
    ! grep -q '"event":"screenshot"' "$WORK/shot.trace" || fail "the failed screenshot $shot is traced as saved"
done
[ -p "$WORK/fifo.png" ] || fail "the FIFO screenshot was replaced"
# A script saved with a byte-order mark runs as it is.
printf '\xef\xbb\xbfwait 0.1\nquit\n' >"$WORK/bom.script"
hostile 0 "a script with a byte-order mark" --content "$SRC/content" --script "$WORK/bom.script"
echo "command line: ok"
