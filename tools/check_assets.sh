#!/usr/bin/env bash
# The committed sprites, theme pictures and sounds are exactly what their tools make (so nobody edits them by hand
# and the tools stay the source).
set -u
root="$(cd "$(dirname "$0")/.." && pwd)"
if ! command -v python3 >/dev/null; then echo "assets: python3 not found, not checked"; exit 0; fi
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
python3 "$root/tools/make_sprites.py" "$tmp/sprites" >/dev/null || exit 1
python3 "$root/tools/make_sounds.py" "$tmp/sounds" >/dev/null || exit 1
python3 "$root/tools/make_themes.py" "$tmp/sprites/themes" "$tmp/themes.json" >/dev/null || exit 1
fail=0
for kind in sprites sounds; do
  if ! diff -rq "$tmp/$kind" "$root/assets/$kind" >/dev/null; then
    echo "assets/$kind differs from what tools/make_$kind.py makes:"
    diff -rq "$tmp/$kind" "$root/assets/$kind"
    fail=1
  fi
done
if ! cmp -s "$tmp/themes.json" "$root/assets/themes.json"; then
  echo "assets/themes.json differs from what tools/make_themes.py makes"
  fail=1
fi
[ "$fail" -eq 0 ] && echo "assets: ok"
exit "$fail"
