#!/usr/bin/env bash
# Measures the web game in headless Chromium next to the desktop build, in one run: page load to the
# first home frame, download size, a fully colored coloring frame and a tap-to-fill (as ratios to the
# desktop's bench_coloring_scene and bench_canvas), and memory over a coloring visit and twenty scene
# round trips. Not part of the test command; figures and method are in README.md and docs/web.md.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
bash tools/install-deps.sh
cmake -S . -B build -DGC_WERROR=ON >/dev/null
cmake --build build -j "${GC_JOBS:-5}" --target bench_coloring_scene bench_canvas
build=$(bash tools/web/build.sh | tail -n 1)
command -v chromium >/dev/null || bash tools/web/test.sh --install-only
cd tests/web
npm ci --no-audit --no-fund --loglevel=error
GC_BUILD_WEB="$build" GC_DESKTOP_BENCH="$root/build/bench" node bench.js
