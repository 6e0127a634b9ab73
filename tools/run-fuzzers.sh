#!/usr/bin/env bash
# Runs every fuzz target built in BUILD_DIR for SECONDS each (or, with RUNS, for that many executions),
# starting from tests/fuzz/corpus/<name> and the shipped resources of the format it reads. Prints each
# target's executions, time, coverage and features; stops at the first crash, leaving its input.
#   bash tools/run-fuzzers.sh [BUILD_DIR] [SECONDS] [RUNS] [TARGET...]
# FUZZ_FLAGS adds libFuzzer flags, e.g. FUZZ_FLAGS=-fork=3 for three processes on one corpus.
set -euo pipefail
build=${1:-build-fuzz}
seconds=${2:-30}
runs=${3:-}
shift $(( $# > 3 ? 3 : $# ))
root=$(cd "$(dirname "$0")/.." && pwd)
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LP_NUM_THREADS=0
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tools/lsan.supp}

# The shipped files each target starts from, besides its own corpus folder.
seeds() {
  case "$1" in
  fuzz_scenefile) ls "$root"/assets/*/*.csb ;;
  fuzz_plist | fuzz_configs) ls "$root"/assets/*/*.xml ;;
  fuzz_font) ls "$root"/assets/res/*.ttf ;;
  fuzz_audio) ls "$root"/assets/sound/*.mp3 ;;
  fuzz_image) find "$root/assets" \( -name '*.png' -o -name '*.jpg' \) -size -8k ;;
  fuzz_coloring_save) ls "$root"/assets/pavo_image/*.png ;;
  esac
}

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for bin in "$build"/tests/fuzz/fuzz_*; do
    [ -x "$bin" ] && targets+=("$(basename "$bin")")
  done
fi
for name in "${targets[@]}"; do
  bin="$(cd "$build" && pwd)/tests/fuzz/$name"
  work=$(mktemp -d)
  mkdir "$work/corpus" "$work/seeds"
  if [ -d "$root/tests/fuzz/corpus/$name" ]; then
    cp -r "$root/tests/fuzz/corpus/$name/." "$work/corpus/"
  fi
  seeds "$name" | while read -r file; do cp "$file" "$work/seeds/"; done
  limit=(-max_total_time="$seconds")
  [ -n "$runs" ] && limit=(-runs="$runs")
  echo "fuzzing $name (${runs:-${seconds}s})"
  if ! (cd "$work" && "$bin" "${limit[@]}" ${FUZZ_FLAGS:-} -rss_limit_mb=2048 -print_final_stats=1 corpus seeds >/dev/null 2>log); then
    tail -60 "$work/log"
    echo "$name failed; its work folder (crash input, log) is $work" >&2
    exit 1
  fi
  # The last status line: "#RUNS DONE cov: ..." of one process, "#RUNS: cov: ..." of a -fork run.
  status=$(grep -E '^#[0-9]+:?[[:space:]].*cov: ' "$work/log" | tail -1 || true)
  took=$(grep -E '^Done [0-9]+ runs in|^INFO: exiting: ' "$work/log" | tail -1 || true)
  echo "  $status; $took"
  rm -rf "$work"
done
