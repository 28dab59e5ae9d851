#!/usr/bin/env bash
# Builds the game for the web (WebAssembly) into build-web/site/, which any static web server can
# host. Everything comes from Debian: emscripten from its package, and every library the game links
# from Debian 12's own source packages (fetched with apt-get source through a private apt folder;
# the system's apt set-up is left as it is), built with emscripten into a prefix kept under
# ${XDG_CACHE_HOME:-~/.cache}/refugio-web/, so a second build (or a fresh clone) only builds the game.
#
# usage: scripts/build-web.sh [--serve [PORT]] [--deps-only]
#   --serve [PORT]  then serves build-web/site on http://127.0.0.1:PORT/ (8080) until stopped
#   --deps-only     builds (or finds in the cache) the libraries and stops
# BUILD_WEB_DIR names another folder than build-web; JOBS the parallel jobs (default: the cores).
set -euo pipefail
cd "$(dirname "$0")/.."
top=$(pwd)
serve="" port=8080 depsOnly=""
while [ $# -gt 0 ]; do
  case "$1" in
    --serve) serve=1; if [[ "${2:-}" =~ ^[0-9]+$ ]]; then port=$2; shift; fi ;;
    --deps-only) depsOnly=1 ;;
    -h|--help) sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "build-web.sh: unknown option '$1' (see --help)" >&2; exit 2 ;;
  esac
  shift
done
JOBS=${JOBS:-$(nproc)}
BUILD_WEB_DIR=${BUILD_WEB_DIR:-build-web}

# --- What the web build is made of: Debian 12's source packages, at the versions it ships ----------
# source package = version; the recipe for each is build_<name> below.
PINS=(
  "zlib=1:1.2.13.dfsg-1"
  "libpng1.6=1.6.39-2+deb12u5"
  "freetype=2.12.1+dfsg-5+deb12u4"
  "harfbuzz=6.0.0+dfsg-3"
  "fribidi=1.0.8-2.1"
  "libsdl2=2.26.5+dfsg-1"
  "libsdl2-ttf=2.20.1+dfsg-2"
  "libsdl2-image=2.6.3+dfsg-1"
  "libsdl2-mixer=2.6.2+dfsg-2"
  "box2d=2.4.1-3"
  "sqlite3=3.40.1-2+deb12u2"
  "nlohmann-json3=3.11.2-2"
)
# The host's packages: the compiler, the tools that unpack and build the sources, the fonts packed into
# the page, the browser of the browser test.
# fast_float is headers only: those of Debian's libfast-float-dev (scripts/install-deps.sh) are packed.
HOST_PACKAGES=(emscripten dpkg-dev cmake ninja-build make pkg-config tcl python3 fonts-dejavu-core fonts-wqy-microhei chromium)

need_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else
    command -v sudo >/dev/null || { echo "build-web.sh: need root or sudo for: $*" >&2; exit 1; }
    sudo "$@"
  fi
}

