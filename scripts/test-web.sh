#!/usr/bin/env bash
# Builds the web page (scripts/setup-web.sh sets up its toolchain and libraries, quick when they
# are there) and runs the browser tests under tests/web in headless chromium.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup-web.sh"
NODE_PATH=/usr/share/nodejs cmake --build "$root/build-web" -j"${BUDDY_JOBS:-$(nproc)}"
cd "$root"
BUDDY_DESKTOP="${BUDDY_DESKTOP:-$root/build/buddy}" exec node --test tests/web/
