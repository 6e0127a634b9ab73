#!/usr/bin/env bash
# Installs what is missing, checks the include layers and the formatting, builds, and runs every test
# headless: the normal build, then the address/undefined sanitizer build, a short random-touch soak on
# it, then the fuzz targets for a short while, then the web build's journeys in a real browser.
# GC_JOBS sets the parallel jobs (default: all cores).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash tools/install-deps.sh test
jobs=${GC_JOBS:-$(nproc)}
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
test_options=(-DGC_TESTS=ON -DGC_JNI=ON)

echo "== include layers"
# No folder includes one of a higher layer, and no folders include one another in a cycle
# (tools/layers.txt).
python3 tools/tests/check_layers_test.py
python3 tools/check-layers.py

echo "== formatting"
bash tools/check-format.sh

echo "== build and test"
cmake -S . -B build -DGC_WERROR=ON -DGC_BENCH=ON "${test_options[@]}" >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== sanitizer build and test"
cmake -S . -B build-asan -DGC_SANITIZE=ON -DGC_BENCH=OFF "${test_options[@]}" -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions="$root/tools/lsan.supp" UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"

echo "== random-touch soak (sanitizer build)"
# A few thousand events from fixed seeds, from a fresh start and with every build finished; the long
# soak is documented in README.md (Reliability). A failure leaves its reduced script in build-monkey/.
python3 tools/monkey/monkey.py --build build-asan --seeds 1 --events 1500 --round-events 500 --mode locked --work build-monkey/ci
python3 tools/monkey/monkey.py --build build-asan --seeds 2 --events 1500 --round-events 500 --mode unlocked --work build-monkey/ci

if [ -d tests/fuzz ]; then
  echo "== fuzz"
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -DGC_FUZZ=ON -DGC_TESTS=OFF -DGC_BENCH=OFF >/dev/null
  cmake --build build-fuzz -j "$jobs" --target fuzz_targets
  bash tools/run-fuzzers.sh build-fuzz 10
fi

# Further stages go here, one line each, before the closing line.
bash tools/web/test.sh
echo "== all tests passed"
