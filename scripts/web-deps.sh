#!/usr/bin/env bash
# Builds every library the web build links, with Emscripten, from Debian's source packages at the very
# versions the desktop build uses (the versions of the installed -dev packages), into a prefix in the
# build tree:
#
#   scripts/web-deps.sh BUILD_DIR [JOBS]      # e.g. build/web-deps 3
#
# Sources: `apt-get source --download-only` into $WS_WEB_SOURCES (default ~/.cache/wordsearch-web/sources;
# scripts/install-deps.sh fetches them there, and so does this script when one is missing), unpacked
# with dpkg-source, Debian's patches applied. Each library is built once: a stamp named after its
# version and this script's checksum marks it done, so a second run only checks the stamps. Emscripten's
# own ports are never used (they download from the internet).
set -euo pipefail

build=$(realpath -m "${1:?usage: web-deps.sh BUILD_DIR [JOBS]}")
jobs=${2:-3}
here=$(cd "$(dirname "$0")" && pwd)
sources=${WS_WEB_SOURCES:-${XDG_CACHE_HOME:-$HOME/.cache}/wordsearch-web/sources}
prefix=$build/prefix
mkdir -p "$build/src" "$build/obj" "$prefix/lib/pkgconfig" "$prefix/include" "$sources"

for tool in emcc emcmake dpkg-source apt-get tclsh; do
  command -v $tool >/dev/null || { echo "web-deps: $tool is missing: run scripts/install-deps.sh" >&2; exit 1; }
done

# The recipe's checksum goes into every stamp: changing a flag here rebuilds everything.
recipe=$(sha256sum "$0" | cut -c1-12)
# Every object is compiled for threads (the game's ad provider and level generator use them), size-
# optimised, and without absolute build paths in the debug sections.
export CFLAGS="-pthread -O2 -ffile-prefix-map=$build=."
export CXXFLAGS="$CFLAGS"
export SOURCE_DATE_EPOCH=0
# Emscripten's JavaScript tools need Debian's node modules (node-acorn), which a Node.js from elsewhere
# does not look for by itself.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# The version of a source package the desktop build has: that of the installed -dev package.
desktop_version() {  # dev-package
  local v
  v=$(dpkg-query -W -f='${source:Version}' "$1" 2>/dev/null) || true
  [ -n "$v" ] || { echo "web-deps: $1 is not installed: run scripts/install-deps.sh" >&2; exit 1; }
  echo "$v"
}

