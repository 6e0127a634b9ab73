#!/usr/bin/env bash
# Checks that the project's C and C++ files (those git knows, and new ones it does not ignore) are as
# clang-format leaves them with the root's .clang-format, and names the files that are not.
# With --fix it formats them in place instead.
#
#   bash tools/check-format.sh [--fix]
#
# The tree is kept in the format of clang-format 14 (Debian 12's); other versions break some lines
# differently, so with another version the check says so and passes without checking.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

fix=false
case "${1:-}" in
"") ;;
--fix) fix=true ;;
*)
  echo "usage: bash tools/check-format.sh [--fix]" >&2
  exit 2
  ;;
esac

wanted_major=14
formatter=""
for candidate in "clang-format-$wanted_major" clang-format; do
  if command -v "$candidate" >/dev/null 2>&1; then
    formatter=$candidate
    break
  fi
done
if [ -z "$formatter" ]; then
  echo "check-format.sh: clang-format is not installed (bash tools/install-deps.sh test installs it)" >&2
  exit 1
fi
major=$("$formatter" --version | sed -n 's/.*version \([0-9][0-9]*\)\..*/\1/p')
if [ "$major" != "$wanted_major" ]; then
  echo "check-format.sh: $formatter is version ${major:-unknown}, the tree is kept in version $wanted_major's format: not checked"
  exit 0
fi

files=()
while IFS= read -r -d '' file; do
  [ -f "$file" ] && files+=("$file")
done < <(git ls-files -z --cached --others --exclude-standard -- \
  '*.h' '*.hpp' '*.inl' '*.c' '*.cc' '*.cpp' '*.mm')
if [ ${#files[@]} -eq 0 ]; then
  echo "check-format.sh: no C or C++ files found (is this a git checkout?)" >&2
  exit 1
fi

if $fix; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 50 -P "${GC_JOBS:-4}" "$formatter" -i
  echo "check-format: formatted ${#files[@]} files"
  exit 0
fi

# One line per file that differs, with its first differing line.
status=0
output=$(printf '%s\0' "${files[@]}" |
  xargs -0 -n 50 -P "${GC_JOBS:-4}" "$formatter" --dry-run --Werror --ferror-limit=1 2>&1) || status=$?
report=$(printf '%s\n' "$output" | sed -n 's/^\([^ :][^:]*:[0-9][0-9]*\):[0-9][0-9]*: error:.*/\1/p' | sort -t: -k1,1 -u)
if [ "$status" -eq 0 ] && [ -z "$report" ]; then
  echo "check-format: ${#files[@]} files as .clang-format has them"
  exit 0
fi
if [ -z "$report" ]; then
  # The formatter failed without naming a file: its own message says why.
  printf '%s\n' "$output" >&2
  echo "check-format: $formatter failed (exit $status)" >&2
  exit 1
fi
echo "check-format: $(printf '%s\n' "$report" | wc -l) of ${#files[@]} files differ from .clang-format" \
  "(first differing line shown):" >&2
printf '%s\n' "$report" | sed 's/^/  /' >&2
echo "check-format: format them with: bash tools/check-format.sh --fix" >&2
exit 1
