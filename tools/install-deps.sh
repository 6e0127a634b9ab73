#!/usr/bin/env bash
# Installs the Debian 12 / Ubuntu 24.04 packages that one use of the project needs, when any is missing.
#
#   bash tools/install-deps.sh [play|test|package|portable|web|web-test]... [--asset-tools] [--bench-tools]
#
# play (the default): what building and running the game needs, nothing more.
# test: that plus the test frameworks, the benchmark library, clang for the fuzz targets, a headless JDK
#       for the Java bridge's tests, the MP3 encoder that the audio tests make their sounds with,
#       python3 for the random-touch soak and the include-layer check, and clang-format for the
#       formatting check.
# package: play's plus what CPack's Debian packages need (file, for finding the libraries linked).
# portable: play's (for the libraries' headers) plus the Windows cross compiler of tools/check-portable.sh.
# web: what tools/web/build.sh needs (emscripten, node, the build tools, the header-only libraries); not
#      play's.
# web-test: what the web journeys of tools/web/test.sh need: the two browsers, Xvfb, and npm when no
#      npm is installed; not play's.
# Sets and flags add up; play's packages come with play, test, package and portable, and when no set is
# named at all.
# As root the packages are installed directly, as another user through sudo; a user who cannot use
# sudo is told the exact command to have run, and the script fails.
set -euo pipefail

play_packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-mixer-dev libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri
  libsqlite3-dev libcurl4-openssl-dev libpugixml-dev nlohmann-json3-dev libstb-dev libspng-dev zlib1g-dev
  libturbojpeg0-dev fonts-dejavu-core
)
test_packages=(clang clang-format libgtest-dev libgmock-dev libbenchmark-dev default-jdk-headless lame python3)
package_packages=(file)
portable_packages=(g++-mingw-w64-x86-64)
web_packages=(emscripten cmake make pkg-config nodejs nlohmann-json3-dev libstb-dev)
web_test_packages=(chromium webkit2gtk-driver xvfb)
command -v npm >/dev/null || web_test_packages+=(npm)
# Only for regenerating the committed assets (python3 tools/assetgen/build.py); the game, its build and
# its tests never need these.
asset_tools=(python3 librsvg2-bin imagemagick lame sox fonts-comfortaa)
# Only for the fill benchmark's side-by-side reference (bench_fill runs OpenCV's floodFill on the same
# areas when it finds OpenCV); everything builds and runs without it.
bench_tools=(libopencv-dev)

packages=()
with_play=false
set_named=false
for arg in "$@"; do
  case "$arg" in
  play | test | package | portable) with_play=true set_named=true ;;
  web | web-test) set_named=true ;;
  esac
  case "$arg" in
  play) ;;
  test) packages+=("${test_packages[@]}") ;;
  package) packages+=("${package_packages[@]}") ;;
  portable) packages+=("${portable_packages[@]}") ;;
  web) packages+=("${web_packages[@]}") ;;
  web-test) packages+=("${web_test_packages[@]}") ;;
  --asset-tools) packages+=("${asset_tools[@]}") ;;
  --bench-tools) packages+=("${bench_tools[@]}") ;;
  *)
    echo "usage: bash tools/install-deps.sh [play|test|package|portable|web|web-test]... [--asset-tools] [--bench-tools]" >&2
    exit 2
    ;;
  esac
done
if $with_play || ! $set_named; then
  packages=("${play_packages[@]}" "${packages[@]}")
fi

# Installs those of the given packages that are missing.
install_missing() {
  missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  install_line="apt-get update && apt-get install -y --no-install-recommends ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      cannot_install "You are not root, and sudo is not installed."
    fi
    # sudo asks for the password when it needs one; without a terminal to ask on it fails at once.
    if ! sudo -v; then
      cannot_install "You are not root, and sudo did not let you act as root."
    fi
    sudo_cmd=(sudo)
  fi
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

cannot_install() {
  {
    echo
    echo "Gear Colors needs these packages, and they are missing:"
    echo "  ${missing[*]}"
    echo "$1"
    echo "Ask someone with administrator rights to run, as root:"
    echo
    echo "  $install_line"
    echo
    echo "then run this command again."
  } >&2
  exit 1
}

# The fuzz targets link clang's own sanitizer and libFuzzer runtimes, packaged per clang version and only
# recommended by it: the version is the installed clang's, else the one apt would install.
clang_runtime() {
  local major=""
  if command -v clang >/dev/null 2>&1; then
    major=$(clang -dumpversion | cut -d. -f1)
  else
    major=$(apt-cache depends clang 2>/dev/null | sed -n 's/^ *Depends: clang-\([0-9][0-9]*\)$/\1/p' | head -1)
  fi
  [ -n "$major" ] && echo "libclang-rt-$major-dev"
}
wants_clang=false
[[ " ${packages[*]} " == *" clang "* ]] && wants_clang=true
if $wants_clang && runtime=$(clang_runtime); then
  packages+=("$runtime")
fi
install_missing "${packages[@]}"
# Only now known when apt had no package lists before.
if $wants_clang; then
  install_missing "$(clang_runtime)"
fi
