#!/usr/bin/env bash
# How much the frames of both levels flash: plays level scripts through qor-flashes (the headless
# driver with a luminance counter) with the default view and with less flashing (and with no
# screen shake), and prints for each the flashes, the most of them within one second, and the
# largest part of the canvas one frame changed by >= 0.1 of relative luminance (WCAG's sRGB
# formula; a flash is a pair of opposing such changes over more than a quarter of the canvas).
# --check fails when any frame with less flashing changes more than a quarter of the canvas.
# Usage: scripts/measure-flashes.sh [--check] [--tool path/to/qor-flashes] [SCRIPT…]
set -euo pipefail
cd "$(dirname "$0")/.."

check=0
tool=
scripts=()
while (($#)); do
  case "$1" in
    --check) check=1 ;;
    --tool) tool=$2; shift ;;
    *) scripts+=("$1") ;;
  esac
  shift
done
if ((${#scripts[@]} == 0)); then
  scripts=(tests/fixtures/flashes_level1.txt tests/fixtures/flashes_level2.txt)
fi
if [[ -z "$tool" ]]; then
  cmake --preset release >/dev/null
  nice cmake --build --preset release -j 2 --target qor-flashes >/dev/null
  tool=build/release/qor-flashes
fi

limit_broken=0
for script in "${scripts[@]}"; do
  for setting in default --less-flashing "--less-flashing --no-shake"; do
    options=()
    [[ "$setting" != default ]] && read -ra options <<<"$setting"
    figures=$("$tool" "${options[@]}" "$script")
    printf '%-34s %-28s %s\n' "$(basename "$script")" "$setting" "$figures"
    if [[ "$setting" != default ]]; then
      largest=${figures##*largest-change=}
      largest=${largest%% *}
      if awk -v largest="$largest" 'BEGIN { exit !(largest > 0.25) }'; then
        echo "measure-flashes: $script with $setting changes $largest of the canvas in one frame" >&2
        limit_broken=1
      fi
    fi
  done
done
if ((check && limit_broken)); then exit 1; fi
