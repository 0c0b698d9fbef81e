#!/usr/bin/env bash
# Builds the web build's libraries (SDL2, SDL2_ttf with FreeType, SDL2_mixer, zlib, libpng,
# SQLite, Recast/Detour) with Debian's emcc from Debian's own source packages, as static
# libraries in one prefix. The prefix lives outside the build tree and is named after the
# compiler and every source version, so a second run (or a new build folder) finds it and does
# nothing. Prints the prefix on its last line.
#
#   scripts/web-deps.sh [CACHE_DIR]     (default: $BEAMTOWN_WEB_CACHE, else ~/.cache/beamtown-web)
set -euo pipefail

cache=${1:-${BEAMTOWN_WEB_CACHE:-$HOME/.cache/beamtown-web}}
jobs=${JOBS:-$(nproc)}
packages=(zlib libpng1.6 freetype libsdl2 libsdl2-ttf libsdl2-mixer sqlite3 recastnavigation)
mkdir -p "$cache"
cache=$(cd "$cache" && pwd)
export NODE_PATH=/usr/share/nodejs  # emcc -O1 and above need Debian's acorn

emver=$(emcc --version | sed -n '1s/.* \([0-9][0-9.]*\) .*/\1/p')  # sed reads it all: no broken pipe
recipe=$(sha1sum "$0" | cut -c1-10)
# The newest finished prefix of this compiler and recipe serves without touching the network.
for done in "$cache"/prefix-emcc"$emver"-"$recipe"-*/.complete; do
  if [ -f "$done" ]; then
    echo "web-deps: cached $(cat "$done")" >&2
    dirname "$done"
    exit 0
  fi
done

# Debian's source packages through a private source list: a copy of the system's with
# deb-src, so the system's own list stays as it is.
apt_dir=$cache/apt
mkdir -p "$apt_dir/sources" "$apt_dir/lists/partial"
system_list=/etc/apt/sources.list.d/debian.sources
if [ ! -f "$system_list" ]; then
  echo "web-deps: $system_list is missing; it names the Debian archive the sources come from" >&2
  exit 1
fi
sed 's/^Types:.*/Types: deb-src/' "$system_list" >"$apt_dir/sources/debian-src.sources"
apt_opts=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt_dir/sources"
          -o "Dir::State::Lists=$apt_dir/lists" -o Debug::NoLocking=1 -q)
apt-get "${apt_opts[@]}" update >"$apt_dir/update.log" 2>&1 || {
  cat "$apt_dir/update.log" >&2
  echo "web-deps: apt-get update of the source list failed" >&2
  exit 1
}

src=$cache/src
mkdir -p "$src"
declare -A version
for p in "${packages[@]}"; do
  v=$(apt-cache "${apt_opts[@]}" showsrc "$p" | awk '/^Version:/ {print $2; exit}')
  [ -n "$v" ] || { echo "web-deps: no source package $p in the archive" >&2; exit 1; }
  version[$p]=$v
done
key=$(for p in "${packages[@]}"; do echo "$p=${version[$p]}"; done | sha1sum | cut -c1-10)
prefix=$cache/prefix-emcc$emver-$recipe-$key
work=$cache/work-$key
rm -rf "$prefix" "$work"
mkdir -p "$prefix/include" "$prefix/lib" "$work"

# Unpacks package $1 (patched as Debian ships it) and prints its folder.
unpack() {
  local p=$1 v=${version[$1]} dsc
  (cd "$src" && ls "${p}_${v#*:}.dsc" >/dev/null 2>&1 || apt-get "${apt_opts[@]}" source --download-only "$p=$v" >&2)
  dsc=$src/${p}_${v#*:}.dsc
  dpkg-source --no-check -x "$dsc" "$work/$p" >/dev/null
  echo "$work/$p"
}

cmake_lib() {  # folder, then CMake options
  local dir=$1
  shift
  emcmake cmake -S "$dir" -B "$dir/build-web" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$dir/configure.log" 2>&1 ||
    { tail -40 "$dir/configure.log" >&2; return 1; }
  cmake --build "$dir/build-web" -j "$jobs" >"$dir/build.log" 2>&1 || { tail -40 "$dir/build.log" >&2; return 1; }
  cmake --install "$dir/build-web" >/dev/null
}

build_zlib() {  # its CMake file wants win32/, which Debian's tarball leaves out
  local d
  d=$(unpack zlib)
  (cd "$d" && CFLAGS=-O2 emconfigure ./configure --static --prefix="$prefix" >configure.log 2>&1 &&
    emmake make -j "$jobs" libz.a >build.log 2>&1 && emmake make install >>build.log 2>&1) ||
    { tail -40 "$d"/*.log >&2; return 1; }
}

build_sqlite() {  # Debian's tree is the full source: the host's tclsh makes the one-file amalgamation
  local d
  d=$(unpack sqlite3)
  (cd "$d" && mkdir -p host && cd host && ../configure >configure.log 2>&1 && make sqlite3.c >build.log 2>&1) ||
    { tail -40 "$d"/host/*.log >&2; return 1; }
  emcc -O2 -c "$d/host/sqlite3.c" -o "$d/host/sqlite3.o" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
    -DSQLITE_DEFAULT_MEMSTATUS=0
  emar rcs "$prefix/lib/libsqlite3.a" "$d/host/sqlite3.o"
  cp "$d/host/sqlite3.h" "$prefix/include/"
}

build_zlib
cmake_lib "$(unpack libpng1.6)" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" -DSKIP_INSTALL_PROGRAMS=ON
# FreeType on the zlib above: without one it compiles a copy of its own, whose symbols clash.
cmake_lib "$(unpack freetype)" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
# Single-threaded: the page runs one frame per browser callback on its main thread.
cmake_lib "$(unpack libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
cmake_lib "$(unpack libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
cmake_lib "$(unpack libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF \
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OPUS=OFF \
  -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON
build_sqlite
cmake_lib "$(unpack recastnavigation)" -DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF \
  -DRECASTNAVIGATION_EXAMPLES=OFF

for p in "${packages[@]}"; do echo "$p=${version[$p]}"; done | tr '\n' ' ' >"$prefix/.complete"
rm -rf "$work"
echo "web-deps: built $(cat "$prefix/.complete")" >&2
echo "$prefix"
