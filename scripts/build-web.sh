#!/usr/bin/env bash
# Builds the game for the browser into build/web/: index.html, its script page.js, and the game
# as qor.js and qor.wasm; also the headless driver for node (build/web-cmake/qor-headless.js);
# the CMake preset "web", with QOR_WEB_LIBS naming the libraries' prefixes. Targets named on the
# command line that the default build leaves out are built too.
# bash scripts/build-web.sh [TARGET...]
# Installs what it needs from Debian first (install-deps.sh web): emscripten, and zlib, libpng
# and FreeType built for the browser from Debian's own sources (kept outside the clone; see
# scripts/cross/).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh web

# Debian's emscripten finds its own JavaScript modules (acorn) only here.
export NODE_PATH=/usr/share/nodejs
QOR_WEB_LIBS="$(bash scripts/cross/web-libraries.sh)"
export QOR_WEB_LIBS

launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
source scripts/lib/toolchain-cache.sh
forgetStaleToolchainCache build/web-cmake cmake/emscripten.cmake
cmake --preset web "${launcher[@]}" >/dev/null
cmake --build --preset web -j "$(nproc)"
if [ $# -gt 0 ]; then cmake --build --preset web -j "$(nproc)" --target "$@"; fi
echo "build-web: the page is in build/web/"
