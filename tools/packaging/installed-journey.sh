#!/usr/bin/env bash
# Plays a short journey headless with the installed game (from the Debian package or `cmake --install`)
# and checks what the install put in place:
#
#   bash tools/packaging/installed-journey.sh [PREFIX]      (default /usr)
#
# Fails with a message naming the first thing that is wrong.
set -euo pipefail
prefix=${1:-/usr}
program=$prefix/bin/gearcolors
id=com.briotoys.gearcolors
fail() {
  echo "installed-journey: $*" >&2
  exit 1
}

for f in "$program" "$prefix/share/applications/$id.desktop" "$prefix/share/metainfo/$id.metainfo.xml" \
  "$prefix/share/icons/hicolor/scalable/apps/$id.svg" "$prefix/share/icons/hicolor/256x256/apps/$id.png" \
  "$prefix/share/man/man6/gearcolors.6.gz" "$prefix/share/gearcolors/assets/game/scene_home.csb"; do
  [ -f "$f" ] || fail "missing $f"
done
version=$("$program" --version) || fail "--version failed"
echo "$version"
case "$version" in "gearcolors "[0-9]*) ;; *) fail "--version printed '$version'" ;; esac
if command -v readelf >/dev/null && readelf -S "$program" | grep -q '\.debug_info'; then
  fail "$program still carries debug information"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/journey.script" <<'SCRIPT'
# Home, then the build selection through the start button.
wait 0.5
dump home.json
tap menu_start
wait 3
dump after.json
shot after.png
SCRIPT
(cd "$work" && "$program" --headless --data-dir "$work/data" --script journey.script --trace trace.jsonl) ||
  fail "the journey ended with exit code $?"
grep -q '"name": "menu_start"' "$work/home.json" || fail "the home scene has no menu_start"
grep -q '"event": "scene", "name": "HomeScene"' "$work/trace.jsonl" || fail "no home scene in the trace"
grep -q '"event": "scene", "name": "ChoosingScene"' "$work/trace.jsonl" || fail "menu_start did not open the build selection"
cmp -s "$work/home.json" "$work/after.json" && fail "the scene did not change"
[ -s "$work/after.png" ] || fail "no screenshot"
echo "installed-journey: home, menu_start, build selection: all from $prefix"
grep '"event": "scene"' "$work/trace.jsonl" | sed 's/^/  /'
