#!/usr/bin/env bash
# Wall time of each build a player or developer starts from a clean tree, in one sitting, without
# ccache, each into a scratch folder so the working builds stay as they are:
#   play     what scripts/play.sh builds: the release game and driver (qor, qor-headless)
#   web      what scripts/build-web.sh builds: the page and the driver for node (the browser's
#            libraries already built, as after a first build on the machine)
#   windows  what scripts/build-windows.sh builds: the whole Windows build (its libraries already
#            built)
# Each build runs ROUNDS times (default 1), the kinds taken in turn; the median is printed with
# the load average, since on a shared machine the times stretch with it.
# Usage: measure-build-times.sh [ROUNDS] [KIND...]   (the kinds default to play and web)
set -euo pipefail
cd "$(dirname "$0")/.."
rounds="${1:-1}"
shift || true
[ "$#" -gt 0 ] || set -- play web

export CCACHE_DISABLE=1
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
jobs="$(nproc)"

build_play() {
  cmake -S . -B "$1" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$1" -j "$jobs" --target qor qor-headless >/dev/null
}
build_web() {
  NODE_PATH=/usr/share/nodejs cmake -S . -B "$1" \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/emscripten.cmake" -DCMAKE_BUILD_TYPE=Release \
    -DQOR_WEB_LIBS="$web_prefix" -DQOR_WEB_OUTPUT="$1/page" >/dev/null
  NODE_PATH=/usr/share/nodejs cmake --build "$1" -j "$jobs" --target qor-page qor-headless >/dev/null
}
build_windows() {
  cmake -S . -B "$1" --toolchain "$PWD/cmake/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=Release \
    -DQOR_BUILD_BENCHMARKS=OFF -DQOR_HOST_BUILD="$PWD/build/release" \
    -DQOR_WINDOWS_LIBS="$QOR_WINDOWS_LIBS" >/dev/null
  cmake --build "$1" -j "$jobs" >/dev/null
}

for kind in "$@"; do
  case "$kind" in
    play) bash scripts/install-deps.sh play ;;
    web)
      bash scripts/install-deps.sh web
      web_prefix="$(NODE_PATH=/usr/share/nodejs bash scripts/cross/web-libraries.sh)"
      ;;
    windows)
      bash scripts/install-deps.sh native windows
      # The toolchain file reads the libraries from the environment: CMake's compiler checks
      # read it again without the cache.
      QOR_WINDOWS_LIBS="$(bash scripts/windows/libraries.sh)"
      export QOR_WINDOWS_LIBS
      cmake --preset release >/dev/null
      cmake --build --preset release -j "$jobs" --target pack_sprites >/dev/null
      ;;
    *) echo "measure-build-times: unknown kind '$kind' (play, web, windows)" >&2; exit 2 ;;
  esac
done

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg); $jobs cores"
for round in $(seq "$rounds"); do
  for kind in "$@"; do
    start=$(date +%s.%N)
    "build_$kind" "$scratch/$kind-$round"
    echo "$kind $(echo "$(date +%s.%N) - $start" | bc)" >>"$scratch/times"
    rm -rf "${scratch:?}/$kind-$round"
  done
done
for kind in "$@"; do
  awk -v kind="$kind" '$1 == kind { print $2 }' "$scratch/times" | sort -g |
    awk -v kind="$kind" '{ v[NR] = $1 } END {
      printf "%-8s median %.0f s over %d builds (%.1f min)\n", kind, v[int((NR + 1) / 2)], NR,
             v[int((NR + 1) / 2)] / 60 }'
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
