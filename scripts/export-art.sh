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

# The Windows executable's icon: the 256-pixel PNG in an icon file of one PNG-coded entry
# (header, then width 0 = 256, height 0, no palette, 1 plane, 32 bits, byte size, offset 22).
little_endian_32() {
  for shift in 0 8 16 24; do
    printf "\\$(printf '%03o' $(($1 >> shift & 255)))"
  done
}
{
  printf '\000\000\001\000\001\000\000\000\000\000\001\000\040\000'
  little_endian_32 "$(wc -c < icon/qor-256.png)"
  little_endian_32 22
  cat icon/qor-256.png
} > icon/qor.ico
echo "exported assets/icon/qor.ico"
