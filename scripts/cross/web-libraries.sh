#!/usr/bin/env bash
# Builds zlib, libpng and FreeType for the browser (emscripten) from Debian's own sources, into a
# prefix in the cache outside the clone, once per emscripten and library version. Prints the
# prefix. Emscripten's own ports would download them from elsewhere, which a build never does.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/debian-sources.sh"

export NODE_PATH=/usr/share/nodejs
emscripten_version="$(dpkg-query -W -f '${Version}' emscripten)"
root="$(cross_cache_root)/emscripten-$emscripten_version"
prefix="$root/prefix"
mkdir -p "$prefix" "$root/stamps"
# One builder at a time per cache; a second run waits and then finds the builds done.
exec 9>"$root/.lock"
flock 9

# One library: the newest version of its Debian source that is already built, else the newest
# the mirror serves, built by the named function into the prefix. Extra arguments go to the
# build function.
build_library() {
  local package="$1" build="$2"
  shift 2
  local versions version work
  versions="$(debian_source_versions "$package")"
  for version in $versions; do
    [ -f "$root/stamps/$package-$version" ] && return 0
  done
  work="$(mktemp -d)"
  # The newest the mirror serves, or the nearest to it that downloads.
  if unpack_nearest_source "$package" "${versions%%$'\n'*}" "$work/source"; then
    echo "web-libraries: building $package $unpacked_version for the browser" >&2
    "$build" "$work" "$@"
    rm -rf "$work"
    touch "$root/stamps/$package-$unpacked_version"
    return 0
  fi
  rm -rf "$work"
  echo "web-libraries: no source of $package could be fetched" >&2
  return 1
}

# zlib's own configure script: its CMake project wants Windows resource files that Debian's
# source leaves out.
build_with_configure() {
  local work="$1"
  (cd "$work/source" && emconfigure ./configure --static --prefix="$prefix" >"$work/configure.log" 2>&1 \
    && emmake make -j "$(nproc)" install >"$work/build.log" 2>&1) \
    || { tail -40 "$work"/*.log >&2; return 1; }
}

build_with_cmake() {
  local work="$1"
  shift
  emcmake cmake -S "$work/source" -B "$work/build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$work/configure.log" 2>&1 \
    || { cat "$work/configure.log" >&2; return 1; }
  cmake --build "$work/build" -j "$(nproc)" >"$work/build.log" 2>&1 \
    || { tail -40 "$work/build.log" >&2; return 1; }
  cmake --install "$work/build" >/dev/null
}

build_library zlib build_with_configure
build_library libpng1.6 build_with_cmake -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DZLIB_ROOT="$prefix"
# Debian's FreeType source carries no zlib of its own, so it takes the one built above.
build_library freetype build_with_cmake -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$prefix" \
  -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

echo "$prefix"
