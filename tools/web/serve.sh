#!/usr/bin/env bash
# Serves the built web game (build-web/, made by tools/web/build.sh) on 127.0.0.1 for playing in a
# browser: bash tools/web/serve.sh [PORT]   (default 8080). Ctrl-C stops it.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
exec node "$root/tools/web/static-server.js" "$root/build-web" "${1:-8080}"
