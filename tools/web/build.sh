#!/usr/bin/env bash
# Builds the web game into build-web/ (a complete static site: gearcolors.js, .wasm, .data and the
# page). Installs what it needs from Debian's packages (tools/install-deps.sh web), builds the libraries
# with emcc once into a cache (tools/web/build-libs.sh), then the game. Arguments go to CMake's
# configure step.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${GC_WEB_BUILD_DIR:-$root/build-web}

bash "$root/tools/install-deps.sh" web

# Debian's emcc runs its JavaScript tools with the system's node, which finds their modules here.
export NODE_PATH=/usr/share/nodejs
# emcc builds its system libraries into its cache on first use: a user's own when Debian's is not writable.
if [ -z "${EM_CACHE:-}" ] && [ ! -w /usr/share/emscripten/cache ]; then
  export EM_CACHE="${XDG_CACHE_HOME:-$HOME/.cache}/emscripten"
fi

# The last line build-libs.sh prints is the prefix of the libraries it built (or found cached).
libs=$(bash "$root/tools/web/build-libs.sh" | tail -n 1)
if [ ! -d "$libs/lib" ]; then
  echo "build.sh: tools/web/build-libs.sh gave no library prefix (got '$libs')" >&2
  exit 1
fi

emcmake cmake -S "$root" -B "$build" -DGC_PLATFORM=web -DGC_WEB_LIBS="$libs" -DCMAKE_BUILD_TYPE=Release \
  -DGC_TESTS=OFF -DGC_BENCH=OFF -DGC_WERROR=ON "$@" >/dev/null
cmake --build "$build" -j "${GC_JOBS:-5}"

# The page (index.html, manifest, icon, service worker) beside the program.
if [ -d "$root/tools/web/page" ]; then
  cp -r "$root/tools/web/page/." "$build/"
fi
echo "$build"
