#!/usr/bin/env bash
# The game on a fresh machine, as a newcomer meets it. Makes Debian 12 minbase roots with
# debootstrap and, in each, does what the README says:
#   root    as root: clone, ./test, then scripts/setup-web.sh (whose sources are the classic
#           one-line /etc/apt/sources.list that debootstrap writes)
#   user    as a user without sudo: ./test stops with a plain word of what it needs and leaves
#           nothing behind; then, given sudo, the README's Installing section line by line and
#           ./test, which leaves nothing in /tmp
#   package the .deb installed into another minimal root with apt, and a headless script played
#           there by a normal user from its home, with the default folders
# Each step's output goes to WORK/<step>.log; the last lines say which steps passed.
#
# Usage: scripts/fresh-machine-check.sh [--steps root,user,package] [--deb FILE] [--work DIR]
#                                       [--cpus LIST] [--keep]
#   --deb FILE   the package for the package step (default: made with cpack in the user root)
#   --cpus LIST  runs the builds and tests on these processors only (taskset), e.g. 0-5
#   --keep       keeps the roots (WORK/root-*) for a look afterwards
# It runs from a copy of itself, so that the clone it checks can change meanwhile.
# Needs root (debootstrap and the mounts of a chroot) and Debian's mirror. Where mounting is not
# allowed it says so and exits 77 (skipped). Not part of ./test: the whole check takes about 40
# minutes on 6 processors; CI runs the package step only (.ci/run), about two minutes.
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
# Bash reads a script as it goes: a copy keeps a long run safe from edits and checkouts.
if [ -z "${BUDDY_CHECK_COPY:-}" ]; then
  copy="$(mktemp /tmp/fresh-machine-check-XXXXXX.sh)"
  cp "$0" "$copy"
  BUDDY_CHECK_COPY="$copy" BUDDY_CHECK_SRC="$src" bash "$copy" "$@" || status=$?
  rm -f "$copy"
  exit "${status:-0}"
fi
src="$BUDDY_CHECK_SRC"
tag=fresh-machine-check
source "$src/scripts/lib/packages.bash"

steps=root,user,package
deb=""
work=""
cpus=""
keep=0
while [ $# -gt 0 ]; do
  case "$1" in
    --steps) steps="$2"; shift 2 ;;
    --deb) deb="$(realpath "$2")"; shift 2 ;;
    --work) work="$2"; shift 2 ;;
    --cpus) cpus="$2"; shift 2 ;;
    --keep) keep=1; shift ;;
    *) echo "$tag: unknown argument $1 (see the top of $src/scripts/fresh-machine-check.sh)" >&2; exit 2 ;;
  esac
done
suite=bookworm
mirror="${BUDDY_DEBIAN_MIRROR:-http://deb.debian.org/debian}"

skip() { echo "$tag: skipped: $*"; exit 77; }
[ "$(id -u)" -eq 0 ] || skip "it needs root, for debootstrap and the chroot's mounts"
probe="$(mktemp -d)"
if ! mount -t tmpfs none "$probe" 2>/dev/null; then rmdir "$probe"; skip "mounting is not allowed here"; fi
umount "$probe"; rmdir "$probe"
if [ -n "$deb" ] && [ ! -f "$deb" ]; then echo "$tag: no package $deb" >&2; exit 2; fi
install_packages debootstrap git

[ -n "$work" ] || work="$(mktemp -d /var/tmp/buddy-fresh-XXXXXX)"
mkdir -p "$work"
work="$(realpath "$work")"
declare -A result=()

# Unmounts everything under a root (deepest first) and, unless kept, deletes it; a root still
# mounted somewhere is never deleted.
release() {
  local r="$1" m
  local under='index($2, r "/") == 1 || $2 == r'
  for m in $(awk -v r="$r" "$under"' {print $2}' /proc/mounts | sort -r); do
    umount "$m" 2>/dev/null || umount -l "$m"
  done
  if awk -v r="$r" "$under"' {found=1} END {exit !found}' /proc/mounts; then
    echo "$tag: $r is still mounted; not deleted" >&2
  elif [ $keep = 0 ]; then
    rm -rf --one-file-system "$r"
  fi
}
trap 'release "$work/base"' EXIT

