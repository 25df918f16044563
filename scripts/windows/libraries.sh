#!/usr/bin/env bash
# Builds the libraries the Windows build links (SDL2, FreeType, libpng, GoogleTest) for 64-bit
# Windows from Debian's own sources, at the versions the native build uses, with the cross builds'
# one library builder (scripts/cross/libraries.sh); zlib comes built from Debian
# (libz-mingw-w64-dev). Prints the install prefixes, separated by ';', for QOR_WINDOWS_LIBS;
# progress goes to stderr.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source_dir="$(cd "$here/../.." && pwd)"
toolchain="$source_dir/cmake/mingw-w64-x86_64.cmake"

. "$here/../cross/debian-sources.sh"
. "$here/../cross/libraries.sh"

cross_toolchain_identity() { cat "$toolchain"; x86_64-w64-mingw32-gcc-posix -dumpfullversion; }
# In the cache's top folder, where the Windows builds have always been kept.
cross_libraries_begin windows

# The libraries built before this one are found in their prefixes.
cmake_build() {
  local source="$1" prefix="$2" stage="$3"
  shift 3
  local launcher=()
  if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  fi
  cmake -S "$source" -B "$source/build-windows" -G Ninja --toolchain "$toolchain" "${launcher[@]}" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DQOR_WINDOWS_LIBS="$cross_prefixes" "$@" >&2
  cmake --build "$source/build-windows" -j "$(nproc)" >&2
  DESTDIR="$stage" cmake --install "$source/build-windows" >&2
}

sdl2_version="$(cross_wanted_version libsdl2-dev libsdl2)"
freetype_version="$(cross_wanted_version libfreetype-dev freetype)"
png_version="$(cross_wanted_version libpng-dev libpng1.6)"
gtest_version="$(cross_wanted_version googletest googletest)"

# The source at the native build's version, else the nearest the mirror serves; it says which in
# $unpacked_version.
unpack_sdl2() { unpack_nearest_source libsdl2 "$sdl2_version" "$1/source"; }
unpack_freetype() { unpack_nearest_source freetype "$freetype_version" "$1/source"; }
unpack_png() { unpack_nearest_source libpng1.6 "$png_version" "$1/source"; }
# Debian ships GoogleTest as source in /usr/src/googletest.
unpack_gtest() { cp -r /usr/src/googletest "$1/source"; }

cross_library sdl2 "$sdl2_version" unpack_sdl2 cmake_build -DSDL_SHARED=OFF -DSDL_STATIC=ON \
  -DSDL_TEST=OFF
cross_library freetype "$freetype_version" unpack_freetype cmake_build -DFT_REQUIRE_ZLIB=ON \
  -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cross_library libpng "$png_version" unpack_png cmake_build -DPNG_SHARED=OFF -DPNG_STATIC=ON \
  -DPNG_TESTS=OFF
cross_library googletest "$gtest_version" unpack_gtest cmake_build -DBUILD_GMOCK=OFF \
  -Dgtest_force_shared_crt=ON

echo "$cross_prefixes"
