#!/usr/bin/env bash
# The browser build's figures, in one sitting: frames a second of the page in headless Chromium
# over 10 s of level 1; the cost of a frame in the browser build's driver under node against the
# native release driver (the same 1,500 frames of level 1, the whole process's processor time
# less that of a start-up, median of seven runs each, run alternately; processor time rather than
# wall time, since other work on a shared machine stretches the latter); and the page's download
# size, gzip -9.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh native browser
bash scripts/build-web.sh >/dev/null
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target qor-headless >/dev/null
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error >/dev/null)

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
printf 'savedir %s\nkey space\nkey n\nset cheatMode 1\nframes 1500 0.0166\nhash\n' "$scratch" \
  >"$scratch/level1.txt"
printf 'savedir %s\nframe 0.0166\nhash\n' "$scratch" >"$scratch/startup.txt"

native=(build/release/qor-headless)
browser=(node --no-experimental-fetch build/web-cmake/qor-headless.js)
# User and system processor seconds of the whole process (node's compiler threads included).
seconds() {
  /usr/bin/time -f '%U %S' -o "$scratch/time" "$@" >/dev/null
  awk '{ print $1 + $2 }' "$scratch/time"
}
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

for run in 1 2 3 4 5 6 7; do
  echo "native $(seconds "${native[@]}" "$scratch/level1.txt") $(seconds "${native[@]}" "$scratch/startup.txt")"
  echo "browser $(seconds "${browser[@]}" "$scratch/level1.txt") $(seconds "${browser[@]}" "$scratch/startup.txt")"
done >"$scratch/times"
native_frame="$(awk '$1 == "native" { print ($2 - $3) / 1500 * 1e6 }' "$scratch/times" | median)"
browser_frame="$(awk '$1 == "browser" { print ($2 - $3) / 1500 * 1e6 }' "$scratch/times" | median)"
if [[ "$("${native[@]}" "$scratch/level1.txt")" != "$("${browser[@]}" "$scratch/level1.txt")" ]]; then
  echo "measure-web: the two drivers played different games" >&2
  exit 1
fi
printf 'frame of level 1: native %.0f us, browser build under node %.0f us, ratio %.2f\n' \
  "$native_frame" "$browser_frame" "$(echo "$browser_frame / $native_frame" | bc -l)"

node tests/web/measure_fps.mjs build/web

total=0
for file in build/web/index.html build/web/page.js build/web/qor.js build/web/qor.wasm; do
  size="$(gzip -9c "$file" | wc -c)"
  total=$((total + size))
  printf '%-22s %9d bytes, gzip -9 %9d\n' "${file#build/web/}" "$(wc -c <"$file")" "$size"
done
printf 'download, gzip -9: %d bytes (%.2f MB)\n' "$total" "$(echo "$total / 1000000" | bc -l)"
