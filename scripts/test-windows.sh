#!/usr/bin/env bash
# Builds the game for Windows (scripts/setup-windows.sh sets up the cross toolchain, wine and the
# libraries, quick when they are there) and runs its tests under wine: the unit tests (each in its
# own process, then the unit binary whole, once), the end-to-end scripts against buddy.exe, the
# whole story's trace against the Linux build's (built first, if missing), the Chinese-named
# folders and the silent installation of the installer cpack makes. Arguments go to ctest.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="${BUDDY_JOBS:-$(nproc)}"
"$root/scripts/setup-windows.sh"
cmake --build "$root/build-windows" -j"$jobs"
# The story's trace is held against the Linux program's.
if [ -z "${BUDDY_LINUX:-}" ] && [ ! -x "$root/build/buddy" ]; then
  "$root/scripts/setup.sh" default
  cmake --build "$root/build" -j"$jobs" --target buddy
fi
(cd "$root/build-windows" && cpack -G "NSIS;ZIP" >/dev/null)
cd "$root/build-windows"
export WINEPREFIX="$root/build-windows/wine" WINEDEBUG=-all
ctest --output-on-failure -j"$jobs" "$@"
[ $# -gt 0 ] || wine ./buddy_tests.exe --gtest_brief=1
