#!/usr/bin/env bash
# Where a steady frame of level 1 goes in the browser build's driver under node against the
# native release driver: each is profiled over runs of 6,000 and of 1,500 frames (three of each,
# medians), and the difference, 4,500 steady frames, is shared out over the drawing routines
# (node's own profiler for the browser build, named with --profiling-funcs; perf for the native
# one), as shares of each build's frame. The frame's cost itself is measure-web.sh's figure.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh measure web
export NODE_PATH=/usr/share/nodejs
QOR_WEB_LIBS="$(bash scripts/cross/web-libraries.sh)"
export QOR_WEB_LIBS
cmake --preset web -B build/web-profile -DQOR_WEB_OUTPUT="$PWD/build/web-profile/page" \
  -DCMAKE_EXE_LINKER_FLAGS=--profiling-funcs >/dev/null
cmake --build build/web-profile -j "$(nproc)" --target qor-headless >/dev/null
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target qor-headless >/dev/null

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
for frames in 1500 6000; do
  printf 'savedir %s\nkey space\nkey n\nset cheatMode 1\nframes %d 0.0166\nhash\n' "$scratch" \
    "$frames" >"$scratch/level1-$frames.txt"
  for run in 1 2 3; do
    node --no-experimental-fetch --cpu-prof --cpu-prof-interval 500 \
      --cpu-prof-dir="$scratch/browser-$frames-$run" build/web-profile/qor-headless.js \
      "$scratch/level1-$frames.txt" >/dev/null
    # A sample every 250 us of processor time.
    perf record -q -e task-clock -c 250000 -o "$scratch/perf.data" build/release/qor-headless \
      "$scratch/level1-$frames.txt" >/dev/null 2>&1
    perf report -i "$scratch/perf.data" --stdio --sort symbol -F sample,sym 2>/dev/null \
      >"$scratch/native-$frames-$run.txt"
  done
done
node scripts/profile-web-table.mjs "$scratch"
