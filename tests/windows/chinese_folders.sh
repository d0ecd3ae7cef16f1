#!/usr/bin/env bash
# The game installed in a folder named 游戏, for a player whose profile is 用户张伟, finds its
# content, font and sound library beside itself, keeps its data, settings and log in
# %APPDATA%\Buddy of that profile and writes a script's picture to a Chinese-named file; --data-dir
# and --config-dir with Chinese names are followed too. Its own wine prefix, so the profile is this
# test's alone.
source "$(dirname "$0")/../e2e/lib/common.bash"
build="$(cd "$(dirname "$BUDDY")" && pwd)"
game="$WORK/游戏"
cmake --install "$build" --prefix "$game" >/dev/null
export WINEPREFIX="$WORK/wine" WINEDEBUG=-all
trap 'wineserver -k 2>/dev/null; rm -rf "$WORK"' EXIT
unset XDG_CONFIG_HOME
wineboot -i >/dev/null 2>&1 || true
profile='C:\users\用户张伟'
folders='HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders'
wine reg add "$folders" /v AppData /t REG_EXPAND_SZ /d "$profile\\AppData\\Roaming" /f >/dev/null 2>&1
wineserver -w
home="$WINEPREFIX/drive_c/users/用户张伟"

# Settings: Music one step down, saved at once; then a picture into a Chinese-named file.
script="$WORK/脚本.txt"
cat >"$script" <<'SCRIPT'
wait 1
key Space
expect dialogue name=intro_hello line=0 within 2
key Escape
key Down
key Return
expect menu panel=settings within 1
key Left
key Escape
key Escape
expect menu panel=none
screenshot 截图/房间.png
quit
SCRIPT
run() {
    mkdir -p "$game/截图"
    set +e
    (cd "$game" && wine "$game/buddy.exe" --headless --seed 1 --script "$script" --trace "$game/trace.jsonl" "$@" \
        2>"$WORK/stderr.txt" </dev/null)
    STATUS=$?
    set -e
    TRACE="$game/trace.jsonl"
    STDERR="$WORK/stderr.txt"
}

run
expect_status 0
expect_no_trace '"event":"error"'
expect_trace '"event":"settings".*"musicVolume":90'
appdata="$home/AppData/Roaming/Buddy"
for file in settings.json prefs.sqlite3 buddy.log; do
    [ -s "$appdata/$file" ] || fail "no $file in the profile's AppData\\Buddy: $(ls -R "$home" 2>&1 | head -20)"
done
grep -q '"musicVolume": *90' "$appdata/settings.json" || fail "the music setting was not saved: $(cat "$appdata/settings.json")"
head -n1 "$appdata/buddy.log" | grep -q 'settings C:\\users\\用户张伟\\AppData\\Roaming\\Buddy\\settings.json' ||
    fail "the log's first line does not name the settings file: $(head -n1 "$appdata/buddy.log")"
[ -s "$game/截图/房间.png" ] || fail "no screenshot 截图/房间.png"
# No CRLF: the trace and the log are written in binary mode.
! grep -q $'\r' "$TRACE" "$appdata/buddy.log" || fail "a carriage return in the trace or the log"

# Named folders with Chinese names: the data and the settings go there, and nowhere else.
rm -rf "$appdata"
run --data-dir "$WORK/数据" --config-dir "$WORK/设置"
expect_status 0
expect_no_trace '"event":"error"'
[ -s "$WORK/数据/prefs.sqlite3" ] && [ -s "$WORK/数据/buddy.log" ] || fail "nothing was kept in --data-dir 数据"
[ -s "$WORK/设置/settings.json" ] || fail "no settings.json in --config-dir 设置"
[ ! -e "$appdata" ] || fail "AppData\\Buddy was used although both folders were named"
echo "chinese folders: ok"