# Unpacks source package $1 at version $2 into $build/src/$1-$2 (fetching it first if needed).
unpack() {  # source-package version
  local pkg=$1 ver=$2 upstream=${2#*:}
  local dsc="$sources/${pkg}_${upstream}.dsc" dir="$build/src/$pkg-$upstream"
  if [ ! -f "$dsc" ]; then
    (cd "$sources" && apt-get source -qq --download-only "$pkg=$ver") >&2 ||
      { echo "web-deps: cannot fetch the source of $pkg $ver (is the deb-src entry there? run scripts/install-deps.sh)" >&2; exit 1; }
  fi
  if [ ! -d "$dir" ]; then
    rm -rf "$dir.tmp"
    dpkg-source --no-check -x "$dsc" "$dir.tmp" >/dev/null
    mv "$dir.tmp" "$dir"
  fi
  echo "$dir"
}

cmake_lib() {  # name source-dir cmake-args...
  local name=$1 src=$2
  shift 2
  rm -rf "$build/obj/$name"
  emcmake cmake -S "$src" -B "$build/obj/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF "$@" >"$build/obj/$name.log" 2>&1 ||
    { tail -30 "$build/obj/$name.log" >&2; exit 1; }
  cmake --build "$build/obj/$name" -j "$jobs" >>"$build/obj/$name.log" 2>&1 &&
    cmake --install "$build/obj/$name" >>"$build/obj/$name.log" 2>&1 ||
    { tail -30 "$build/obj/$name.log" >&2; exit 1; }
}

# Runs "build_<name>" unless its stamp says this version was built by this recipe.
step() {  # name dev-package source-package
  local name=$1 ver
  ver=$(desktop_version "$2")
  local stamp="$prefix/.stamp-$name-${ver//[:~]/_}-$recipe"
  if [ -f "$stamp" ]; then return; fi
  echo "web-deps: building $name $ver"
  local src
  src=$(unpack "$3" "$ver")
  local start=$SECONDS
  "build_$name" "$src"
  rm -f "$prefix"/.stamp-"$name"-*
  touch "$stamp"
  echo "web-deps: $name done in $((SECONDS - start)) s"
}

# A pkg-config file for a library whose CMake build installs none (the game's CMake asks pkg-config).
# The upstream version of an unpacked source folder ("libsdl2-ttf-2.20.1+dfsg" -> 2.20.1).
upstream_of() { basename "$1" | sed -E 's/^.*-([0-9][0-9.]*)[^-]*$/\1/'; }

write_pc() {  # name version lib requires
  cat >"$prefix/lib/pkgconfig/$1.pc" <<PC
prefix=$prefix
Name: $1
Description: $1 for the web build
Version: $2
Requires: $4
Libs: -L\${prefix}/lib -l$3
Cflags: -I\${prefix}/include/SDL2
PC
}

build_sdl2() {
  cmake_lib sdl2 "$1" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=ON -DSDL_PTHREADS=ON
}

build_freetype() {
  cmake_lib freetype "$1" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

build_sdl2_ttf() {
  cmake_lib sdl2_ttf "$1" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
    -DSDL2_DIR="$prefix/lib/cmake/SDL2" -Dfreetype_DIR="$prefix/lib/cmake/freetype"
  write_pc SDL2_ttf "$(upstream_of "$1")" SDL2_ttf "sdl2 freetype2"
}

# PNG through the built-in stb_image (and saving through the built-in miniz), SVG through the built-in
# nanosvg: the game's sprites are PNG and SVG, and nothing else is linked.
build_sdl2_image() {
  local off=()
  for f in AVIF BMP GIF JPG JXL LBM PCX PNM QOI TGA TIF WEBP XCF XPM XV; do off+=(-DSDL2IMAGE_$f=OFF); done
  cmake_lib sdl2_image "$1" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON "${off[@]}" \
    -DSDL2_DIR="$prefix/lib/cmake/SDL2"
  write_pc SDL2_image "$(upstream_of "$1")" SDL2_image sdl2
}

# WAV only: every sound of the game is a WAV file.
build_sdl2_mixer() {
  cmake_lib sdl2_mixer "$1" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS= -DSDL2MIXER_WAVE=ON -DSDL2_DIR="$prefix/lib/cmake/SDL2"
  write_pc SDL2_mixer "$(upstream_of "$1")" SDL2_mixer sdl2
}

build_box2d() {
  cmake_lib box2d "$1" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
}

build_utf8proc() {
  cmake_lib utf8proc "$1" -DUTF8PROC_INSTALL=ON -DUTF8PROC_ENABLE_TESTING=OFF
}

build_nlohmann_json() {
  cmake_lib nlohmann_json "$1" -DJSON_BuildTests=OFF -DJSON_Install=ON -DJSON_MultipleHeaders=OFF
}

# SQLite's source tree makes its one-file amalgamation with host tools (a C compiler and tclsh); that
# file is then compiled with Emscripten. The store's own VFS calls need no more than POSIX files.
build_sqlite() {
  local obj=$build/obj/sqlite
  rm -rf "$obj" && mkdir -p "$obj"
  (cd "$obj" && env -u CFLAGS -u CXXFLAGS "$1/configure" --disable-tcl --disable-readline >configure.log 2>&1 &&
    env -u CFLAGS -u CXXFLAGS make sqlite3.c >make.log 2>&1) || { tail -30 "$obj"/*.log >&2; exit 1; }
  emcc $CFLAGS -DSQLITE_THREADSAFE=1 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_FOREIGN_KEYS=0 \
    -DSQLITE_DQS=0 -c "$obj/sqlite3.c" -o "$obj/sqlite3.o"
  emar rcs "$prefix/lib/libsqlite3.a" "$obj/sqlite3.o"
  cp "$obj/sqlite3.h" "$1/src/sqlite3ext.h" "$prefix/include/" 2>/dev/null || cp "$obj/sqlite3.h" "$prefix/include/"
}

step sdl2 libsdl2-dev libsdl2
step freetype libfreetype-dev freetype
step sdl2_ttf libsdl2-ttf-dev libsdl2-ttf
step sdl2_image libsdl2-image-dev libsdl2-image
step sdl2_mixer libsdl2-mixer-dev libsdl2-mixer
step box2d libbox2d-dev box2d
step utf8proc libutf8proc-dev utf8proc
step nlohmann_json nlohmann-json3-dev nlohmann-json3
step sqlite libsqlite3-dev sqlite3
echo "web-deps: every library is in $prefix"
