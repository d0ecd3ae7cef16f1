#!/usr/bin/env bash
# Sound on Windows goes through OpenAL Soft (OpenAL32.dll beside the program) and Windows' own
# outputs: in a window, with wine's sound on ALSA's null device (no sound card here), the game
# opens an OpenAL Soft device with EFX, so muffled sounds are filtered, and plays its sounds.
source "$(dirname "$0")/../e2e/lib/common.bash"
source "$SRC/tests/e2e/lib/real_window.bash"
command -v Xvfb >/dev/null || { echo "no Xvfb for a window"; exit 77; }
start_display
# The system's ALSA setup, with the default device a null one that takes any sound.
printf '%s\n' '</usr/share/alsa/alsa.conf>' 'pcm.!default { type null }' 'ctl.!default { type hw card 0 }' \
    >"$WORK/alsa.conf"
export ALSA_CONFIG_PATH="$WORK/alsa.conf"
printf '%s\n' 'wait 1' 'key Space' 'expect sound within 10' 'wait 1' quit >"$WORK/script.txt"
TRACE="$WORK/trace.jsonl"
STDERR="$WORK/stderr.txt"
set +e
"$BUDDY" --data-dir "$DATA" --content "$SRC/content" --seed 1 --script "$WORK/script.txt" --trace "$TRACE" \
    2>"$STDERR" </dev/null
STATUS=$?
set -e
expect_status 0
head -n1 "$DATA/buddy.log" | grep -q ', audio OpenAL Soft on ' ||
    fail "no OpenAL Soft device: $(head -n1 "$DATA/buddy.log")"
! grep -q 'has no EFX\|no sound device could be opened' "$DATA/buddy.log" || fail "$(grep Audio "$DATA/buddy.log")"
expect_trace '"event":"sound"'
echo "sound: ok"
