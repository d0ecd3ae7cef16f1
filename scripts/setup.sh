#!/usr/bin/env bash
# Installs the Debian packages the game builds and runs with, only when one is missing,
# then configures the build tree of the given preset (default: "default").
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev fonts-unifont
  libbox2d-dev libopenal-dev libsqlite3-dev nlohmann-json3-dev
  libgtest-dev libbenchmark-dev libre2-dev
  clang libclang-rt-14-dev
  libfontconfig-dev libspeechd-dev speech-dispatcher speech-dispatcher-espeak-ng
  python3 strace
  desktop-file-utils appstream dpkg-dev
  xvfb xauth xdotool openbox x11-utils x11-apps
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

preset="${1:-default}"
# Re-running the configure step is cheap and picks up new source files.
cmake --preset "$preset" >/dev/null
