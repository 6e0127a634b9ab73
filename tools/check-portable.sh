#!/usr/bin/env bash
# Checks that the engine compiles for a system without the POSIX calls it uses where they exist (huge
# pages, syncing a folder, dlopen): a syntax-only pass of every engine source with the Windows cross
# compiler (Debian's g++-mingw-w64-x86-64), nothing linked.
#
#   bash tools/check-portable.sh
#
# The C and C++ libraries are mingw's own; the header-only or plain-C headers of the libraries the
# engine uses (OpenGL ES, EGL/KHR, libspng, TurboJPEG, zlib, SQLite, libcurl, pugixml, nlohmann-json,
# stb, the JDK's jni.h) are taken from this machine. SDL's are not: its configuration header is made for
# this system, so sources that include SDL (the desktop back end, the runner, audio) are listed as not
# checked. Fails when any other source does not compile.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash tools/install-deps.sh portable
# The POSIX-threads flavour: std::thread and std::mutex, which the engine uses, need it.
compiler=x86_64-w64-mingw32-g++-posix

headers=$(mktemp -d)
trap 'rm -rf "$headers"' EXIT
for h in GLES2 GLES3 KHR EGL nlohmann stb x86_64-linux-gnu/curl spng.h turbojpeg.h zlib.h zconf.h sqlite3.h pugixml.hpp pugiconfig.hpp; do
  [ -e "/usr/include/$h" ] && ln -s "/usr/include/$h" "$headers/$(basename "$h")"
done
jdk=$(dirname "$(dirname "$(readlink -f "$(command -v javac 2>/dev/null || echo /usr/lib/jvm/default-java/bin/javac)")")")
jni_flags=()
[ -f "$jdk/include/jni.h" ] && jni_flags=(-I"$jdk/include" -I"$jdk/include/linux")

checked=0 failed=0 skipped=()
# engine/web is the emscripten back end, built only with emscripten's own headers.
for src in $(find engine -name '*.cpp' -not -path 'engine/web/*' | sort); do
  log=$headers/out.txt
  if "$compiler" -std=c++20 -fsyntax-only -Wall -Wextra -I"$root" -I"$headers" "${jni_flags[@]}" "$src" >"$log" 2>&1; then
    checked=$((checked + 1))
  elif grep -q "fatal error: SDL[_a-z]*\.h: No such file" "$log"; then
    skipped+=("$src")
  else
    failed=$((failed + 1))
    echo "FAIL $src"
    head -20 "$log"
  fi
done
echo "not checked (need SDL's headers): ${skipped[*]}"
echo "$checked passed, $failed failed"
[ "$failed" -eq 0 ]
