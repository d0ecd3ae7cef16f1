#!/usr/bin/env bash
# Builds the libFuzzer harnesses (preset "fuzz": clang with the address and undefined-behaviour
# sanitizers, in build-fuzz/) and runs each for SECONDS on a corpus seeded from content/,
# tests/fixtures/ and tests/fuzz/seeds/. The corpus is kept in build-fuzz/corpus/NAME, so a long
# run goes on where the last one stopped. A crash, leak or hang stops that harness with its input
# in build-fuzz/findings/NAME/ and makes the exit status 1.
#
#   tests/fuzz/run.sh [--parallel N] [--no-build] SECONDS [NAME...]
#                            run the named harnesses (default: all), N at a time (default 1)
#   tests/fuzz/run.sh --build   only build them
# NAME is a harness without its prefix: json_reader, scene_loader, script ...
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
out=$root/build-fuzz

all=()
for f in tests/fuzz/fuzz_*.cpp; do all+=("$(basename "$f" .cpp | sed 's/^fuzz_//')"); done

build() {
  cmake --preset fuzz >/dev/null
  cmake --build "$out" -j"${FUZZ_BUILD_JOBS:-6}" --target "${all[@]/#/fuzz_}" >"$out/build.log" 2>&1 || { tail -30 "$out/build.log"; return 1; }
}

# The files each harness starts from.
seeds() {
  case "$1" in
    json_reader) find content tests/fixtures -name '*.json' ;;
    scene_loader) find content/scenes content/prefabs tests/fixtures/content/scenes tests/fixtures/content/prefabs -name '*.json' ;;
    dialogue_asset) find content/dialogue -name '*.json' ;;
    dialogue_code) find content/dialogue -name '*.json'; find tests/fuzz/seeds/dialogue_code -type f ;;
    animation_reader) find content/Animations -name '*.json' ;;
    host_settings) find content/host -name '*.json' ;;
    sprite_sheet) find tests/fuzz/seeds/sprite_sheet -type f ;;
    script) find tests/fuzz/seeds/script -type f ;;
    settings_file) find tests/fixtures -name 'settings*.json'; find tests/fuzz/seeds/settings_file -type f ;;
    sound_decoder) find content/Audio -name '*.wav' -size -64k ;;
    command_line) find tests/fuzz/seeds/command_line -type f ;;
    pieces) find tests/fuzz/seeds/pieces -type f ;;
  esac
}

if [ "${1:-}" = "--build" ]; then
  build
  exit 0
fi
parallel=1 skipBuild=
while [ $# -gt 0 ]; do
  case "$1" in
    --parallel) parallel=$2; shift 2 ;;
    --no-build) skipBuild=1; shift ;;
    *) break ;;
  esac
done
seconds=${1:?usage: tests/fuzz/run.sh [--parallel N] [--no-build] SECONDS [NAME...] | --build}
shift
names=("$@")
[ ${#names[@]} -gt 0 ] || names=("${all[@]}")
[ -n "$skipBuild" ] || build

# Runs one harness; its log and summary line go to build-fuzz/logs/NAME-SECONDS.*.
run() {
  local name=$1 corpus=$out/corpus/$1 seedDir=$out/seeds/$1 findings=$out/findings/$1 result=ok
  local log=$out/logs/$1-$seconds.log summary=$out/logs/$1-$seconds.summary
  mkdir -p "$corpus" "$seedDir" "$findings" "$out/logs"
  seeds "$name" | while read -r f; do cp "$f" "$seedDir/$(echo "$f" | tr / _)"; done
  "$out/tests/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" "$seedDir" >"$log" 2>&1 || result=FAILED
  local runs cov
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  cov=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -1)
  echo "fuzz $name: $result, ${runs:-?} runs in ${seconds} s, ${cov:-no coverage line} (log: $log)" >"$summary"
  [ $result = ok ]
}

status=0
running=0
for name in "${names[@]}"; do
  if [ "$running" -ge "$parallel" ]; then
    wait -n || status=1
    running=$((running - 1))
  fi
  run "$name" &
  running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
  wait -n || status=1
  running=$((running - 1))
done
for name in "${names[@]}"; do
  cat "$out/logs/$name-$seconds.summary"
  grep -q ': ok,' "$out/logs/$name-$seconds.summary" || tail -40 "$out/logs/$name-$seconds.log"
done
exit $status
