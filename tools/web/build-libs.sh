#!/usr/bin/env bash
# Builds the C libraries the web game links (SDL2, SDL2_mixer with its MP3 decoder, zlib, libspng,
# libjpeg-turbo, SQLite, pugixml) from Debian's source packages with emcc, into a cache outside the
# clone, so that a fresh clone (CI's) reuses them. The cache folder is keyed by the source packages'
# versions, the emcc version and this recipe; a finished prefix is reused as it is.
#
# Progress goes to stderr; the last line on stdout is the absolute prefix, holding include/, lib/ (static
# archives) and lib/pkgconfig/.
#
#   prefix=$(bash tools/web/build-libs.sh | tail -n 1)
#
# Link the archives by their paths ("$prefix/lib/libSDL2.a"): emcc takes -lSDL2 and -lSDL2_mixer for its
# own SDL ports, which it would try to download.
#
# GC_WEB_LIBS_CACHE overrides the cache folder; GC_JOBS the build parallelism (default: cores, at most 5).
set -euo pipefail

script=$(cd "$(dirname "$0")" && pwd)/$(basename "$0")
cache_root=${GC_WEB_LIBS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/gearcolors/web-libs}
cores=$(nproc)
jobs=${GC_JOBS:-$((cores < 5 ? cores : 5))}
source_packages=(libsdl2 libsdl2-mixer zlib libspng libjpeg-turbo sqlite3 pugixml)
# No -pthread anywhere: the game runs on the browser's main thread and needs no SharedArrayBuffer.
cflags="-O2"
export NODE_PATH=/usr/share/nodejs

log() { echo "build-libs: $*" >&2; }

