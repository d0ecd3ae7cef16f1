#!/usr/bin/env bash
# The Debian package: `cpack -G DEB` over the build tree gives a .deb that holds the program, its
# content, the desktop entry and the icons under /usr, and depends on the libraries the program
# links and on the font, recommends the page opener, describes itself cleanly and carries its
# copyright and changelog where Debian keeps them.
source "$(dirname "$0")/lib/common.bash"
BUILD="$(dirname "$BUDDY")"
ID=org.buddycompanion.Buddy

(cd "$WORK" && cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$WORK/out" >"$WORK/cpack.log" 2>&1) ||
    { cat "$WORK/cpack.log" >&2; fail "cpack -G DEB"; }
deb=$(ls "$WORK"/out/buddy_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || { cat "$WORK/cpack.log" >&2; fail "no buddy_*.deb was made"; }

dpkg-deb -c "$deb" | awk '{print $6}' >"$WORK/files.txt"
for f in ./usr/bin/buddy ./usr/share/games/buddy/scenes/Main.json ./usr/share/applications/$ID.desktop \
         ./usr/share/metainfo/$ID.metainfo.xml ./usr/share/icons/hicolor/256x256/apps/$ID.png \
         ./usr/share/doc/buddy/copyright ./usr/share/doc/buddy/changelog.gz; do
    grep -qxF "$f" "$WORK/files.txt" || fail "the package lacks $f"
done
if grep -q '^./usr/share/games/buddy/.*README.md$' "$WORK/files.txt"; then fail "the package carries the content's notes"; fi

depends=$(dpkg-deb -f "$deb" Depends)
for lib in fonts-unifont libsdl2 libsdl2-ttf libsdl2-image libopenal libsqlite3 libbox2d; do
    grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
recommends="$(dpkg-deb -f "$deb" Recommends)"
case ", $recommends," in *", xdg-utils,"*) ;; *) fail "the package does not recommend xdg-utils ($recommends)";; esac
description=$(dpkg-deb -f "$deb" Description)
if grep -q ";" <<<"$description"; then fail "the description carries a list's \";\": $description"; fi
mkdir -p "$WORK/unpacked"
dpkg-deb -x "$deb" "$WORK/unpacked"
gzip -dc "$WORK/unpacked/usr/share/doc/buddy/changelog.gz" | head -n1 |
    grep -q "^buddy ($(dpkg-deb -f "$deb" Version)) " || fail "the changelog does not begin with this version"
grep -q "^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/" \
    "$WORK/unpacked/usr/share/doc/buddy/copyright" || fail "the copyright file is not in Debian's format"
[ "$(dpkg-deb -f "$deb" Package)" = buddy ] || fail "the package is not named buddy"
echo "package_deb: ok"
