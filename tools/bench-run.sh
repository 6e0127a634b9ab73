#!/usr/bin/env bash
# Runs every benchmark program of a build (GC_BENCH on) three times and writes one JSON file per
# program into OUT_DIR, for tools/bench-compare.py. GC_BENCH_CPUS pins the runs to those cores
# (taskset -c), away from busy ones; e.g. GC_BENCH_CPUS=10-13.
#
#   bash tools/bench-run.sh OUT_DIR [BUILD_DIR]
set -euo pipefail
out=${1:?usage: bash tools/bench-run.sh OUT_DIR [BUILD_DIR]}
build=${2:-build}
mkdir -p "$out"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
pin=()
if [ -n "${GC_BENCH_CPUS:-}" ]; then
  pin=(taskset -c "$GC_BENCH_CPUS")
fi
found=false
for program in "$build"/bench/bench_*; do
  [ -f "$program" ] && [ -x "$program" ] || continue
  found=true
  name=$(basename "$program")
  echo "== $name"
  "${pin[@]}" "$program" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
    --benchmark_format=json >"$out/$name.json" 2>"$out/$name.stderr"
done
if ! $found; then
  echo "bench-run.sh: no benchmark programs in $build/bench (configure with -DGC_BENCH=ON)" >&2
  exit 1
fi
