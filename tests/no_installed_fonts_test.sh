#!/usr/bin/env bash
# The text comes from the face the game carries: no executable links fontconfig, and every
# screen of scripts/screens/ is byte for byte the same with an empty font configuration, no
# font folders and an empty home as in a normal run.
# Usage: no_installed_fonts_test.sh PATH_TO_QOR_HEADLESS [OTHER_EXECUTABLE...]
set -euo pipefail

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

driver="$1"
for program in "$@"; do
  if ldd "$program" | grep -i fontconfig; then fail "$program links fontconfig"; fi
done

source_dir="$(cd "$(dirname "$0")/.." && pwd)"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/normal" "$scratch/bare" "$scratch/home" "$scratch/save"
printf '<?xml version="1.0"?>\n<fontconfig></fontconfig>\n' >"$scratch/fonts.conf"

# Renders every screen into the folder $1, the driver run with the environment given after it.
renderScreens() {
  local folder="$1"
  shift
  local script name
  for script in "$source_dir"/scripts/screens/*.txt; do
    name="$(basename "$script" .txt)"
    rm -f "$scratch/save"/*
    { echo "savedir $scratch/save"; sed "s#^png .*#png $folder/$name.png#" "$script"; } |
      env "$@" "$driver" - || fail "the driver failed on $name"
  done
}

renderScreens "$scratch/normal"
renderScreens "$scratch/bare" FONTCONFIG_FILE="$scratch/fonts.conf" FONTCONFIG_PATH="$scratch" \
  HOME="$scratch/home" XDG_DATA_HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home" \
  XDG_DATA_DIRS="$scratch/home"

screens=0
for picture in "$scratch/normal"/*.png; do
  name="$(basename "$picture")"
  cmp "$picture" "$scratch/bare/$name" || fail "$name differs without installed fonts"
  screens=$((screens + 1))
done
[[ $screens -gt 0 ]] || fail "no screen was rendered"
echo "no fontconfig linked; $screens screens identical without installed fonts"
