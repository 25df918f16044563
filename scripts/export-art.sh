#!/bin/sh
# Exports the six pictures and the icon from their vector sources in assets/ to the PNGs the build
# packs and installs.
# Needs rsvg-convert (Debian: librsvg2-bin). Run from anywhere; rebuild afterwards.
set -eu
cd "$(dirname "$0")/../assets"
for name in art_gun art_gun_ads art_Z19 art_vok face_Z19 face_vok; do
  rsvg-convert --format=png --output="$name.png" "$name.svg"
  echo "exported assets/$name.png"
done
# The icon at the sizes desktops look up in the hicolor theme (the 256-pixel one is also the
# window's icon).
for size in 16 24 32 48 64 128 256; do
  rsvg-convert --format=png --width="$size" --height="$size" --output="icon/qor-$size.png" icon/qor.svg
  echo "exported assets/icon/qor-$size.png"
done
