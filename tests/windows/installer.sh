#!/usr/bin/env bash
# The installer (cpack's NSIS package, made here when the build tree has none) installs silently
# into a folder of its own, with a Start menu entry and an uninstaller, and the installed game
# plays a script there. In a wine prefix of its own, so the installation is this test's alone.
source "$(dirname "$0")/../e2e/lib/common.bash"
build="$(cd "$(dirname "$BUDDY")" && pwd)"
installer="$(ls -t "$build"/Buddy-*-windows-x64.exe 2>/dev/null | head -n1)"
if [ -z "$installer" ] || [ "$installer" -ot "$build/buddy.exe" ]; then
    (cd "$build" && cpack -G NSIS >/dev/null) || fail "cpack could not make the installer"
    installer="$(ls -t "$build"/Buddy-*-windows-x64.exe | head -n1)"
fi
export WINEPREFIX="$WORK/wine" WINEDEBUG=-all
trap 'wineserver -k 2>/dev/null; rm -rf "$WORK"' EXIT
wineboot -i >/dev/null 2>&1 || true

target="$WORK/安装/游戏"
# NSIS takes the folder as the last argument, unquoted, in the system's own form.
wine "$installer" /S "/D=Z:${target//\//\\}" >/dev/null 2>&1 || fail "the silent installation failed"
wineserver -w
for file in buddy.exe OpenAL32.dll unifont.otf content/scenes/Main.json licences/OpenAL-Soft.txt \
            licences/openal-soft-source.tar.xz Uninstall.exe; do
    [ -e "$target/$file" ] || fail "the installation has no $file: $(ls "$target" 2>&1)"
done
# For the player, or for all users where the installing account is an administrator (as under wine).
find "$WINEPREFIX/drive_c" -path "*Start Menu/Programs/Buddy/Buddy.lnk" | grep -q . ||
    fail "no Start menu entry"

BUDDY="$target/buddy.exe"
# The greeting, after which the game remembers the buddy in the store and its marks.
printf '%s\n' 'wait 1' 'key Space' 'expect dialogue name=intro_hello line=0 within 2' 'expect kv op=set key=Dead within 40' quit \
    >"$WORK/script.txt"
set +e
(cd "$WORK" && wine "$BUDDY" --headless --data-dir "$DATA" --seed 1 --script "$WORK/script.txt" \
    --trace "$WORK/trace.jsonl" 2>"$WORK/stderr.txt" </dev/null)
STATUS=$?
set -e
TRACE="$WORK/trace.jsonl"
STDERR="$WORK/stderr.txt"
expect_status 0
expect_no_trace '"event":"error"'
expect_trace '"event":"startup","buddy":"alive"'
[ -s "$DATA/prefs.sqlite3" ] && [ -e "$DATA/RuntimeInitialize.txt" ] || fail "nothing was kept in the data folder"
echo "installer: ok"
