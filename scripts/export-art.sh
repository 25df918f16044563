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

# The Windows executable's icon: every size above in one icon file of PNG-coded entries, so
# Explorer, the taskbar and the title bar each take a drawn size rather than a scaled one. The
# header (reserved, type 1 = icon, count), then per entry: width and height (0 = 256), no
# palette, reserved, 1 plane, 32 bits, the PNG's byte size and its offset; then the PNGs.
little_endian() {
  for shift in $(seq 0 8 $((8 * $2 - 8))); do
    printf "\\$(printf '%03o' $(($1 >> shift & 255)))"
  done
}
sizes="16 24 32 48 64 128 256"
count=$(echo $sizes | wc -w)
{
  little_endian 0 2
  little_endian 1 2
  little_endian "$count" 2
  offset=$((6 + 16 * count))
  for size in $sizes; do
    bytes=$(wc -c < "icon/qor-$size.png")
    little_endian $((size % 256)) 1
    little_endian $((size % 256)) 1
    little_endian 0 2
    little_endian 1 2
    little_endian 32 2
    little_endian "$bytes" 4
    little_endian "$offset" 4
    offset=$((offset + bytes))
  done
  for size in $sizes; do
    cat "icon/qor-$size.png"
  done
} > icon/qor.ico
echo "exported assets/icon/qor.ico"
