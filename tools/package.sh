#!/usr/bin/env bash
# Builds the Debian packages of the game: gearcolors (the game, stripped) and gearcolors-dbgsym (its
# debug information), in BUILD_DIR (default build-package):
#
#   bash tools/package.sh [BUILD_DIR]
#
# Make them on the release they are for: their Depends come from that system's libraries.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
build=${1:-build-package}
bash tools/install-deps.sh package
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGC_TESTS=OFF -DGC_BENCH=OFF -DGC_JNI=OFF >/dev/null
cmake --build "$build" -j "${GC_JOBS:-$(nproc)}"
(cd "$build" && cpack -G DEB)
ls -l "$build"/*.deb
