#!/usr/bin/env bash
# Kills the game (SIGKILL, through strace --inject) at each mutating system call it makes on its
# data folder while it writes the death marks (the intro's first dialogue) and while it clears
# them (the rebirth video's completion), one kill a run; after each kill it starts the game again
# on the same folder and checks what the restart shows (check_restart.py). Runs in a mount
# namespace of its own with a private /dev/shm, as root.
#
# usage: tests/reliability/kill_campaign.sh [BUDDY] [OUT_DIR]
#   BUDDY: the game binary (default build/buddy); OUT_DIR keeps every run's files (default: a
#   temporary folder, removed at the end). Prints one line a kill and the totals.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
SRC="$(cd "$here/../.." && pwd)"
BUDDY="$(realpath "${1:-$SRC/build/buddy}")"
if [ -z "${BUDDY_PRIVATE_MOUNTS:-}" ]; then
    BUDDY_PRIVATE_MOUNTS=1 exec unshare -m --propagation private bash "$0" "$BUDDY" "${2:-}"
fi
mount -t tmpfs -o size=64m tmpfs /dev/shm
command -v strace >/dev/null || { echo "kill campaign: needs strace (scripts/setup.sh installs it)" >&2; exit 1; }

OUT="${2:-}"
if [ -z "$OUT" ]; then
    OUT="$(mktemp -d)"
    trap 'rm -rf "$OUT"' EXIT
fi
mkdir -p "$OUT"
SYSCALLS=write,pwrite64,writev,pwritev,pwritev2,fsync,fdatasync,ftruncate,fallocate,open,openat,creat,unlink,unlinkat,rename,renameat,renameat2,mkdir,mkdirat,rmdir,link,linkat,symlink,symlinkat

# game DATA SCRIPT TRACE [strace options...]: one headless run, under strace when options are given.
game() {
    local data="$1" script="$2" trace="$3"
    shift 3
    local run=("$BUDDY" --headless --data-dir "$data" --content "$SRC/content" --seed 1 --script "$script"
        --trace "$trace")
    set +e
    if [ $# -gt 0 ]; then
        timeout 120 strace -f -qq -y "$@" "${run[@]}" >/dev/null 2>>"$OUT/stderr.txt" </dev/null
    else
        timeout 30 "${run[@]}" >/dev/null 2>>"$OUT/stderr.txt" </dev/null
    fi
    local status=$?
    set -e
    return $status
}

# The first start's intro, up to the death's last mark.
cp "$here/mark.script" "$OUT/mark.script"
cat >"$OUT/clear.script" <<'SCRIPT'
expect startup buddy=dead-holiday within 1
key Q
expect host method=RebornVideo
expect kv op=erase-all within 8
quit
SCRIPT
printf 'expect startup within 5\nquit\n' >"$OUT/restart.script"

# The folders the two runs start from: an empty one, and one with a buddy that died on holiday,
# left by the game itself (its marking run, the trip's entry, and one more start).
rm -rf "$OUT/start-mark" "$OUT/start-clear" "$OUT/stderr.txt"
mkdir -p "$OUT/start-mark" "$OUT/start-clear"
game "$OUT/start-clear" "$OUT/mark.script" "$OUT/prep.jsonl" || { echo "the marking run failed" >&2; exit 1; }
python3 -c 'import sqlite3, sys; c = sqlite3.connect(sys.argv[1]); c.execute("INSERT OR REPLACE INTO entries VALUES (?, ?, ?)", ("Holiday", "int", 1)); c.commit()' \
    "$OUT/start-clear/prefs.sqlite3"
game "$OUT/start-clear" "$OUT/restart.script" "$OUT/prep.jsonl"
grep -q '"buddy":"dead-holiday"' "$OUT/prep.jsonl" || { echo "the prepared folder does not start on holiday" >&2; exit 1; }

declare -A total
kills=0 inside=0 faults=0
for scenario in mark clear; do
    data="$OUT/data"
    rm -rf "$data" && cp -a "$OUT/start-$scenario" "$data"
    game "$data" "$OUT/$scenario.script" "$OUT/ref.jsonl" -s 400 -o "$OUT/$scenario.ref" -e trace="$SYSCALLS" \
        || { echo "the $scenario reference run failed" >&2; exit 1; }
    python3 "$here/kill_points.py" "$OUT/$scenario.ref" "$data" "$OUT/ref.jsonl" >"$OUT/$scenario.points"
    while read -r syscall n phase what; do
        rm -rf "$data" && cp -a "$OUT/start-$scenario" "$data"
        rm -f "$OUT/killed.jsonl" "$OUT/restart.jsonl"
        status=0
        # (A subshell, so that the shell's own "Killed" notice stays out of the output.)
        (game "$data" "$OUT/$scenario.script" "$OUT/killed.jsonl" -o "$OUT/killed.strace" -e trace="$syscall" \
            --inject="$syscall:signal=KILL:when=$n") 2>/dev/null || status=$?
        # The file the reference run's call was on, as strace -y writes it: "path" or fd<path>.
        target="$(grep -oE '"[^"]*"|<[^>]*>' <<<"$what" | grep -F "$data" | head -1)"
        target="${target%%.write-test-*}" # the folder's write test takes a new name each run
        if [ "$status" -ne 137 ] || ! grep -q 'killed by SIGKILL' "$OUT/killed.strace"; then
            result="not-killed exit $status"
        elif ! grep -v 'killed by' "$OUT/killed.strace" | grep -E "^[0-9]+ +$syscall\(" | tail -1 | grep -qF "$target"; then
            result="misaligned $(grep -v 'killed by' "$OUT/killed.strace" | tail -1 | cut -c1-100)"
        else
            status=0
            game "$data" "$OUT/restart.script" "$OUT/restart.jsonl" || status=$?
            if [ "$status" -eq 124 ]; then result="hang restart"
            elif [ "$status" -ne 0 ]; then result="restart-failed exit $status"
            else result="$(python3 "$here/check_restart.py" "$scenario" "$data" "$OUT/killed.jsonl" "$OUT/restart.jsonl")"
            fi
        fi
        kind="${result%% *}"
        total[$kind]=$(( ${total[$kind]:-0} + 1 ))
        kills=$((kills + 1))
        [ "$phase" = write ] && inside=$((inside + 1))
        [ "$kind" = ok ] || faults=$((faults + 1))
        printf '%-5s %-9s %-3s %-5s %s | %s\n' "$scenario" "$syscall" "$n" "$phase" "$result" "${what:0:70}"
    done <"$OUT/$scenario.points"
done
others=$((faults - ${total[lost]:-0} - ${total[integrity]:-0} - ${total[wrong-start]:-0} - ${total[hang]:-0}))
echo "kills: $kills, inside the write sequences: $inside; acknowledged writes lost: ${total[lost]:-0};" \
    "integrity failures: ${total[integrity]:-0}; wrong starts: ${total[wrong-start]:-0};" \
    "hung restarts: ${total[hang]:-0}; other faults (no kill, misaligned kill, failed restart): $others"
[ "$faults" -eq 0 ]
