#!/usr/bin/env bash
# Fails when a C++ source of the repository differs from what clang-format makes of it.
#   tools/check_format.sh         check (what CI runs)
#   tools/check_format.sh --fix   format every source in place
# The style (.clang-format) only moves whitespace, so --fix never changes what the code does.
set -euo pipefail
cd "$(dirname "$0")/.."
fmt=$(command -v clang-format-14 || command -v clang-format || true)
if [ -z "$fmt" ]; then echo "check_format: clang-format not found (scripts/install-deps.sh installs it)" >&2; exit 2; fi
mapfile -t files < <(git ls-files -- '*.cpp' '*.h' '*.hpp' '*.cc' '*.c' ':!:fuzz/corpus/*')
if [ "${1:-}" = "--fix" ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 32 "$fmt" -i
  echo "check_format: formatted ${#files[@]} files"
  exit 0
fi
bad=$(printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 32 "$fmt" --dry-run 2>&1 | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' | sort -u)
if [ -n "$bad" ]; then
  echo "check_format: these files differ from clang-format's layout (fix: tools/check_format.sh --fix):"
  echo "$bad"
  exit 1
fi
echo "check_format: ${#files[@]} files formatted"
