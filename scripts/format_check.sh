#!/usr/bin/env bash
# Checks the C++ sources git tracks against .clang-format (clang-format 14): lists every file
# clang-format would change and exits 1 if there is one. --fix rewrites them in place instead.
#   scripts/format_check.sh [--fix] [FILE...]     (default: every tracked .cpp and .h)
set -euo pipefail
cd "$(dirname "$0")/.."
format=$(command -v clang-format-14 || command -v clang-format || true)
if [ -z "$format" ]; then
  echo "format_check: clang-format is not installed (apt-get install clang-format-14)" >&2
  exit 2
fi
fix=0
if [ "${1:-}" = "--fix" ]; then fix=1; shift; fi
if [ $# -gt 0 ]; then files=("$@"); else mapfile -t files < <(git ls-files '*.cpp' '*.h'); fi

if [ $fix = 1 ]; then
  "$format" -i --style=file "${files[@]}"
  exit 0
fi
unformatted=0
for f in "${files[@]}"; do
  if ! "$format" --style=file --dry-run -Werror "$f" >/dev/null 2>&1; then
    echo "$f"
    unformatted=$((unformatted + 1))
  fi
done
if [ $unformatted -gt 0 ]; then
  echo "format_check: $unformatted file(s) differ from .clang-format (scripts/format_check.sh --fix rewrites them)" >&2
  exit 1
fi
echo "format_check: ${#files[@]} files as .clang-format has them"