# fresh_root NAME: sets ROOT to a new minbase root, made once and copied for each step, with the
# mounts a chroot needs; the step's shell releases it when it ends.
fresh_root() {
  local r="$work/root-$1"
  if [ ! -d "$work/base/usr" ]; then
    echo "$tag: debootstrap --variant=minbase $suite (log: $work/debootstrap.log)"
    rm -rf "$work/base"
    debootstrap --variant=minbase "$suite" "$work/base" "$mirror" >"$work/debootstrap.log" 2>&1 ||
      { tail -n 20 "$work/debootstrap.log" >&2; echo "$tag: debootstrap failed" >&2; exit 1; }
  fi
  release "$r"
  cp -a "$work/base" "$r"
  trap "release '$r'" EXIT
  cp /etc/resolv.conf "$r/etc/resolv.conf"
  # A machine on this network trusts what this one trusts: its local certificate authorities
  # (a network that inspects TLS has one) go where ca-certificates adds them when installed.
  if compgen -G "/usr/local/share/ca-certificates/*.crt" >/dev/null; then
    mkdir -p "$r/usr/local/share/ca-certificates"
    cp /usr/local/share/ca-certificates/*.crt "$r/usr/local/share/ca-certificates/"
  fi
  # The root a mount of its own, as a machine's is: a mount namespace can then make it private
  # (the storage-fault test's unshare --propagation private needs that).
  mount --bind "$r" "$r"
  mount -t proc proc "$r/proc"
  mount --bind /sys "$r/sys"
  mount --bind /dev "$r/dev"
  mount --bind /dev/pts "$r/dev/pts"
  mount -t tmpfs tmpfs "$r/dev/shm"
  # The X and ICE socket folders, as a booted machine makes them (systemd-tmpfiles): not the
  # first X server's user's.
  install -d -m 1777 "$r/tmp/.X11-unix" "$r/tmp/.ICE-unix"
  ROOT="$r"
}

# in_root ROOT USER COMMAND: runs COMMAND with bash in ROOT as USER, with a clean login-like
# environment (as a newcomer's terminal has), on the chosen processors.
in_root() {
  local r="$1" user="$2" home=/root path=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
  [ "$user" = root ] || { home="/home/$user"; path=/usr/local/bin:/usr/bin:/bin; }
  local run=(chroot "$r" runuser -u "$user" -- env -i HOME="$home" USER="$user" LOGNAME="$user"
             PATH="$path" LANG=C.UTF-8 TERM=dumb bash -c "cd && $3")
  [ -z "$cpus" ] || run=(taskset -c "$cpus" "${run[@]}")
  "${run[@]}"
}

add_user() {
  chroot "$1" useradd --create-home --shell /bin/bash "$2"
}

clone_into() { # ROOT USER
  local home=/root
  [ "$2" = root ] || home="/home/$2"
  git clone -q "$src" "$1$home/buddy"
  chroot "$1" chown -R "$2:" "$home/buddy"
}

# step NAME: runs step_NAME in a shell of its own that stops at the first failing command.
step() {
  local log="$work/$1.log" rc
  echo "$tag: step $1 (log: $log), $(date +%H:%M:%S)"
  set +e
  (set -e; "step_$1") >"$log" 2>&1
  rc=$?
  set -e
  if [ $rc = 0 ]; then result[$1]=passed; else result[$1]="FAILED (rc $rc; see $log)"; tail -n 30 "$log"; fi
  echo "$tag: step $1 ${result[$1]}, $(date +%H:%M:%S)"
}

step_root() {
  fresh_root root; local r="$ROOT"
  clone_into "$r" root
  in_root "$r" root "cd buddy && ./test"
  # debootstrap's sources are the classic one-line file: the web setup adds its entry from it.
  test -f "$r/etc/apt/sources.list"
  test ! -e "$r/etc/apt/sources.list.d/debian.sources"
  in_root "$r" root "cd buddy && scripts/setup-web.sh"
  test -s "$r/etc/apt/sources.list.d/buddy-web-src.list"
}

step_user() {
  fresh_root user; local r="$ROOT"
  add_user "$r" newcomer
  clone_into "$r" newcomer
  # Without root or sudo: a plain message, a failure, and nothing left in the clone.
  if in_root "$r" newcomer "cd buddy && ./test" >"$work/user-nosudo.txt" 2>&1; then
    echo "./test passed without the packages it needs"; return 1
  fi
  cat "$work/user-nosudo.txt"
  grep -q "needs root or sudo" "$work/user-nosudo.txt"
  grep -q "apt-get install --no-install-recommends .*cmake" "$work/user-nosudo.txt"
  local left
  left="$(git -c safe.directory='*' -C "$r/home/newcomer/buddy" status --porcelain --ignored)"
  [ -z "$left" ] || { echo "left behind in the clone: $left"; return 1; }
  # Given sudo, the Installing section line by line, then ./test.
  in_root "$r" root "apt-get update -q && apt-get install -y -q --no-install-recommends sudo"
  echo "newcomer ALL=(ALL) NOPASSWD: ALL" >"$r/etc/sudoers.d/newcomer"
  awk '/^## Installing/ {on=1} on && /^```sh/ {code=1; next} code && /^```/ {exit} code' \
    "$r/home/newcomer/buddy/README.md" | sed 's/[[:space:]]*#.*$//' | grep -v '^[[:space:]]*$' >"$work/installing.sh"
  [ -s "$work/installing.sh" ]
  cp "$work/installing.sh" "$r/home/newcomer/installing.sh"
  local line n=0
  while IFS= read -r line; do
    n=$((n + 1))
    echo "== Installing, line $n: $line"
    # Each line in a shell of its own, in the clone, as the reader types them one after another;
    # `cd build` carries over to the next line as it would in one terminal.
    # A window cannot open here: the game's own line is played headless for two seconds.
    [ "$line" != buddy ] || line="buddy --headless --max-seconds 2"
    in_root "$r" newcomer "cd buddy && { [ ! -f ~/.where ] || cd \"\$(cat ~/.where)\"; } && $line; rc=\$?; pwd >~/.where; exit \$rc" < <(yes)
  done <"$work/installing.sh"
  in_root "$r" newcomer "rm -f ~/.where && command -v buddy"
  in_root "$r" newcomer "cd buddy && ./test"
  cp "$(ls "$r"/home/newcomer/buddy/build/buddy_*.deb | head -n1)" "$work/"
  # The suite leaves nothing of a normal user's in the temporary folders.
  left="$(find "$r/tmp" "$r/var/tmp" -mindepth 1 -uid "$(chroot "$r" id -u newcomer)" | head -n 20)"
  [ -z "$left" ] || { echo "./test left in the temporary folders: $left"; return 1; }
}

step_package() {
  [ -n "$deb" ] || deb="$(ls "$work"/buddy_*.deb 2>/dev/null | head -n1 || true)"
  [ -n "$deb" ] || { echo "no package: give --deb FILE or run the user step first"; return 1; }
  fresh_root package; local r="$ROOT"
  cp "$deb" "$r/tmp/"
  in_root "$r" root "apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q /tmp/$(basename "$deb")"
  add_user "$r" player
  printf 'wait 2\nscreenshot room.png\nquit\n' >"$r/home/player/room.script"
  chroot "$r" chown player: /home/player/room.script
  in_root "$r" player "buddy --headless --seed 1 --script room.script --trace trace.jsonl"
  grep -q '"event":"scene","name":"Main"' "$r/home/player/trace.jsonl"
  if grep -q '"event":"error"' "$r/home/player/trace.jsonl"; then return 1; fi
  test -s "$r/home/player/room.png"
  test -f "$r/home/player/.local/share/buddy/prefs.sqlite3"
  test -f "$r/usr/share/games/buddy/scenes/Main.json"
  test -f "$r/usr/share/doc/buddy/copyright"
}

for s in ${steps//,/ }; do
  case "$s" in
    root|user|package) step "$s" ;;
    *) echo "$tag: no step $s (root, user, package)" >&2; exit 2 ;;
  esac
done
status=0
for s in ${steps//,/ }; do
  echo "$tag: $s: ${result[$s]}"
  [ "${result[$s]}" = passed ] || status=1
done
exit $status
