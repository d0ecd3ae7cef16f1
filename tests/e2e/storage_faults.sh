#!/usr/bin/env bash
# The data folder under faults: a full disk (at the start, at the death's marking, at a rebirth's
# clearing), a read-only folder, a store another program holds locked, and a folder or a FIFO where
# the store should be. The game starts and ends normally every time, the log says what happened,
# a store is moved aside only when the file itself is bad, and the buddy's death (and holiday)
# survive. Needs tmpfs mounts, so it runs in a mount namespace of its own; where that is not
# permitted it is skipped.
if [ -z "${BUDDY_PRIVATE_MOUNTS:-}" ]; then
    if ! unshare -m --propagation private true 2>/dev/null; then
        echo "storage faults: skipped (no mount namespace: unshare -m is not permitted here)"
        exit 77
    fi
    BUDDY_PRIVATE_MOUNTS=1 exec unshare -m --propagation private bash "$0" "$@"
fi
source "$(dirname "$0")/lib/common.bash"
trap 'umount "$DATA" 2>/dev/null; rm -rf "$WORK"' EXIT
# No start may hang: every run ends within 30 s or fails.
printf '#!/bin/sh\nexec timeout 30 "%s" "$@"\n' "$BUDDY" >"$WORK/buddy"
chmod +x "$WORK/buddy"
BUDDY="$WORK/buddy"

# fresh_tmpfs SIZE: an empty file system of that size as the data folder.
fresh_tmpfs() {
    if mountpoint -q "$DATA"; then umount "$DATA"; fi
    mkdir -p "$DATA"
    mount -t tmpfs -o size="$1" tmpfs "$DATA" || {
        echo "storage faults: skipped (mounting a tmpfs is not permitted here)"
        exit 77
    }
}

# A data folder as the game leaves it after a death on holiday: the store (made by the game, with
# the entries written by another program as startup.sh does) and both marker files.
died_on_holiday() {
    run_buddy $'expect startup buddy=alive within 1\nquit'
    expect_status 0
    python3 - "$DATA/prefs.sqlite3" <<'PY'
import sqlite3, sys
c = sqlite3.connect(sys.argv[1])
c.execute("INSERT OR REPLACE INTO entries (key, type, value) VALUES ('Dead', 'int', 1), ('Holiday', 'int', 1)")
c.commit()
PY
    : >"$DATA/RuntimeInitialize.txt"
    : >"$DATA/Player-prev (1).txt"
}

# fill_disk KB: fills the data folder's file system, then frees KB kilobytes of it again.
fill_disk() {
    dd if=/dev/zero of="$DATA/filler" bs=4k 2>/dev/null || true
    [ "$1" -eq 0 ] || truncate -s "-$1K" "$DATA/filler"
}

expect_nothing_moved() {
    if ls "$DATA" | grep -q 'corrupt-'; then ls -la "$DATA" >&2; fail "$1: a store was moved aside"; fi
}

# expect_start BUDDY_STATE: the next start shows that buddy and logs no error.
expect_start() {
    run_buddy $'expect startup within 5\nquit'
    expect_status 0
    expect_trace '"event":"startup","buddy":"'"$1"'"'
    expect_no_trace '"event":"error"'
}

quick=$'expect startup within 5\nquit'
left_as_it_is='"event":"error","text":"Key-value store .* cannot be opened \(.*\); it is left as it is and this run goes without a store: nothing is saved"'

# A full disk at the start, with nothing and with 8 KB left: the death shows through the marker
# files, the store stays as it is, and once there is room again the holiday is back.
for left in 0 8; do
    fresh_tmpfs 1m
    died_on_holiday
    fill_disk "$left"
    run_buddy "$quick"
    expect_status 0
    expect_trace '"event":"startup","buddy":"dead"'
    expect_trace "$left_as_it_is"
    expect_nothing_moved "full disk, $left KB left"
    rm "$DATA/filler"
    expect_start dead-holiday
    expect_nothing_moved "full disk, $left KB left"
done

# run_until_then_fill SCRIPT PATTERN [args]: runs the game in the background and fills the disk as
# soon as a trace line matches PATTERN.
run_until_then_fill() {
    local script="$WORK/script.txt"
    printf '%s\n' "$1" >"$script"
    TRACE="$WORK/trace.jsonl"
    STDERR="$WORK/stderr.txt"
    : >"$TRACE"
    local pattern="$2"
    shift 2
    "$@" --data-dir "$DATA" --content "$SRC/content" --seed 1 --script "$script" --trace "$TRACE" \
        2>"$STDERR" </dev/null &
    local pid=$!
    for _ in $(seq 600); do
        grep -Eq "$pattern" "$TRACE" && break
        sleep 0.05
    done
    grep -Eq "$pattern" "$TRACE" || { kill "$pid"; fail "no trace line matched $pattern"; }
    fill_disk 0
    set +e
    wait "$pid"
    STATUS=$?
    set -e
}

