#!/usr/bin/env bash
# Kills the game (SIGKILL) at random moments of what it writes besides the death marks, one kill
# a run, and checks the restart on the same folders. The scenarios, in turn:
#   mark        the first start's intro, while it writes "Dead" and both marker files
#   settings    the settings menu, while each press of a volume slider saves settings.json
#   screenshot  a script taking screenshots one after the other
#   rotation    a start, while it moves the earlier runs' logs along (buddy.log.1 ...)
#   window      a windowed start on an X screen of its own, while the sound device opens
#   double      the marking run killed, then the restart after it killed too
# After each kill the game starts again (headless) and must show its start-up choice within 5 s;
# check_restart.py checks that the death state is the last one the killed run acknowledged and
# that the store is sound; settings.json must be the old or the new file, never a broken one, a
# screenshot a whole PNG or none; nothing may be left in /dev/shm or the temporary folder. Runs
# in a mount namespace of its own with a private /dev/shm (looked at once all runs have ended, as
# they overlap), as root.
#
# usage: tests/reliability/kill_campaign_wide.sh [BUDDY] [KILLS] [OUT_DIR] [JOBS]
#   BUDDY: the game binary (default build/buddy); KILLS: how many kills in all (default 1000);
#   OUT_DIR keeps the files of every run (default: a temporary folder, removed at the end); JOBS
#   runs that many kills at a time (default 4). Prints one line a fault and the totals.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
SRC="$(cd "$here/../.." && pwd)"
BUDDY="$(realpath "${1:-$SRC/build/buddy}")"
KILLS="${2:-1000}"
JOBS="${4:-4}"
if [ -z "${BUDDY_PRIVATE_MOUNTS:-}" ]; then
    BUDDY_PRIVATE_MOUNTS=1 exec unshare -m --propagation private bash "$0" "$BUDDY" "$KILLS" "${3:-}" "$JOBS"
fi
mount -t tmpfs -o size=64m tmpfs /dev/shm

OUT="${3:-}"
if [ -z "$OUT" ]; then
    OUT="$(mktemp -d)"
    trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$OUT"' EXIT
else
    trap 'kill $(jobs -p) 2>/dev/null || true' EXIT
fi
mkdir -p "$OUT"
SCENARIOS=(mark settings screenshot rotation window double)

# An X screen for the windowed starts.
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$OUT/display" 2>"$OUT/xvfb.log" &
XVFB=$!
for _ in $(seq 200); do [ -s "$OUT/display" ] && break; sleep 0.05; done
[ -s "$OUT/display" ] || { echo "kill campaign: Xvfb did not start" >&2; exit 1; }
DISPLAY_NAME=":$(tr -d '\n' <"$OUT/display")"

# The first start's intro, up to the death's last mark.
cp "$here/mark.script" "$OUT/mark.script"
{
    printf 'wait 0.3\nkey Escape\nkey Down\nkey Return\nexpect menu panel=settings within 1\n'
    for _ in $(seq 300); do printf 'key Left\nkey Right\n'; done
    printf 'quit\n'
} >"$OUT/settings.script"
{
    printf 'wait 0.2\n'
    for _ in $(seq 30); do printf 'screenshot SHOT\n'; done
    printf 'quit\n'
} >"$OUT/screenshot.script"
printf 'wait 0.5\nquit\n' >"$OUT/rotation.script"
printf 'wait 2\nquit\n' >"$OUT/window.script"
cp "$OUT/mark.script" "$OUT/double.script"
printf 'expect startup within 5\nquit\n' >"$OUT/restart.script"

# The kill's moment for each scenario: a random delay in milliseconds over the run. A headless
# run goes as fast as it can (a marking run takes about 0.2 s here), so the stretches are short;
# the windowed start goes at the real clock.
delay_ms() {
    case "$1" in
        mark | double) echo $((20 + RANDOM % 200)) ;;
        settings) echo $((20 + RANDOM % 600)) ;;
        screenshot) echo $((20 + RANDOM % 900)) ;;
        rotation) echo $((RANDOM % 100)) ;;
        window) echo $((RANDOM % 1500)) ;;
    esac
}

