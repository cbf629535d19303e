#!/usr/bin/env bash
# Installs every Debian package that building, playing and testing the game need.
# Safe to run again: apt-get skips what is already installed.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  clang libclang-rt-dev clang-format
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libfreetype-dev libbox2d-dev nlohmann-json3-dev libsqlite3-dev libutf8proc-dev libcli11-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core xvfb xauth
  python3 wamerican wspanish wportuguese wngerman wfrench
  # The web build (make web, make test-web): Emscripten, its JavaScript tools' modules, the host tools
  # that unpack and prepare the libraries' Debian sources, Chromium for the browser tests.
  emscripten node-acorn dpkg-dev tcl chromium
)
# npm for the browser tests' client: Debian's, unless a Node.js with its own npm is installed already
# (Debian's npm package conflicts with those).
command -v npm >/dev/null || packages+=(nodejs npm)

if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ "${#missing[@]}" -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
echo "install-deps: all ${#packages[@]} packages present"

# The web build compiles every library from Debian's source packages: a deb-src entry for each binary
# entry of the system's own Debian archive (same URIs, suites and components), then the sources
# themselves, fetched once into the cache scripts/web-deps.sh reads.
if ! grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  # deb822 stanzas of Debian's own archive, "deb" turned into "deb-src"...
  stanzas=$(for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && awk 'BEGIN { RS = ""; ORS = "\n\n" }
      /debian/ && /Types:[[:space:]]*deb([[:space:]]|$)/ { sub(/Types:[[:space:]]*deb/, "Types: deb-src"); print }' "$f"
  done) || true
  # ... and one-line entries.
  lines=$(sed -n 's/^deb \(.*debian.*\)$/deb-src \1/p' /etc/apt/sources.list 2>/dev/null) || true
  if [ -z "$stanzas$lines" ]; then
    echo "install-deps: no Debian archive found in /etc/apt/sources.list*: add a deb-src entry by hand" >&2
    exit 1
  fi
  [ -n "$stanzas" ] && printf '%s\n' "$stanzas" | "${sudo[@]}" tee /etc/apt/sources.list.d/wordsearch-deb-src.sources >/dev/null
  [ -n "$lines" ] && printf '%s\n' "$lines" | "${sudo[@]}" tee /etc/apt/sources.list.d/wordsearch-deb-src.list >/dev/null
  "${sudo[@]}" apt-get update -qq
fi
sources=${WS_WEB_SOURCES:-${XDG_CACHE_HOME:-$HOME/.cache}/wordsearch-web/sources}
mkdir -p "$sources"
fetch=()
for pair in libsdl2-dev:libsdl2 libsdl2-ttf-dev:libsdl2-ttf libsdl2-image-dev:libsdl2-image \
            libsdl2-mixer-dev:libsdl2-mixer libfreetype-dev:freetype libbox2d-dev:box2d \
            libsqlite3-dev:sqlite3 libutf8proc-dev:utf8proc nlohmann-json3-dev:nlohmann-json3; do
  version=$(dpkg-query -W -f='${source:Version}' "${pair%%:*}")
  [ -f "$sources/${pair#*:}_${version#*:}.dsc" ] || fetch+=("${pair#*:}=$version")
done
if [ "${#fetch[@]}" -gt 0 ]; then
  (cd "$sources" && apt-get source -qq --download-only "${fetch[@]}")
fi
echo "install-deps: the web build's library sources are in $sources"
