#!/usr/bin/env bash
# Builds the web game (tools/web/build.sh) and plays its journeys in Debian's Chromium (headless,
# touch) and WebKitGTK (WebDriver under Xvfb), against a loopback server the journeys start themselves.
# Installs what is missing (Debian packages, with sudo when not root; the npm packages with npm ci).
# With --install-only it installs the browsers and stops.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)

packages=(chromium webkit2gtk-driver xvfb)
command -v npm >/dev/null || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
if [ "${1:-}" = "--install-only" ]; then
  exit 0
fi

echo "== web build"
build=$(bash "$root/tools/web/build.sh" | tail -n 1)

echo "== web journeys"
cd "$root/tests/web"
npm ci --no-audit --no-fund --loglevel=error
GC_BUILD_WEB="$build" node --test --test-concurrency=1 ./*.test.js