# one KILL_NUMBER: one kill in a folder of its own; prints "ok SCENARIO", "skip SCENARIO" (the
# run ended before the kill) or "FAULT SCENARIO what".
one() {
    local n=$1 scenario=${SCENARIOS[$(($1 % ${#SCENARIOS[@]}))]}
    local dir="$OUT/k$n" data config tmp
    data="$dir/data" config="$dir/config" tmp="$dir/tmp"
    rm -rf "$dir" && mkdir -p "$data" "$config/buddy" "$tmp" "$dir/shots"
    # The settings runs start from a file of their own; the rotation runs from earlier logs.
    [ "$scenario" = settings ] && printf '{"musicVolume": 50}\n' >"$config/buddy/settings.json"
    if [ "$scenario" = rotation ]; then
        for i in 1 2 3 4; do printf 'run %s\n' "$i" >"$data/buddy.log.$i"; done
        printf 'run 0\n' >"$data/buddy.log"
    fi
    sed "s|SHOT|$dir/shots/shot.png|" "$OUT/$scenario.script" >"$dir/script"
    local mode=(--headless) env=(ALSOFT_DRIVERS=null)
    [ "$scenario" = window ] && mode=() env=(DISPLAY="$DISPLAY_NAME")
    # (env keeps the shell's own "Killed" notices out of the output.)
    env "${env[@]}" XDG_CONFIG_HOME="$config" TMPDIR="$tmp" "$BUDDY" "${mode[@]}" --data-dir "$data" \
        --content "$SRC/content" --seed "$n" --script "$dir/script" --trace "$dir/killed.jsonl" \
        >/dev/null 2>"$dir/killed.err" </dev/null &
    local pid=$! ms
    ms=$(delay_ms "$scenario")
    sleep "$((ms / 1000)).$(printf '%03d' $((ms % 1000)))"
    kill -KILL "$pid" 2>/dev/null || true
    local status=0
    wait "$pid" 2>/dev/null || status=$?
    if [ "$status" -ne 137 ]; then
        echo "skip $scenario (ended with $status before the kill at $ms ms)"
        return
    fi
    if [ "$scenario" = double ]; then
        XDG_CONFIG_HOME="$config" TMPDIR="$tmp" ALSOFT_DRIVERS=null "$BUDDY" --headless --data-dir "$data" \
            --content "$SRC/content" --script "$OUT/restart.script" >/dev/null 2>&1 </dev/null &
        pid=$!
        sleep "0.$(printf '%03d' $((RANDOM % 120)))"
        kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    local start end
    start=$(date +%s%N)
    status=0
    XDG_CONFIG_HOME="$config" TMPDIR="$tmp" ALSOFT_DRIVERS=null timeout 20 "$BUDDY" --headless --data-dir "$data" \
        --content "$SRC/content" --script "$OUT/restart.script" --trace "$dir/restart.jsonl" \
        >/dev/null 2>"$dir/restart.err" </dev/null || status=$?
    end=$(date +%s%N)
    local fault="" verdict
    if [ "$status" -ne 0 ]; then
        fault="restart exit $status: $(tail -c 200 "$dir/restart.err")"
    elif [ $(((end - start) / 1000000)) -gt 5000 ]; then
        fault="restart took $(((end - start) / 1000000)) ms"
    else
        verdict="$(python3 "$here/check_restart.py" any "$data" "$dir/killed.jsonl" "$dir/restart.jsonl")"
        [ "${verdict%% *}" = ok ] || fault="$verdict"
    fi
    if [ -z "$fault" ] && [ -e "$config/buddy/settings.json" ] &&
        ! python3 -c 'import json, sys; assert isinstance(json.load(open(sys.argv[1])), dict)' \
            "$config/buddy/settings.json" 2>/dev/null; then
        fault="settings.json is broken: $(head -c 100 "$config/buddy/settings.json")"
    fi
    if [ -z "$fault" ] && [ -e "$dir/shots/shot.png" ] &&
        ! python3 -c 'import sys; b = open(sys.argv[1], "rb").read(); assert b[:8] == b"\x89PNG\r\n\x1a\n" and b[-8:-4] == b"IEND"' \
            "$dir/shots/shot.png" 2>/dev/null; then
        fault="a torn screenshot under its name ($(stat -c %s "$dir/shots/shot.png") bytes)"
    fi
    # (pulse-*: the sound server's client keeps its runtime folder there when XDG_RUNTIME_DIR is
    # unset, killed or not.)
    local left
    left="$(ls -A "$tmp" | grep -v '^pulse-' || true)"
    if [ -z "$fault" ] && [ -n "$left" ]; then fault="left in the temporary folder: $(head -3 <<<"$left")"; fi
    if [ -z "$fault" ] && [ -e "$config/buddy/settings.json.tmp" ]; then fault="settings.json.tmp is still there after the restart"; fi
    if [ -z "$fault" ] && ls "$data"/.write-test-* >/dev/null 2>&1; then fault="a write-test probe is still there after the restart"; fi
    if [ -n "$fault" ]; then
        echo "FAULT $scenario kill $n at $ms ms: $fault"
    else
        echo "ok $scenario"
        rm -rf "$dir"
    fi
}

n=0 running=0
: >"$OUT/results"
while [ "$(grep -c '^ok\|^FAULT' "$OUT/results" || true)" -lt "$KILLS" ]; do
    one "$n" >>"$OUT/results" &
    n=$((n + 1)) running=$((running + 1))
    if [ "$running" -ge "$JOBS" ]; then
        wait -n || true
        running=$((running - 1))
    fi
done
while [ "$running" -gt 0 ]; do
    wait -n || true
    running=$((running - 1))
done
kill "$XVFB" 2>/dev/null || true
wait "$XVFB" 2>/dev/null || true
# Runs overlap, so /dev/shm is looked at once every game has ended.
[ -z "$(ls -A /dev/shm)" ] || echo "FAULT left in /dev/shm: $(ls -A /dev/shm | head -5)" >>"$OUT/results"
grep '^FAULT' "$OUT/results" || true
kills=$(grep -c '^ok\|^FAULT' "$OUT/results" || true)
faults=$(grep -c '^FAULT' "$OUT/results" || true)
echo "kills: $kills ($(for s in "${SCENARIOS[@]}"; do printf '%s %s, ' "$s" "$(grep -cE "^(ok|FAULT) $s\b" "$OUT/results" || true)"; done)" \
    "$(grep -c '^skip' "$OUT/results" || true) runs ended before their kill); faults: $faults"
[ "$faults" -eq 0 ]
