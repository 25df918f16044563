#!/bin/sh
# Exports the six pictures from their vector sources in assets/ to the PNGs the build packs.
# Needs rsvg-convert (Debian: librsvg2-bin). Run from anywhere; rebuild afterwards.
set -eu
cd "$(dirname "$0")/../assets"
for name in art_gun art_gun_ads art_Z19 art_vok face_Z19 face_vok; do
  rsvg-convert --format=png --output="$name.png" "$name.svg"
  echo "exported assets/$name.png"
done
