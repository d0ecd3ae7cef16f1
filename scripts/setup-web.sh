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
source scripts/lib/debian-sources.bash

packages=(emscripten node-acorn chromium fonttools fonts-unifont dpkg-dev tcl perl unicode-data python3 cmake nlohmann-json3-dev)
# Brotli for the page's precompressed copies.
packages+=(brotli)
# A node installed otherwise brings its own npm; Debian's is needed only without one.
command -v npm >/dev/null || packages+=(nodejs npm)

ensure_deb_src
install_packages "${packages[@]}"

export NODE_PATH=/usr/share/nodejs

deps="$root/build-web/deps"
prefix="$deps/prefix"
mkdir -p "$deps/src" "$deps/build" "$prefix"
jobs="${BUDDY_JOBS:-$(nproc)}"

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
# The sounds are Ogg Vorbis: libogg, then libvorbis (with vorbisfile) on it. CMake cannot read
# type sizes out of a page's build, so libogg is told wasm32's.
ogg_sizes=()
for size in INT16:2 UINT16:2 INT32:4 UINT32:4 INT64:8 SHORT:2 INT:4 LONG:4 LONG_LONG:8; do
  ogg_sizes+=("-DHAVE_${size%:*}_SIZE=TRUE" "-D${size%:*}_SIZE=${size#*:}")
done
build ogg libogg libogg- -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF "${ogg_sizes[@]}"
build vorbis libvorbis libvorbis- -DOGG_ROOT="$prefix" -DBUILD_TESTING=OFF

src="$(fetch re2 re2-)"
make_re2_tables "$src"
build re2 re2 re2- -DRE2_BUILD_TESTING=OFF

# SQLite small, with the features the game's store uses.
sqlite_flags=(-Os -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 -DSQLITE_DEFAULT_MEMSTATUS=0
              -DSQLITE_OMIT_DEPRECATED -DSQLITE_OMIT_SHARED_CACHE -DSQLITE_OMIT_PROGRESS_CALLBACK
              -DSQLITE_OMIT_DECLTYPE -DSQLITE_OMIT_JSON)
build_sqlite emcc emar "${sqlite_flags[@]}"

# The browser driver for the tests; npm only, never a browser download.
if [ -f package-lock.json ] && [ ! -d node_modules/puppeteer-core ]; then
  PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund >/dev/null
fi

cmake --preset web >/dev/null