install_tools() {
  local packages=(emscripten dpkg-dev tcl cmake make pkg-config python3 util-linux coreutils)
  local missing=() p
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  log "installing ${missing[*]}"
  local sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq >&2
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

# A private apt configuration with deb-src entries for the machine's own Debian suites, so that
# `apt-get source` works without touching the machine's sources.
apt_dir=$cache_root/apt
apt_opts=(
  -o "Dir::Etc::SourceList=$apt_dir/sources.list"
  -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
  -o "Dir::State::Lists=$apt_dir/lists"
  -o "Dir::Cache=$apt_dir/cache"
  -o "APT::Sandbox::User=$(id -un)"
)

write_source_list() {
  local codename
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
  [ -n "$codename" ] || { log "cannot tell the Debian release from /etc/os-release"; exit 1; }
  mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  {
    # One-line entries: "deb [options] URI SUITE COMPONENTS..."
    local f
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
      if [ -f "$f" ]; then cat "$f"; fi
    done |
      awk -v c="$codename" '$1 == "deb" { s = ($2 ~ /^\[/) ? $4 : $3; if (index(s, c) == 1) { $1 = "deb-src"; print } }'
    # deb822 stanzas: one line per URI x suite, options kept for the signing key.
    for f in /etc/apt/sources.list.d/*.sources; do
      [ -f "$f" ] || continue
      awk -v c="$codename" '
        function flush(   n, m, i, j, u, s, opt) {
          if (types ~ /(^| )deb( |$)/ && enabled != "no") {
            n = split(uris, u, " "); m = split(suites, s, " ")
            opt = (signed != "") ? "[signed-by=" signed "] " : ""
            for (i = 1; i <= n; i++) for (j = 1; j <= m; j++)
              if (index(s[j], c) == 1) print "deb-src " opt u[i] " " s[j] " " comps
          }
          types = uris = suites = comps = signed = enabled = ""
        }
        /^[ \t]*#/ { next }
        /^[ \t]*$/ { flush(); next }
        { key = tolower($1); sub(/:$/, "", key); $1 = ""; sub(/^ /, ""); val = $0 }
        key == "types" { types = val } key == "uris" { uris = val } key == "suites" { suites = val }
        key == "components" { comps = val } key == "signed-by" { signed = val } key == "enabled" { enabled = tolower(val) }
        END { flush() }' "$f"
    done
  } >"$apt_dir/sources.list.new"
  [ -s "$apt_dir/sources.list.new" ] || { log "no Debian $codename entry in the machine's apt sources"; exit 1; }
  if ! cmp -s "$apt_dir/sources.list.new" "$apt_dir/sources.list"; then
    mv "$apt_dir/sources.list.new" "$apt_dir/sources.list"
    rm -f "$apt_dir/lists/"*_Sources* 2>/dev/null || true
  else
    rm -f "$apt_dir/sources.list.new"
  fi
}

# Only fetches the source index when it is not there yet, so a cached build needs no network.
update_source_index() {
  if ! compgen -G "$apt_dir/lists/*_Sources*" >/dev/null; then
    log "fetching the source package index"
    apt-get "${apt_opts[@]}" update -qq >&2
  fi
}

source_version() {
  apt-cache "${apt_opts[@]}" showsrc "$1" 2>/dev/null | awk -v p="$1" '
    $1 == "Package:" { cur = $2 } $1 == "Version:" && cur == p { print $2; exit }'
}

# Unpacks each source package once under $cache_root/src/.
fetch_source() {
  # No ':' (an epoch) in the folder's name: make cannot build files whose paths hold one.
  local package=$1 version=$2 dest=$cache_root/src/${1}_${2//:/_}
  if [ ! -d "$dest" ]; then
    log "fetching the source of $package $version"
    local tmp
    tmp=$(mktemp -d "$cache_root/src/.fetch.XXXXXX")
    (cd "$tmp" && apt-get "${apt_opts[@]}" source -qq --download-only "$package=$version" >&2 &&
      dpkg-source --no-check -x ./*.dsc unpacked >&2)
    mv -T "$tmp/unpacked" "$dest"
    rm -rf "$tmp"
  fi
  echo "$dest"
}

cmake_build() { # source-dir build-dir cmake-args...
  local src=$1 dir=$2
  shift 2
  emcmake cmake -S "$src" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_C_FLAGS_RELEASE="$cflags" \
    -DCMAKE_CXX_FLAGS_RELEASE="$cflags" -DBUILD_SHARED_LIBS=OFF "$@" >&2
  cmake --build "$dir" -j "$jobs" >&2
  cmake --install "$dir" >&2
}

write_pc() { # name version libs description
  cat >"$prefix/lib/pkgconfig/$1.pc" <<EOF
prefix=$prefix
includedir=\${prefix}/include
libdir=\${prefix}/lib

Name: $1
Description: $4
Version: $2
Cflags: -I\${includedir}
Libs: -L\${libdir} $3
EOF
}

upstream_version() { local v=${1#*:}; v=${v%%-*}; v=${v%%+*}; echo "${v%.dfsg}"; }

build_zlib() { # Debian's source has a broken CMake build for this: the library's files compile as they are.
  local src=$1 obj=$work/zlib
  mkdir -p "$obj"
  local f
  for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees uncompr zutil; do
    emcc $cflags -DZ_HAVE_UNISTD_H -I"$src" -c "$src/$f.c" -o "$obj/$f.o"
  done
  emar rcs "$prefix/lib/libz.a" "$obj"/*.o
  cp "$src/zlib.h" "$src/zconf.h" "$prefix/include/"
  write_pc zlib "$(upstream_version "$2")" "-lz" "zlib compression library"
}

build_spng() { # its CMake refuses a static-only build; the library is one file
  local src=$1
  emcc $cflags -DSPNG_STATIC -I"$prefix/include" -c "$src/spng/spng.c" -o "$work/spng.o"
  emar rcs "$prefix/lib/libspng.a" "$work/spng.o"
  cp "$src/spng/spng.h" "$prefix/include/"
  write_pc spng "$(upstream_version "$2")" "-lspng -lz" "PNG decoding and encoding library"
}

build_sqlite() { # sqlite3.c, the one-file library, is made from the source tree with tclsh
  local src=$1 dir=$work/sqlite3
  mkdir -p "$dir"
  (cd "$dir" && "$src/configure" --disable-tcl --disable-readline >/dev/null && make -j "$jobs" sqlite3.c >&2)
  emcc $cflags -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_DEPRECATED \
    -c "$dir/sqlite3.c" -o "$dir/sqlite3.o"
  emar rcs "$prefix/lib/libsqlite3.a" "$dir/sqlite3.o"
  cp "$dir/sqlite3.h" "$src/src/sqlite3ext.h" "$prefix/include/" 2>/dev/null || cp "$dir/sqlite3.h" "$prefix/include/"
  write_pc sqlite3 "$(upstream_version "$2")" "-lsqlite3" "SQL database engine"
}

build_jpeg() {
  # Its configure checks size_t's width by compiling and reads 9 under emcc; wasm32's size_t is 4 bytes.
  cmake_build "$1" "$work/jpeg" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_JAVA=OFF \
    -DWITH_TURBOJPEG=ON -DWITH_JPEG8=OFF -DSIZE_T=4 -DHAVE_SIZE_T=TRUE -DCMAKE_INSTALL_LIBDIR="$prefix/lib" \
    -DCMAKE_INSTALL_INCLUDEDIR="$prefix/include"
}

build_sdl2() {
  cmake_build "$1" "$work/sdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
}

build_sdl2_mixer() {
  cmake_build "$1" "$work/sdl2-mixer" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON \
    -DSDL2MIXER_MP3_MPG123=OFF -DSDL2_DIR="$prefix/lib/cmake/SDL2"
  # Its CMake build writes no .pc file; the game's build looks the library up with pkg-config too.
  write_pc SDL2_mixer "$(upstream_version "$2")" "-lSDL2_mixer" "mixer library for Simple DirectMedia Layer"
  sed -i 's/^Cflags: .*/Cflags: -I${includedir}\/SDL2/; /^Version:/a Requires: sdl2' "$prefix/lib/pkgconfig/SDL2_mixer.pc"
}

build_pugixml() {
  cmake_build "$1" "$work/pugixml" -DPUGIXML_BUILD_TESTS=OFF -DCMAKE_INSTALL_LIBDIR=lib \
    -DCMAKE_INSTALL_INCLUDEDIR="$prefix/include"
}

install_tools
mkdir -p "$cache_root/src"
exec 9>"$cache_root/.lock"
flock 9 # two runs at once wait for each other instead of building the same folder twice
# Holding the lock, any work folder left is a killed run's.
rm -rf "$cache_root"/.build.* "$cache_root"/src/.fetch.*

write_source_list
update_source_index
declare -A versions
# The recipe is this script less its comments, so that a reworded comment builds nothing again.
# emcc's whole answer is read before its first line is taken: a reader that stops early breaks emcc's pipe.
emcc_version=$(emcc --version)
key_input="recipe $(grep -v '^[[:space:]]*#' "$script" | sha256sum | cut -d' ' -f1)"$'\n'"emcc ${emcc_version%%$'\n'*}"$'\n'"cflags $cflags"
for p in "${source_packages[@]}"; do
  versions[$p]=$(source_version "$p")
  if [ -z "${versions[$p]}" ]; then # a stale index: fetch it again once
    rm -f "$apt_dir/lists/"*_Sources*
    update_source_index
    versions[$p]=$(source_version "$p")
  fi
  [ -n "${versions[$p]}" ] || { log "no source package $p"; exit 1; }
  key_input+=$'\n'"$p ${versions[$p]}"
done
key=$(printf '%s\n' "$key_input" | sha256sum | cut -c1-16)
final=$cache_root/$key

if [ ! -f "$final/.complete" ]; then
  log "building into $final"
  work=$(mktemp -d "$cache_root/.build.XXXXXX")
  trap 'rm -rf "$work"' EXIT
  prefix=$work/prefix # the .pc files name the final folder, where the prefix is moved once complete
  mkdir -p "$prefix/include" "$prefix/lib/pkgconfig"
  declare -A src
  for p in "${source_packages[@]}"; do
    src[$p]=$(fetch_source "$p" "${versions[$p]}")
  done
  build_zlib "${src[zlib]}" "${versions[zlib]}"
  build_spng "${src[libspng]}" "${versions[libspng]}"
  build_sqlite "${src[sqlite3]}" "${versions[sqlite3]}"
  build_jpeg "${src[libjpeg-turbo]}"
  build_pugixml "${src[pugixml]}"
  build_sdl2 "${src[libsdl2]}"
  build_sdl2_mixer "${src[libsdl2-mixer]}" "${versions[libsdl2-mixer]}"
  # Installed config files name the build folder; point them at the final one.
  grep -rlF "$prefix" "$prefix" 2>/dev/null | while read -r f; do sed -i "s#$prefix#$final#g" "$f"; done
  printf '%s\n' "$key_input" >"$prefix/.key"
  touch "$prefix/.complete"
  rm -rf "$final" # an unfinished folder from an interrupted run of an older script
  mv -T "$prefix" "$final"
fi
echo "$final"
