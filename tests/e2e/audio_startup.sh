#!/usr/bin/env bash
# The sound output at start-up: a headless run never loads JACK (whose probe can block for ever on
# a lock a killed process left behind), a windowed run asks only for the desktop's own outputs
# unless the player's ALSOFT_DRIVERS names others, and a sound device that does not open cannot
# hold up the start: the game runs silent and ends normally. The sound libraries' own messages
# stay off standard error unless the player asks for them; the log's first line is said there
# too, and the log file is in time order.
source "$(dirname "$0")/lib/common.bash"

quick=$'expect startup within 5\nquit'
loaded_jack() { grep -q 'libjack' "$STDERR"; }

# Headless: the null output only, also when the player asks for JACK.
for drivers in "" jack; do
    ALSOFT_DRIVERS="$drivers" LD_DEBUG=libs run_buddy "$quick"
    expect_status 0
    loaded_jack && fail "a headless run (ALSOFT_DRIVERS=$drivers) looked for JACK"
done

# run_window SCRIPT [env...]: the same run with a window (SDL's dummy video driver stands in for
# a display) and so with the sound device.
run_window() {
    printf '%s\n' "$1" >"$WORK/script.txt"
    shift
    set +e
    env SDL_VIDEODRIVER=dummy "$@" timeout 20 "$BUDDY" --data-dir "$DATA" --content "$SRC/content" --seed 1 \
        --script "$WORK/script.txt" --trace "$TRACE" 2>"$STDERR" </dev/null
    STATUS=$?
    set -e
}

run_window "$quick" LD_DEBUG=libs
expect_status 0
loaded_jack && fail "a windowed run looked for JACK without being asked"
run_window "$quick" LD_DEBUG=libs ALSOFT_DRIVERS=jack
expect_status 0
loaded_jack || fail "the player's ALSOFT_DRIVERS=jack was not followed"

# Looking for a device says nothing of the libraries' own on standard error (where there is no
# sound card, OpenAL Soft and ALSA print ten lines), but for the game's lines, its first included.
run_window "$quick" ALSOFT_LOGLEVEL=
expect_status 0
if grep -E '^(ALSA lib|AL lib)' "$STDERR"; then fail "the sound libraries printed on standard error"; fi
header='\[info\] buddy [0-9.]+ on Linux, video dummy, audio '
grep -Eq "$header" "$STDERR" || { cat "$STDERR" >&2; fail "the log's first line is not on standard error"; }
head -n1 "$DATA/buddy.log" | grep -Eq "$header" || { cat "$DATA/buddy.log" >&2; fail "the log does not begin with its first line"; }
cut -c1-23 "$DATA/buddy.log" | sort -c || { cat "$DATA/buddy.log" >&2; fail "the log's lines are not in time order"; }

# A device that never answers: OpenAL's OSS output pointed at a FIFO nobody reads blocks in open().
mkfifo "$WORK/dsp"
mkdir -p "$WORK/config"
printf '[oss]\ndevice = %s\n' "$WORK/dsp" >"$WORK/config/alsoft.conf"
start=$SECONDS
run_window "$quick" XDG_CONFIG_HOME="$WORK/config" ALSOFT_DRIVERS=oss
expect_status 0
[ $((SECONDS - start)) -lt 10 ] || fail "the start waited $((SECONDS - start)) s for the sound device"
expect_trace '"event":"error","text":"Audio: the sound device did not open within 2 s; playing without sound this run"'
expect_trace '"event":"startup"'
echo "audio startup: ok"
