#!/usr/bin/env bash
# The installed game: `cmake --install` into a fresh prefix, then the installed program started
# from a folder outside the source tree finds its content beside itself and draws the room; the
# desktop entry and the metadata pass their validators.
source "$(dirname "$0")/lib/common.bash"
BUILD="$(dirname "$BUDDY")"
PREFIX="$WORK/prefix"
ID=org.buddycompanion.Buddy

cmake --install "$BUILD" --prefix "$PREFIX" >"$WORK/install.log" || { cat "$WORK/install.log" >&2; fail "cmake --install"; }
for f in bin/buddy share/buddy/scenes/Main.json share/applications/$ID.desktop \
         share/metainfo/$ID.metainfo.xml share/buddy/screenshots/room.png; do
    [ -e "$PREFIX/$f" ] || fail "$f was not installed"
done
for size in 16 24 32 48 64 128 256; do
    [ -f "$PREFIX/share/icons/hicolor/${size}x${size}/apps/$ID.png" ] || fail "no ${size}px icon"
done

desktop-file-validate "$PREFIX/share/applications/$ID.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$PREFIX/share/metainfo/$ID.metainfo.xml" >"$WORK/as.log" 2>&1 ||
    { cat "$WORK/as.log" >&2; fail "appstreamcli validate"; }

# Started from elsewhere, with no --content: the installed content is found beside the program.
mkdir -p "$WORK/elsewhere"
printf 'wait 1\nscreenshot %s\nquit\n' "$WORK/room.png" >"$WORK/elsewhere/room.script"
(cd "$WORK/elsewhere" && "$PREFIX/bin/buddy" --headless --data-dir "$DATA" --seed 1 \
    --script room.script --trace "$WORK/trace.jsonl" 2>"$WORK/stderr.txt" </dev/null) ||
    { cat "$WORK/stderr.txt" >&2; fail "the installed game did not run"; }
TRACE="$WORK/trace.jsonl"
expect_trace '"event":"scene","name":"Main"'
expect_no_trace '"event":"error"'
python3 "$(dirname "$0")/lib/png_blocks.py" "$WORK/room.png" 960 540 2 480 270 || fail "the room as installed"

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
