# Reads a pixel of a virtual X server's screen from the frame buffer it keeps in a file (Xvfb
# -fbdir). Sourced by the tests that look at the real window.

# screenPixel FILE X Y prints the red, green and blue of the screen pixel (X, Y) in the XWD file:
# a big-endian header, a colour map of 12-byte entries, then rows of 32-bit pixels stored blue,
# green, red, unused.
screenPixel() {
  local file=$1 x=$2 y=$3
  local -a header
  read -r -a header <<<"$(od -An -v -tu1 -N 100 "$file" | tr -s ' \n' ' ')"
  be32() { echo $(((header[$1] << 24) | (header[$1 + 1] << 16) | (header[$1 + 2] << 8) | header[$1 + 3])); }
  local headerSize bytesPerLine colours
  headerSize=$(be32 0)
  bytesPerLine=$(be32 48)
  colours=$(be32 76)
  local offset=$((headerSize + colours * 12 + y * bytesPerLine + x * 4))
  local -a bgr
  read -r -a bgr <<<"$(od -An -v -tu1 -j "$offset" -N 3 "$file")"
  echo "${bgr[2]} ${bgr[1]} ${bgr[0]}"
}
