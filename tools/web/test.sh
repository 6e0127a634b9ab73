#!/usr/bin/env bash
# Builds the web game (tools/web/build.sh) and plays its journeys in Debian's Chromium (headless,
# touch) and WebKitGTK (WebDriver under Xvfb), against a loopback server the journeys start themselves.
# Installs what is missing (the Debian packages through tools/install-deps.sh web-test; the npm packages
# with npm ci).
# With --install-only it installs the browsers and stops.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)

bash "$root/tools/install-deps.sh" web-test
if [ "${1:-}" = "--install-only" ]; then
  exit 0
fi

echo "== web build"
build=$(bash "$root/tools/web/build.sh" | tail -n 1)

echo "== web journeys"
cd "$root/tests/web"
npm ci --no-audit --no-fund --loglevel=error
GC_BUILD_WEB="$build" node --test --test-concurrency=1 ./*.test.js
