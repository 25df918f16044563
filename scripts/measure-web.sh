#!/usr/bin/env bash
# The browser build's figures, in one sitting: frames a second of the page in headless Chromium
# over 10 s of level 1; the cost of a frame of level 1 in the browser build's driver under node,
# and in the same driver built for a page in headless Chromium, against the native release
# driver and against it built with its pixel loops at 16-byte vectors, as wide as the browser's;
# and the page's download size, gzip -9.
# A frame's cost is the processor time (user and system, node's compiler threads included) that
# 4,500 more frames add: a run of 6,000 frames less one of 1,500, median of seven of each, the
# drivers run alternately. Node compiles the hot code again, optimised, in the first second or
# so; that one-off cost is in both runs and so drops out. It is printed too, as the cost of the
# first 1,500 frames beyond a start-up. Processor time rather than wall time, since other work on
# a shared machine stretches the latter. In Chromium it is the page's main thread's processor
# time for the run (tests/web/measure_frame_chromium.mjs), which leaves out the compiler's
# threads; the start-up is the page's and is not timed, so only the steady frame is printed.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh native browser
bash scripts/build-web.sh qor-headless-page >/dev/null
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target qor-headless >/dev/null
# The same native driver with its pixel loops at 16-byte vectors only, as wide as the browser
# build's: how much of the gap is the native build's wider vectors.
cmake --preset release -B build/release-16 -DQOR_VECTOR_CLONES=OFF -DQOR_BUILD_BENCHMARKS=OFF \
  >/dev/null
cmake --build build/release-16 -j "$(nproc)" --target qor-headless >/dev/null
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error >/dev/null)

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
for frames in 1500 6000; do
  printf 'savedir %s\nkey space\nkey n\nset cheatMode 1\nframes %d 0.0166\nhash\n' "$scratch" \
    "$frames" >"$scratch/level1-$frames.txt"
done
printf 'savedir %s\nframe 0.0166\nhash\n' "$scratch" >"$scratch/startup.txt"

native=(build/release/qor-headless)
native16=(build/release-16/qor-headless)
browser=(node --no-experimental-fetch build/web-cmake/qor-headless.js)
# User and system processor seconds of the whole process.
seconds() {
  /usr/bin/time -f '%U %S' -o "$scratch/time" "$@" >/dev/null
  awk '{ print $1 + $2 }' "$scratch/time"
}
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

for run in 1 2 3 4 5 6 7; do
  for driver in native native16 browser; do
    declare -n command="$driver"
    echo "$driver $(seconds "${command[@]}" "$scratch/level1-6000.txt")" \
      "$(seconds "${command[@]}" "$scratch/level1-1500.txt")" \
      "$(seconds "${command[@]}" "$scratch/startup.txt")"
  done
  node tests/web/measure_frame_chromium.mjs build/web-cmake 1 "$scratch/level1-6000.txt" \
    "$scratch/level1-1500.txt" >"$scratch/chromium-run"
  echo "chromium $(awk '{ print $2 }' "$scratch/chromium-run" | paste -sd ' ') 0"
  cat "$scratch/chromium-run" >>"$scratch/chromium-printed"
done >"$scratch/times"
# Microseconds: a steady frame ($2 less $3, over 4,500 frames), and the first 1,500 ($3 less $4).
figure() { awk -v driver="$1" -v kind="$2" '$1 == driver {
  print (kind == "steady" ? ($2 - $3) / 4500 : ($3 - $4) / 1500) * 1e6 }' "$scratch/times" | median; }
for frames in 1500 6000; do
  if [[ "$("${native[@]}" "$scratch/level1-$frames.txt")" != \
    "$("${browser[@]}" "$scratch/level1-$frames.txt")" ||
    "$("${native[@]}" "$scratch/level1-$frames.txt")" != \
    "$("${native16[@]}" "$scratch/level1-$frames.txt")" ]]; then
    echo "measure-web: the two drivers played different games" >&2
    exit 1
  fi
  if [[ "$(grep "^level1-$frames.txt " "$scratch/chromium-printed" | cut -d' ' -f3- | sort -u)" != \
    "$("${native[@]}" "$scratch/level1-$frames.txt")" ]]; then
    echo "measure-web: the driver in Chromium played another game" >&2
    exit 1
  fi
done
for kind in steady first; do
  native_frame="$(figure native "$kind")"
  browser_frame="$(figure browser "$kind")"
  label="a steady frame of level 1"
  [[ "$kind" == first ]] && label="the first 1,500 frames, per frame"
  printf '%s: native %.0f us, browser build under node %.0f us, ratio %.2f\n' "$label" \
    "$native_frame" "$browser_frame" "$(echo "$browser_frame / $native_frame" | bc -l)"
done
# A run of either build comes out either near its usual cost or about a third above it, the same
# frames and the same build, decided when the process starts; so the whole runs are printed too,
# and a sitting whose medians fall on the slow side shows it here.
for driver in native native16 browser chromium; do
  printf 'processor seconds of each 6,000-frame run, %s:%s\n' "$driver" \
    "$(awk -v driver="$driver" '$1 == driver { printf " %.2f", $2 }' "$scratch/times")"
done
native_frame="$(figure native steady)"
chromium_frame="$(figure chromium steady)"
printf '%s: native %.0f us, browser build in Chromium %.0f us, ratio %.2f\n' \
  "a steady frame of level 1" "$native_frame" "$chromium_frame" \
  "$(echo "$chromium_frame / $native_frame" | bc -l)"
native16_frame="$(figure native16 steady)"
browser_frame="$(figure browser steady)"
printf '%s: native with 16-byte vectors only %.0f us (%.2f of native); browser build under node %.2f of it, in Chromium %.2f\n' \
  "a steady frame of level 1" "$native16_frame" "$(echo "$native16_frame / $native_frame" | bc -l)" \
  "$(echo "$browser_frame / $native16_frame" | bc -l)" \
  "$(echo "$chromium_frame / $native16_frame" | bc -l)"
# The same on the fast level alone: each driver's least 6,000-frame run less its least 1,500-frame
# run, so that a sitting whose medians of one driver fell on the slow level still compares like
# with like.
fastest() { awk -v driver="$1" '$1 == driver {
  if (n == 0 || $2 < long) long = $2; if (n == 0 || $3 < short) short = $3; n++ }
  END { print (long - short) / 4500 * 1e6 }' "$scratch/times"; }
printf 'on the fast level, a steady frame of level 1: native %.0f us, with 16-byte vectors %.0f us, browser build under node %.0f us (%.2f), in Chromium %.0f us (%.2f)\n' \
  "$(fastest native)" "$(fastest native16)" "$(fastest browser)" \
  "$(echo "$(fastest browser) / $(fastest native)" | bc -l)" "$(fastest chromium)" \
  "$(echo "$(fastest chromium) / $(fastest native)" | bc -l)"

node tests/web/measure_fps.mjs build/web

total=0
for file in build/web/index.html build/web/page.js build/web/qor.js build/web/qor.wasm; do
  size="$(gzip -9c "$file" | wc -c)"
  total=$((total + size))
  printf '%-22s %9d bytes, gzip -9 %9d\n' "${file#build/web/}" "$(wc -c <"$file")" "$size"
done
printf 'download, gzip -9: %d bytes (%.2f MB)\n' "$total" "$(echo "$total / 1000000" | bc -l)"
