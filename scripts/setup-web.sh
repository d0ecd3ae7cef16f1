#!/usr/bin/env bash
# Sets up the browser build: installs Debian's emscripten, chromium and fonttools, fetches the
# game's libraries as Debian source packages, builds each once into the static prefix
# build-web/deps/prefix (a stamp per library makes a second run quick), the browser driver from
# npm (pinned in package-lock.json), then configures the `web` preset.
# Nothing is downloaded from anywhere but Debian's and npm's registries.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

source scripts/lib/packages.bash

packages=(emscripten node-acorn chromium fonttools fonts-unifont dpkg-dev tcl perl unicode-data python3 cmake nlohmann-json3-dev)
# A node installed otherwise brings its own npm; Debian's is needed only without one.
command -v npm >/dev/null || packages+=(nodejs npm)

# Source packages need a deb-src entry: the binary entries repeated as deb-src, in whichever form
# the system keeps them (deb822 .sources files, or the classic one-line sources.list).
src_sources=/etc/apt/sources.list.d/buddy-web-src.sources
src_list=/etc/apt/sources.list.d/buddy-web-src.list
apt_lists=(/etc/apt/sources.list /etc/apt/sources.list.d/*.list)
apt_sources=(/etc/apt/sources.list.d/*.sources)
if ! grep -Eqs '^[[:space:]]*deb-src[[:space:]]' "${apt_lists[@]}" &&
   ! grep -Eqs '^Types:.*deb-src' "${apt_sources[@]}"; then
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    src_file=$src_sources
    entry="$(sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources)"
  else
    src_file=$src_list
    entry="$(sed -En 's/^[[:space:]]*deb([[:space:]])/deb-src\1/p' "${apt_lists[@]}" 2>/dev/null || true)"
  fi
  if [ -z "$entry" ]; then
    echo "setup-web: found no Debian entry in /etc/apt/sources.list or /etc/apt/sources.list.d/" >&2
    echo "  to repeat as deb-src; add a deb-src line for Debian's archive and run this again." >&2
    exit 1
  fi
  echo "setup-web: adding the Debian source entry $src_file"
  # The entry is made whole before it is written, and taken away again if apt cannot read it.
  printf '%s\n' "$entry" | as_root "adding the Debian source entry $src_file" \
    "write these lines into $src_file, then run apt-get update:"$'\n'"$entry" tee "$src_file" >/dev/null &&
  as_root "reading the source entry" "apt-get update" apt-get update -q || {
    [ -e "$src_file" ] && as_root "taking the source entry away" "rm $src_file" rm -f "$src_file"
    echo "setup-web: the Debian source entry could not be added" >&2
    exit 1
  }
fi
install_packages "${packages[@]}"

export NODE_PATH=/usr/share/nodejs

deps="$root/build-web/deps"
prefix="$deps/prefix"
mkdir -p "$deps/src" "$deps/build" "$prefix"
jobs="${BUDDY_JOBS:-$(nproc)}"

# Fetches a source package (once) and gives its unpacked folder. It is unpacked aside and moved
# into place whole, so an interrupted fetch leaves no half-unpacked folder to build from.
fetch() {
  local pkg="$1" dir
  dir="$(find "$deps/src" -maxdepth 1 -mindepth 1 -type d -name "$2*" | head -n1)"
  if [ -z "$dir" ]; then
    local aside="$deps/fetch/$pkg"
    rm -rf "$aside"; mkdir -p "$aside"
    (cd "$aside" && apt-get source -q "$pkg" >/dev/null) || {
      echo "setup-web: the Debian source package $pkg is not served" >&2; exit 1; }
    dir="$(find "$aside" -maxdepth 1 -mindepth 1 -type d -name "$2*" | head -n1)"
    [ -n "$dir" ] || { echo "setup-web: $pkg unpacked to no folder $2*" >&2; exit 1; }
    mv "$dir" "$deps/src/" && rm -rf "$aside"
    dir="$deps/src/$(basename "$dir")"
  fi
  echo "$dir"
}

# A library is built when its stamp is missing or names other options (so a change here rebuilds
# it); the stamp is written only once it is installed.
built() { [ -f "$deps/$1.stamp" ] && [ "$(cat "$deps/$1.stamp")" = "$2" ]; }

# build NAME PACKAGE DIRPREFIX [cmake options...]: one library, once.
build() {
  local name="$1" pkg="$2" dirprefix="$3"; shift 3
  set -- -DCMAKE_BUILD_TYPE=MinSizeRel "$@"
  built "$name" "$*" && return 0
  rm -f "$deps/$name.stamp"
  local src; src="$(fetch "$pkg" "$dirprefix")"
  echo "setup-web: building $name from $(basename "$src")"
  rm -rf "$deps/build/$name"
  emcmake cmake -S "$src" -B "$deps/build/$name" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$deps/$name.log" 2>&1 &&
  cmake --build "$deps/build/$name" -j"$jobs" >>"$deps/$name.log" 2>&1 &&
  cmake --install "$deps/build/$name" >>"$deps/$name.log" 2>&1 || {
    echo "setup-web: building $name failed; see $deps/$name.log" >&2; tail -n 30 "$deps/$name.log" >&2; exit 1; }
  echo "$*" >"$deps/$name.stamp"
}

# Only what the game uses, for a small page: SDL without the subsystems it never starts (sound
# goes through OpenAL) and without YUV and run-length-encoded surfaces; FreeType with the modules
# an OpenType font with CFF outlines needs.
build sdl2 libsdl2 libsdl2-2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_AUDIO=OFF \
  -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_LOCALE=OFF \
  -DSDL_FILESYSTEM=OFF "-DCMAKE_C_FLAGS=-DSDL_HAVE_YUV=0 -DSDL_HAVE_RLE=0"
ft_modules='autofit|cff|psaux|pshinter|psnames|sfnt|smooth|raster1'
ft_header="$deps/ftmodule-${ft_modules//|/-}.h"
ft_src="$(fetch freetype freetype-)"
grep -E "^FT_USE_MODULE.*($ft_modules)" "$ft_src/include/freetype/config/ftmodule.h" >"$ft_header"
build freetype freetype freetype- -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_ZLIB=ON "-DCMAKE_C_FLAGS=-DFT_CONFIG_MODULES_H=\\\"$ft_header\\\""
build sdl2-ttf libsdl2-ttf libsdl2-ttf- -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DSDL2TTF_VENDORED=OFF \
  -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
build sdl2-image libsdl2-image libsdl2-image- -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_AVIF=OFF \
  -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF \
  -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF \
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
ln -sfn /usr/include/nlohmann "$prefix/include/nlohmann"
build box2d box2d box2d- -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF

# RE2's tables are made from Debian's Unicode data, as its package build does (each written
# aside first, so an interrupted run leaves no half table).
src="$(fetch re2 re2-)"
for table in perl_groups:perl:make_perl_groups.pl unicode_groups:python3:make_unicode_groups.py \
             unicode_casefold:python3:make_unicode_casefold.py; do
  IFS=: read -r name tool maker <<<"$table"
  [ -f "$src/re2/$name.cc" ] && continue
  "$tool" "$src/re2/$maker" >"$src/re2/$name.cc.part" || { echo "setup-web: making RE2's $name failed" >&2; exit 1; }
  mv "$src/re2/$name.cc.part" "$src/re2/$name.cc"
done
build re2 re2 re2- -DRE2_BUILD_TESTING=OFF

# SQLite's source package has no CMake build: its amalgamation is compiled directly, small, with
# the features the game's store uses.
sqlite_flags=(-Os -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 -DSQLITE_DEFAULT_MEMSTATUS=0
              -DSQLITE_OMIT_DEPRECATED -DSQLITE_OMIT_SHARED_CACHE -DSQLITE_OMIT_PROGRESS_CALLBACK
              -DSQLITE_OMIT_DECLTYPE -DSQLITE_OMIT_JSON)
if ! built sqlite3 "${sqlite_flags[*]}"; then
  rm -f "$deps/sqlite3.stamp"
  src="$(fetch sqlite3 sqlite3-)"
  echo "setup-web: building sqlite3 from $(basename "$src")"
  out="$deps/build/sqlite3"; rm -rf "$out"; mkdir -p "$out"
  if [ ! -f "$src/sqlite3.c" ]; then
    (cd "$out" && "$src/configure" >"$deps/sqlite3.log" 2>&1 && make sqlite3.c sqlite3.h >>"$deps/sqlite3.log" 2>&1)
    amalgamation="$out"
  else
    amalgamation="$src"
  fi
  emcc "${sqlite_flags[@]}" -c "$amalgamation/sqlite3.c" -o "$out/sqlite3.o" >>"$deps/sqlite3.log" 2>&1 &&
  emar rcs "$out/libsqlite3.a" "$out/sqlite3.o" || {
    echo "setup-web: building sqlite3 failed; see $deps/sqlite3.log" >&2; exit 1; }
  cp "$amalgamation/sqlite3.h" "$prefix/include/"
  mv "$out/libsqlite3.a" "$prefix/lib/libsqlite3.a"
  echo "${sqlite_flags[*]}" >"$deps/sqlite3.stamp"
fi

# The browser driver for the tests; npm only, never a browser download.
if [ -f package-lock.json ] && [ ! -d node_modules/puppeteer-core ]; then
  PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund >/dev/null
fi

cmake --preset web >/dev/null
