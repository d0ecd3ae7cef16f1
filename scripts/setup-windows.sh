#!/usr/bin/env bash
# Sets up the Windows build: installs Debian's mingw-w64 cross compiler (posix threads), wine and
# nsis, fetches the game's libraries as Debian source packages, cross-builds each once into
# build-windows/deps/prefix (a stamp per library makes a second run quick), then configures the
# `windows` preset. OpenAL Soft is built as its own DLL (LGPL: the player may replace it); every
# other library is linked into buddy.exe.
# Nothing is downloaded from anywhere but Debian's registry.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

source scripts/lib/packages.bash
source scripts/lib/debian-sources.bash

packages=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
          mingw-w64-x86-64-dev wine wine64 nsis googletest fonts-unifont dpkg-dev perl python3 cmake
          nlohmann-json3-dev)
ensure_deb_src
install_packages "${packages[@]}"

deps="$root/build-windows/deps"
prefix="$deps/prefix"
toolchain="$root/cmake/mingw-w64.cmake"
mkdir -p "$deps/src" "$deps/build" "$prefix"
jobs="${BUDDY_JOBS:-$(nproc)}"
host=x86_64-w64-mingw32

# build NAME SOURCE-FOLDER [cmake options...]: one library, once.
build_at() {
  local name="$1" src="$2"; shift 2
  set -- -DCMAKE_BUILD_TYPE=Release "$@"
  built "$name" "$*" && return 0
  rm -f "$deps/$name.stamp"
  echo "setup-windows: building $name from $(basename "$src")"
  rm -rf "$deps/build/$name"
  cmake -S "$src" -B "$deps/build/$name" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" "$@" >"$deps/$name.log" 2>&1 &&
  cmake --build "$deps/build/$name" -j"$jobs" >>"$deps/$name.log" 2>&1 &&
  cmake --install "$deps/build/$name" >>"$deps/$name.log" 2>&1 || {
    echo "setup-windows: building $name failed; see $deps/$name.log" >&2; tail -n 30 "$deps/$name.log" >&2; exit 1; }
  echo "$*" >"$deps/$name.stamp"
}
# build NAME PACKAGE DIRPREFIX [cmake options...]
build() { local name="$1" pkg="$2" dirprefix="$3"; shift 3; build_at "$name" "$(fetch "$pkg" "$dirprefix")" "$@"; }

static=(-DBUILD_SHARED_LIBS=OFF)
build sdl2 libsdl2 libsdl2-2 "${static[@]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
build freetype freetype freetype- "${static[@]}" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_ZLIB=ON
build sdl2-ttf libsdl2-ttf libsdl2-ttf- "${static[@]}" -DSDL2_DIR="$prefix/lib/cmake/SDL2" \
  -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
build sdl2-image libsdl2-image libsdl2-image- "${static[@]}" -DSDL2_DIR="$prefix/lib/cmake/SDL2" \
  -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_BACKEND_WIC=OFF -DSDL2IMAGE_PNG=ON \
  -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF \
  -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
  -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF \
  -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
ln -sfn /usr/include/nlohmann "$prefix/include/nlohmann"
build box2d box2d box2d- "${static[@]}" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
  -DBOX2D_BUILD_DOCS=OFF
# The sounds are Ogg Vorbis: libogg, then libvorbis (with vorbisfile) on it.
build ogg libogg libogg- "${static[@]}" -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF
build vorbis libvorbis libvorbis- "${static[@]}" -DOGG_ROOT="$prefix" -DBUILD_TESTING=OFF

src="$(fetch re2 re2-)"
make_re2_tables "$src"
build_at re2 "$src" "${static[@]}" -DRE2_BUILD_TESTING=OFF

# OpenAL Soft as OpenAL32.dll with the Windows outputs. -fcommon as Debian's own build passes it
# (the source defines some tables in more than one file).
build openal openal-soft openal-soft- -DBUILD_SHARED_LIBS=ON -DLIBTYPE=SHARED "-DCMAKE_C_FLAGS=-fcommon" \
  -DALSOFT_UTILS=OFF -DALSOFT_NO_CONFIG_UTIL=ON -DALSOFT_EXAMPLES=OFF -DALSOFT_TESTS=OFF \
  -DALSOFT_CONFIG=OFF -DALSOFT_HRTF_DEFS=OFF -DALSOFT_AMBDEC_PRESETS=OFF -DALSOFT_INSTALL=ON \
  -DALSOFT_BACKEND_WASAPI=ON -DALSOFT_BACKEND_DSOUND=ON -DALSOFT_BACKEND_WINMM=ON \
  -DALSOFT_REQUIRE_WASAPI=ON -DALSOFT_REQUIRE_DSOUND=ON -DALSOFT_REQUIRE_WINMM=ON
# The source offered with the DLL, as Debian publishes it.
openal_src="$(fetch openal-soft openal-soft-)"
if [ ! -f "$deps/licences/openal-soft-source.tar.xz" ]; then
  mkdir -p "$deps/licences"
  tar -C "$(dirname "$openal_src")" -cJf "$deps/licences/openal-soft-source.tar.xz.part" "$(basename "$openal_src")"
  mv "$deps/licences/openal-soft-source.tar.xz.part" "$deps/licences/openal-soft-source.tar.xz"
fi

# GoogleTest from Debian's own copy of its source, for the unit tests under wine.
build_at gtest /usr/src/googletest "${static[@]}" -DBUILD_GMOCK=OFF -Dgtest_disable_pthreads=OFF

# SQLite with the features the game's store uses.
sqlite_flags=(-O2 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_OMIT_DEPRECATED
              -DSQLITE_OMIT_SHARED_CACHE -DSQLITE_OMIT_JSON -DSQLITE_WIN32_MALLOC)
build_sqlite "$host-gcc-posix" "$host-ar" "${sqlite_flags[@]}"

# The libraries' licences, shipped with the game (the installer and the zip).
mkdir -p "$deps/licences"
for pair in SDL2:libsdl2-2 SDL2_ttf:libsdl2-ttf- SDL2_image:libsdl2-image- FreeType:freetype- \
            Box2D:box2d- RE2:re2- OpenAL-Soft:openal-soft- SQLite:sqlite3- libogg:libogg- \
            libvorbis:libvorbis-; do
  IFS=: read -r name dirprefix <<<"$pair"
  dir="$(find "$deps/src" -maxdepth 1 -mindepth 1 -type d -name "$dirprefix*" | head -n1)"
  cp "$dir/debian/copyright" "$deps/licences/$name.txt"
done
# The compiler's runtime linked into the program (GCC's with its runtime exception, mingw-w64's).
cp /usr/share/doc/gcc-mingw-w64-x86-64-posix/copyright "$deps/licences/GCC-runtime.txt"
cp /usr/share/doc/mingw-w64-x86-64-dev/copyright "$deps/licences/mingw-w64.txt"
cp /usr/share/doc/fonts-unifont/copyright "$deps/licences/Unifont.txt"
cp /usr/share/doc/nlohmann-json3-dev/copyright "$deps/licences/nlohmann-json.txt"

cmake --preset windows >/dev/null
