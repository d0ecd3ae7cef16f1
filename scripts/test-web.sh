#!/usr/bin/env bash
# Builds the web page (scripts/setup-web.sh sets up its toolchain and libraries, quick when they
# are there) and runs the browser tests under tests/web in headless chromium.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup-web.sh"
NODE_PATH=/usr/share/nodejs cmake --build "$root/build-web" -j"${BUDDY_JOBS:-$(nproc)}"
cd "$root"
export BUDDY_DESKTOP="${BUDDY_DESKTOP:-$root/build/buddy}"
# The whole story runs after the others, on its own: it keeps two browsers drawing as fast as they
# can, and the other tests wait in real time for a game whose clock a busy machine slows.
status=0
node --test $(ls tests/web/*.test.mjs | grep -v '/story\.test\.mjs$') || status=$?
node --test tests/web/story.test.mjs || status=$?
exit $status