# The disk fills while the buddy greets (a window run, so the greeting takes real time): the
# store's write of "Dead" fails and says so, the marker files still carry the death.
fresh_tmpfs 1m
run_until_then_fill "$(cat <<'SCRIPT'
expect startup buddy=alive within 5
wait 3
key Space
expect dialogue name=intro_hello line=0 within 5
idle within 30
expect file op=create "name=Player-prev \(1\)\.txt" within 5
quit
SCRIPT
)" '"name":"intro_hello"' env SDL_VIDEODRIVER=dummy "$BUDDY"
expect_status 0
expect_no_trace '"event":"kv"'
expect_trace '"event":"error","text":"Key-value store .*: cannot write \\"Dead\\": .*"'
expect_nothing_moved "full disk at the marking"
rm "$DATA/filler"
expect_start dead

# The disk fills while the rebirth video plays (in a window, five seconds of real time): both files go, the store's erasing fails, and
# the failed rebirth says so. The store still says dead and on holiday, so nothing is lost.
fresh_tmpfs 1m
died_on_holiday
run_until_then_fill $'expect startup buddy=dead-holiday within 5\nkey Q\nexpect video state=finished within 10\nwait 0.5\nquit' \
    '"state":"playing"' env SDL_VIDEODRIVER=dummy "$BUDDY"
expect_status 0
expect_trace '"event":"file","op":"delete","name":"RuntimeInitialize.txt"'
expect_no_trace '"op":"erase-all"'
expect_trace '"event":"error","text":"The rebirth could not remove every death mark: the buddy stays dead for now"'
expect_nothing_moved "full disk at the clearing"
rm "$DATA/filler"
expect_start dead-holiday

# A read-only folder: read as it is, nothing saved, nothing moved.
fresh_tmpfs 1m
died_on_holiday
mount -o remount,ro "$DATA"
run_buddy "$quick"
expect_status 0
expect_trace '"event":"startup","buddy":"dead'
expect_trace '"event":"error","text":"Data folder .* is not writable \(Read-only file system\); it is read as it is and nothing is saved this run"'
mount -o remount,rw "$DATA"
expect_nothing_moved "read-only folder"
expect_start dead-holiday

# A store another program holds locked (an older store in rollback-journal mode, with an
# exclusive lock): the game waits a moment, then goes without the store for this run.
fresh_tmpfs 1m
: >"$DATA/RuntimeInitialize.txt"
python3 - "$DATA/prefs.sqlite3" "$WORK/locked" <<'PY' &
import os, sqlite3, sys, time
c = sqlite3.connect(sys.argv[1], isolation_level=None)
c.execute("CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID")
c.execute("INSERT INTO entries VALUES ('Dead', 'int', 1), ('Holiday', 'int', 1)")
c.execute("BEGIN EXCLUSIVE")
open(sys.argv[2], "w").close()
while os.path.exists(sys.argv[2]):
    time.sleep(0.05)
c.execute("COMMIT")
PY
locker=$!
for _ in $(seq 100); do [ -e "$WORK/locked" ] && break; sleep 0.05; done
[ -e "$WORK/locked" ] || fail "the locking program did not start"
run_buddy "$quick"
rm "$WORK/locked"
wait "$locker"
expect_status 0
expect_trace '"event":"startup","buddy":"dead"'
expect_trace "$left_as_it_is"
expect_nothing_moved "locked store"
expect_start dead-holiday

# A folder where the store should be is the player's: it stays, untouched. A FIFO would block any
# open: it is moved aside, and a fresh store starts. Neither blocks the start.
fresh_tmpfs 1m
: >"$DATA/RuntimeInitialize.txt"
mkdir "$DATA/prefs.sqlite3"
echo mine >"$DATA/prefs.sqlite3/notes.txt"
run_buddy "$quick"
expect_status 0
expect_trace '"event":"startup","buddy":"dead"'
expect_trace '"event":"error","text":"Key-value store .* is a folder, not a file\); it is left as it is.*"'
[ "$(cat "$DATA/prefs.sqlite3/notes.txt")" = mine ] || fail "the folder in the store's place was changed"
expect_nothing_moved "a folder for the store"

rmdir "$DATA/prefs.sqlite3" 2>/dev/null || rm -r "$DATA/prefs.sqlite3"
mkfifo "$DATA/prefs.sqlite3"
run_buddy "$quick"
expect_status 0
expect_trace '"event":"startup","buddy":"dead"'
expect_trace '"event":"error","text":"Key-value store .* is unreadable \(.* is not a regular file\); moved it to .*'
[ -f "$DATA/prefs.sqlite3" ] || fail "no fresh store after the FIFO"
echo "storage faults: ok"