install_host_packages() {
  scripts/install-deps.sh  # the host build of the picture and sound generators
  local missing=() p
  for p in "${HOST_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "build-web.sh: installing ${missing[*]}"
  need_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

cache_root=${XDG_CACHE_HOME:-$HOME/.cache}/refugio-web
# The prefix is keyed by the pins, this script's recipes and the compiler: any change builds anew.
key=$( { printf '%s\n' "${PINS[@]}"; sed -n '/^# --- Recipes/,/^# --- End of recipes/p' "$0"; emcc --version 2>/dev/null | head -1; } | sha256sum | cut -c1-16)

# --- Emscripten with a cache of its own ------------------------------------------------------------
# Debian ships emscripten with a frozen cache of system libraries (none built); a private config lets
# it build them once into our cache.
setup_emscripten() {
  local em=$cache_root/emscripten
  mkdir -p "$em/cache"
  if [ ! -f "$em/config" ] || ! grep -q "^CACHE = '$em/cache'" "$em/config"; then
    sed -e 's/^FROZEN_CACHE = .*/FROZEN_CACHE = False/' /usr/share/emscripten/.emscripten > "$em/config.tmp"
    printf "\nCACHE = '%s'\n" "$em/cache" >> "$em/config.tmp"
    mv "$em/config.tmp" "$em/config"
  fi
  export EM_CONFIG=$em/config
  # Debian's emscripten runs its JavaScript tools with Debian's node modules (acorn); a node from
  # elsewhere does not look there by itself.
  export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
}

# --- Debian's sources through a private apt folder -------------------------------------------------
apt_dir=$cache_root/apt
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/none"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o "Debug::NoLocking=1")
# apt hands downloads to its own user, who cannot write into root's cache; as root it downloads itself.
[ "$(id -u)" -eq 0 ] && apt_opts+=(-o "APT::Sandbox::User=root")
fetch_sources() {
  local src=$cache_root/src
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/none" "$src"
  local keyring=/usr/share/keyrings/debian-archive-keyring.gpg
  cat > "$apt_dir/sources.list" <<EOF
deb-src [signed-by=$keyring] http://deb.debian.org/debian bookworm main
deb-src [signed-by=$keyring] http://deb.debian.org/debian bookworm-updates main
deb-src [signed-by=$keyring] http://deb.debian.org/debian-security bookworm-security main
EOF
  local pin name version dir missing=0
  for pin in "${PINS[@]}"; do [ -d "$src/${pin%%=*}" ] || missing=1; done
  [ $missing -eq 0 ] && return 0
  apt-get "${apt_opts[@]}" update -qq
  for pin in "${PINS[@]}"; do
    name=${pin%%=*} version=${pin#*=}
    [ -d "$src/$name" ] && continue
    echo "build-web.sh: fetching the Debian source of $name $version"
    rm -rf "$src/$name.dl" && mkdir -p "$src/$name.dl"
    # apt checks every file against the signed index of the archive.
    if ! (cd "$src/$name.dl" && apt-get "${apt_opts[@]}" source -qq --download-only "$name=$version" >/dev/null); then
      echo "build-web.sh: Debian no longer offers $name $version; set its new version in PINS" >&2
      exit 1
    fi
    (cd "$src/$name.dl" && dpkg-source --no-check -x ./*.dsc unpacked >/dev/null)
    mv "$src/$name.dl/unpacked" "$src/$name"
    rm -rf "$src/$name.dl"
  done
}

# --- Recipes: each library with its own build system, through emcmake/emconfigure ------------------
# Static libraries only; one thread (the page needs no cross-origin isolation).
prefix=$cache_root/$key/prefix
work=$cache_root/$key/build
EMFLAGS="-O2"

cmake_lib() {  # name, then its CMake options
  local name=$1; shift
  rm -rf "$work/$name"  # a fresh configure: nothing cached from an older recipe
  emcmake cmake -S "$cache_root/src/$name" -B "$work/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_C_FLAGS="$EMFLAGS" -DCMAKE_CXX_FLAGS="$EMFLAGS" -Wno-dev "$@" >/dev/null
  cmake --build "$work/$name" -j "$JOBS" >/dev/null
  cmake --install "$work/$name" >/dev/null
}

build_zlib() {
  (cd "$cache_root/src/zlib" && rm -rf "$work/zlib" && cp -a . "$work/zlib")
  (cd "$work/zlib" && CFLAGS="$EMFLAGS" emconfigure ./configure --static --prefix="$prefix" >/dev/null && emmake make -j "$JOBS" install >/dev/null)
}
build_libpng1.6() { cmake_lib libpng1.6 -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DZLIB_ROOT="$prefix"; }
build_freetype() {
  # FreeType's CMake finds no unistd.h/fcntl.h under emscripten, though its Unix file access needs them;
  # it uses our zlib (its own copy would clash with it at the link).
  cmake_lib freetype -DHAVE_UNISTD_H=1 -DHAVE_FCNTL_H=1 -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON
}
build_harfbuzz() {
  cmake_lib harfbuzz -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF \
    -DHB_BUILD_UTILS=OFF -DHB_BUILD_TESTS=OFF
}
build_fribidi() {
  (cd "$cache_root/src/fribidi" && rm -rf "$work/fribidi" && cp -a . "$work/fribidi")
  # Its old config.sub knows no wasm32: any other host makes configure cross-compile.
  (cd "$work/fribidi" && CFLAGS="$EMFLAGS" emconfigure ./configure --host=i686-pc-linux-gnu --prefix="$prefix" --disable-shared --enable-static --disable-docs >/dev/null &&
    emmake make -C lib -j "$JOBS" install >/dev/null && emmake make install-pkgconfigDATA >/dev/null)
}
build_libsdl2() { cmake_lib libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF; }
build_libsdl2-ttf() { cmake_lib libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON; }
build_libsdl2-image() {
  cmake_lib libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON \
    -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_DEPS_SHARED=OFF
}
build_libsdl2-mixer() {  # the generated sounds are WAV files
  cmake_lib libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_OGG=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_DEPS_SHARED=OFF
}
build_box2d() {
  cmake_lib box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
  # The engine gives Box2D its own heap (src/platform/physics/physics_heap.cpp), as it does through the
  # desktop's shared library: the archive's default allocator is renamed out of the way.
  local src=$cache_root/src/box2d
  em++ $EMFLAGS -std=c++11 -I"$src/include" -Db2Alloc_Default=b2Alloc_Unused -Db2Free_Default=b2Free_Unused \
    -c "$src/src/common/b2_settings.cpp" -o "$work/box2d/b2_settings.cpp.o"
  emar rcs "$prefix/lib/libbox2d.a" "$work/box2d/b2_settings.cpp.o"
}
build_sqlite3() {
  # The amalgamation (one sqlite3.c) is generated on the host with SQLite's own tclsh recipe.
  local w=$work/sqlite3
  rm -rf "$w" && mkdir -p "$w/host" && (cd "$w/host" && "$cache_root/src/sqlite3/configure" >/dev/null && make sqlite3.c >/dev/null)
  emcc $EMFLAGS -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_FOREIGN_KEYS=0 -c "$w/host/sqlite3.c" -o "$w/sqlite3.o"
  mkdir -p "$prefix/lib" "$prefix/include"
  emar rcs "$prefix/lib/libsqlite3.a" "$w/sqlite3.o"
  cp "$w/host/sqlite3.h" "$w/host/sqlite3ext.h" "$prefix/include/"
}
build_nlohmann-json3() { cmake_lib nlohmann-json3 -DJSON_BuildTests=OFF -DJSON_Install=ON; }
# --- End of recipes --------------------------------------------------------------------------------

build_dependencies() {
  mkdir -p "$prefix" "$work"
  mkdir -p "$prefix/include" && cp -r /usr/include/fast_float "$prefix/include/"
  local pin name
  for pin in "${PINS[@]}"; do
    name=${pin%%=*}
    [ -f "$prefix/.built-$name" ] && continue
    echo "build-web.sh: building $name ${pin#*=} for the web"
    local t0=$SECONDS
    # pkg-config sees the prefix only (never the host's libraries), for the recipe alone.
    PKG_CONFIG_PATH=$prefix/lib/pkgconfig PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig "build_$name"
    touch "$prefix/.built-$name"
    echo "build-web.sh:   $name took $((SECONDS - t0)) s"
  done
}

install_host_packages
setup_emscripten
fetch_sources
build_dependencies
echo "build-web.sh: libraries ready in $prefix"
[ -n "$depsOnly" ] && exit 0

# --- The game ---------------------------------------------------------------------------------------
# The picture and sound generators run on the host; their output is packed into the page's data.
host_tools=$BUILD_WEB_DIR/host
launcher=()  # the desktop build's compiler cache, where there is one: a fresh clone builds them in seconds
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$host_tools" -G Ninja -DCMAKE_BUILD_TYPE=Release -DREFUGIO_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build "$host_tools" --target spritegen soundgen -j "$JOBS" >/dev/null
emcmake cmake -S . -B "$BUILD_WEB_DIR/game" -G Ninja -DCMAKE_BUILD_TYPE=Release -DREFUGIO_BENCH=OFF \
  -DREFUGIO_WEB_PREFIX="$prefix" -DREFUGIO_HOST_TOOLS="$top/$host_tools" -DREFUGIO_SITE_DIR="$top/$BUILD_WEB_DIR/site" >/dev/null
cmake --build "$BUILD_WEB_DIR/game" --target refugio_site -j "$JOBS"
echo "build-web.sh: the page is in $BUILD_WEB_DIR/site/ ($(du -sh "$BUILD_WEB_DIR/site" | cut -f1))"

if [ -n "$serve" ]; then
  echo "build-web.sh: serving on http://127.0.0.1:$port/ (Ctrl+C stops)"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$BUILD_WEB_DIR/site"
fi
