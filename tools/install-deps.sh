#!/usr/bin/env bash
# Installs the Debian 12 packages the game and its tests need, when any is missing.
set -euo pipefail
packages=(
  build-essential cmake pkg-config clang
  libsdl2-dev libsdl2-mixer-dev libgles-dev libegl-dev libgl1-mesa-dri
  libsqlite3-dev libcurl4-openssl-dev libpugixml-dev nlohmann-json3-dev libstb-dev libspng-dev zlib1g-dev libturbojpeg0-dev
  libgtest-dev libgmock-dev libbenchmark-dev openjdk-17-jdk-headless default-jdk-headless python3 lame fonts-dejavu-core
)
# Only for regenerating the committed assets (python3 tools/assetgen/build.py); the game, its build and
# its tests never need these. Installed with: bash tools/install-deps.sh --asset-tools
asset_tools=(librsvg2-bin imagemagick lame sox fonts-comfortaa)
if [ "${1:-}" = "--asset-tools" ]; then
  packages+=("${asset_tools[@]}")
fi
# Only for the fill benchmark's side-by-side reference (bench_fill runs OpenCV's floodFill on the same
# areas when it finds OpenCV); everything builds and runs without it. Installed with:
# bash tools/install-deps.sh --bench-tools
bench_tools=(libopencv-dev)
if [ "${1:-}" = "--bench-tools" ]; then
  packages+=("${bench_tools[@]}")
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
