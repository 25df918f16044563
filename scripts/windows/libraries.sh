#!/usr/bin/env bash
# Builds the libraries the Windows build links (SDL2, FreeType, libpng, GoogleTest) for 64-bit
# Windows from Debian's own sources, at the versions the native build uses; zlib comes built from
# Debian (libz-mingw-w64-dev). Each build is kept outside the clone, keyed by its Debian source
# version and by this recipe, so later runs on the same machine reuse it:
#   $QOR_CROSS_CACHE, else /var/cache/qor-cross when writable, else ${XDG_CACHE_HOME:-~/.cache}/qor-cross.
# Prints the install prefixes, separated by ';', for QOR_WINDOWS_LIBS. Progress goes to stderr.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source_dir="$(cd "$here/../.." && pwd)"
toolchain="$source_dir/cmake/mingw-w64-x86_64.cmake"

. "$here/../cross/debian-sources.sh"

cache="$(cross_cache_root)"
mkdir -p "$cache"
# One builder at a time per cache; a second run waits and then finds the builds done.
exec 9>"$cache/.lock"
flock 9

log() { echo "windows libraries: $*" >&2; }

# A library is built again when its options, the toolchain file or the compiler change.
recipe_of() {
  { cat "$toolchain"; x86_64-w64-mingw32-gcc-posix -dumpfullversion; echo "$*"; } |
    sha256sum | cut -c1-12
}

source_version() {
  dpkg-query -W -f='${source:Version}' "$1"
}

cmake_build() {
  local source="$1" prefix="$2" stage="$3"
  shift 3
  local launcher=()
  if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  fi
  cmake -S "$source" -B "$source/build-windows" -G Ninja --toolchain "$toolchain" "${launcher[@]}" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DQOR_WINDOWS_LIBS="$built_prefixes" "$@" >&2
  cmake --build "$source/build-windows" -j "$(nproc)" >&2
  DESTDIR="$stage" cmake --install "$source/build-windows" >&2
  mv "$stage$prefix" "$prefix"
}

built_prefixes=""

# build NAME DEBIAN-VERSION UNPACK-FUNCTION CMAKE-OPTIONS...: reuses or makes one library. When
# another version had to stand in for the wanted one, the wanted key links to its build.
build() {
  local name="$1" version="$2" unpack="$3"
  shift 3
  local recipe
  recipe="$(recipe_of "$@")"
  local prefix="$cache/$name-$version-$recipe"
  if [[ -d "$prefix" ]]; then
    log "$name $version: reusing $(readlink -f "$prefix")"
  else
    local started=$SECONDS work
    work="$(mktemp -d)"
    unpacked_version="$version"
    "$unpack" "$work"
    local built="$cache/$name-$unpacked_version-$recipe"
    if [[ ! -d "$built" ]]; then
      log "$name $unpacked_version: building into $built"
      cmake_build "$work/source" "$built" "$work/stage" "$@"
      log "$name $unpacked_version: built in $((SECONDS - started)) s"
    fi
    [[ "$built" == "$prefix" ]] || ln -sfn "$built" "$prefix"
    rm -rf "$work"
  fi
  built_prefixes="${built_prefixes:+$built_prefixes;}$(readlink -f "$prefix")"
}

sdl2_version="$(source_version libsdl2-dev)"
freetype_version="$(source_version libfreetype-dev)"
png_version="$(source_version libpng-dev)"
gtest_version="$(source_version googletest)"

# The source at the native build's version, else the nearest the mirror serves; it says which in
# $unpacked_version.
unpack_sdl2() { unpack_nearest_source libsdl2 "$sdl2_version" "$1/source"; }
unpack_freetype() { unpack_nearest_source freetype "$freetype_version" "$1/source"; }
unpack_png() { unpack_nearest_source libpng1.6 "$png_version" "$1/source"; }
# Debian ships GoogleTest as source in /usr/src/googletest.
unpack_gtest() { cp -r /usr/src/googletest "$1/source"; }

build sdl2 "$sdl2_version" unpack_sdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
build freetype "$freetype_version" unpack_freetype -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build libpng "$png_version" unpack_png -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF
build googletest "$gtest_version" unpack_gtest -DBUILD_GMOCK=OFF -Dgtest_force_shared_crt=ON

echo "$built_prefixes"
