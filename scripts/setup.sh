#!/usr/bin/env bash
# Installs the Debian packages the game builds and runs with, only when one is missing,
# then configures the build tree of the given preset (default: "default").
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/packages.bash

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev fonts-unifont
  libbox2d-dev libopenal-dev libvorbis-dev libsqlite3-dev nlohmann-json3-dev
  libgtest-dev libbenchmark-dev libre2-dev
  clang libclang-rt-14-dev
  libfontconfig-dev libspeechd-dev speech-dispatcher speech-dispatcher-espeak-ng
  python3 strace
  desktop-file-utils appstream dpkg-dev file
  xvfb xauth xdotool openbox x11-utils x11-apps
)

install_packages "${packages[@]}"

preset="${1:-default}"
# Re-running the configure step is cheap and picks up new source files.
cmake --preset "$preset" >/dev/null
