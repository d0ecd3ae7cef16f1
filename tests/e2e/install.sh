#!/usr/bin/env bash
# The installed game: `cmake --install` into ~/.local of a home of its own, then the installed
# program started from a folder outside the source tree with the real default folders finds its
# content beside itself, draws the room and keeps its saves apart from the content, so that
# deleting the save folder leaves a game that still starts; an install of the older layout
# (content in share/buddy) still starts; the desktop entry and the metadata pass their validators.
source "$(dirname "$0")/lib/common.bash"
BUILD="$(dirname "$BUDDY")"
PLAYER_HOME="$WORK/home"
PREFIX="$PLAYER_HOME/.local"
ID=org.buddycompanion.Buddy

cmake --install "$BUILD" --prefix "$PREFIX" >"$WORK/install.log" || { cat "$WORK/install.log" >&2; fail "cmake --install"; }
for f in bin/buddy share/games/buddy/scenes/Main.json share/applications/$ID.desktop \
         share/metainfo/$ID.metainfo.xml share/games/buddy/screenshots/room.png; do
    [ -e "$PREFIX/$f" ] || fail "$f was not installed"
done
for size in 16 24 32 48 64 128 256; do
    [ -f "$PREFIX/share/icons/hicolor/${size}x${size}/apps/$ID.png" ] || fail "no ${size}px icon"
done

desktop-file-validate "$PREFIX/share/applications/$ID.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$PREFIX/share/metainfo/$ID.metainfo.xml" >"$WORK/as.log" 2>&1 ||
    { cat "$WORK/as.log" >&2; fail "appstreamcli validate"; }

# Started from elsewhere as the player would: no --content, no --data-dir, the home's own folders.
mkdir -p "$WORK/elsewhere"
printf 'wait 1\nscreenshot %s\nquit\n' "$WORK/room.png" >"$WORK/elsewhere/room.script"
TRACE="$WORK/trace.jsonl"
play_installed() {
    (cd "$WORK/elsewhere" && env -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$PLAYER_HOME" \
        "$PREFIX/bin/buddy" --headless --seed 1 "$@" --script room.script --trace "$TRACE" \
        2>"$WORK/stderr.txt" </dev/null) || { cat "$WORK/stderr.txt" >&2; fail "the installed game did not run ($*)"; }
    expect_trace '"event":"scene","name":"Main"'
    expect_no_trace '"event":"error"'
}
play_installed
expect_no_trace 'content lies in its data folder'
python3 "$(dirname "$0")/lib/png_blocks.py" "$WORK/room.png" 960 540 2 480 270 || fail "the room as installed"
SAVES="$PLAYER_HOME/.local/share/buddy"
[ -f "$SAVES/prefs.sqlite3" ] && [ -f "$SAVES/buddy.log" ] || fail "the saves are not in $SAVES"
[ ! -e "$SAVES/scenes" ] || fail "the content lies in the save folder"
written=$(find "$PREFIX/share/games/buddy" -newer "$WORK/elsewhere/room.script" | head -3)
[ -z "$written" ] || fail "the game wrote among its content: $written"

# Starting over deletes the save folder only; the game still starts, with fresh saves.
rm -rf "$SAVES"
play_installed
[ -f "$SAVES/prefs.sqlite3" ] || fail "no fresh saves after starting over"

# An install of the older layout, its content in share/buddy among the saves, still starts.
cp -a "$PREFIX/share/games/buddy/." "$SAVES/"
rm -rf "$PREFIX/share/games"
play_installed
expect_trace '"event":"log","text":"the game.s content lies in its data folder .*deleting the saves would delete the game'

# Without any content beside it, the program says where it looked and how to name one.
mkdir -p "$WORK/lonely/bin"
cp "$PREFIX/bin/buddy" "$WORK/lonely/bin/"
set +e
"$WORK/lonely/bin/buddy" --headless --data-dir "$DATA" --max-seconds 1 2>"$WORK/lonely.txt" </dev/null
status=$?
set -e
[ "$status" -eq 1 ] || fail "a program without content exited $status, expected 1"
grep -q -- "--content" "$WORK/lonely.txt" || { cat "$WORK/lonely.txt" >&2; fail "no word of --content"; }
echo "install: ok"
