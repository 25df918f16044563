#!/usr/bin/env bash
# Builds zlib, libpng and FreeType for the browser (emscripten) from Debian's own sources, at the
# versions the native build uses, with the cross builds' one library builder
# (scripts/cross/libraries.sh). Prints the install prefixes, separated by ';', for QOR_WEB_LIBS;
# progress goes to stderr. Emscripten's own ports would download them from elsewhere, which a
# build never does.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/debian-sources.sh"
. "$here/libraries.sh"

export NODE_PATH=/usr/share/nodejs
cross_toolchain_identity() { dpkg-query -W -f '${Version}\n' emscripten; }
cross_libraries_begin web web

# zlib's own configure script: its CMake project wants Windows resource files that Debian's
# source leaves out.
build_with_configure() {
  local source="$1" prefix="$2" stage="$3"
  (cd "$source" && emconfigure ./configure --static --prefix="$prefix" >configure.log 2>&1 &&
    emmake make -j "$(nproc)" >build.log 2>&1 && make install DESTDIR="$stage" >>build.log 2>&1) ||
    { tail -40 "$source"/*.log >&2; return 1; }
}

# The libraries built before this one are found in their prefixes.
build_with_cmake() {
  local source="$1" prefix="$2" stage="$3"
  shift 3
  emcmake cmake -S "$source" -B "$source/build-web" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$cross_prefixes" \
    -DCMAKE_FIND_ROOT_PATH="$cross_prefixes" -DBUILD_SHARED_LIBS=OFF "$@" \
    >"$source/configure.log" 2>&1 || { cat "$source/configure.log" >&2; return 1; }
  cmake --build "$source/build-web" -j "$(nproc)" >"$source/build.log" 2>&1 ||
    { tail -40 "$source/build.log" >&2; return 1; }
  DESTDIR="$stage" cmake --install "$source/build-web" >/dev/null
}

zlib_version="$(cross_wanted_version zlib1g-dev zlib)"
png_version="$(cross_wanted_version libpng-dev libpng1.6)"
freetype_version="$(cross_wanted_version libfreetype-dev freetype)"

# The source at the native build's version, else the nearest the mirror serves; it says which in
# $unpacked_version.
unpack_zlib() { unpack_nearest_source zlib "$zlib_version" "$1/source"; }
unpack_png() { unpack_nearest_source libpng1.6 "$png_version" "$1/source"; }
unpack_freetype() { unpack_nearest_source freetype "$freetype_version" "$1/source"; }

cross_library zlib "$zlib_version" unpack_zlib build_with_configure
zlib_prefix="$cross_prefixes"
cross_library libpng "$png_version" unpack_png build_with_cmake -DPNG_SHARED=OFF -DPNG_TESTS=OFF \
  -DPNG_EXECUTABLES=OFF -DZLIB_ROOT="$zlib_prefix"
# Debian's FreeType source carries no zlib of its own, so it takes the one built above.
cross_library freetype "$freetype_version" unpack_freetype build_with_cmake -DFT_REQUIRE_ZLIB=ON \
  -DZLIB_ROOT="$zlib_prefix" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
  -DFT_DISABLE_BROTLI=ON

echo "$cross_prefixes"
