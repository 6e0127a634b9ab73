#!/usr/bin/env bash
# Installs what playing needs when it is missing, builds the game, and starts it in a window.
# Extra arguments go to the game (e.g. --frame-size 1280x720, or --headless --script FILE).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash tools/install-deps.sh play
# A first configure builds the game alone (tests, benchmarks and the JDK bridge are off by default);
# a build folder that the test command configured keeps its options.
cmake -S . -B build >/dev/null
cmake --build build -j "${GC_JOBS:-$(nproc)}" --target gearcolors
exec build/gearcolors "$@"
