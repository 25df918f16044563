#!/usr/bin/env python3
"""Frames of the game compared pixel by pixel: a window on a virtual X screen, and PNGs.

Usage:
  frames.py window SCREEN.xwd X Y FRAME.png [WIDTH HEIGHT]
                                              the window at (X, Y) shows exactly FRAME.png, or
                                              FRAME.png stretched to WIDTH x HEIGHT pixels
                                              nearest-pixel, each one showing the frame's pixel
                                              under its centre
  frames.py png A.png B.png                   the two PNGs hold the same pixels
SCREEN.xwd is the frame buffer Xvfb keeps with -fbdir (32-bit pixels stored blue, green, red,
unused); (X, Y) is where the window's client area lies on it. The PNGs are 8-bit RGB, as the game
and its headless driver write them. A comparison exits 0 when every pixel is the same, else 1
with the count and the first differing pixel.
"""
import struct
import sys
import zlib


def png_rows(path):
    """The PNG's width, height and rows of RGB bytes (8-bit RGB, not interlaced)."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path} is not a PNG")
    at, compressed, header = 8, b"", None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            compressed += body
        at += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if (depth, colour, interlace) != (8, 2, 0):
        sys.exit(f"{path}: only 8-bit RGB without interlace is read here")
    raw = zlib.decompress(compressed)
    stride = width * 3
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - 3] if i >= 3 else 0
            up = previous[i]
            corner = previous[i - 3] if i >= 3 else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                estimate = left + up - corner
                pa, pb, pc = abs(estimate - left), abs(estimate - up), abs(estimate - corner)
                nearest = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                line[i] = (line[i] + nearest) & 0xFF
        rows.append(bytes(line))
        previous = line
    return width, height, rows


def screen_rows(path, x, y, width, height):
    """The rows of RGB bytes of the screen's rectangle at (x, y)."""
    data = open(path, "rb").read()
    header_size, = struct.unpack(">I", data[0:4])
    bytes_per_line, = struct.unpack(">I", data[48:52])
    colours, = struct.unpack(">I", data[76:80])
    pixels = header_size + colours * 12
    rows = []
    for row in range(y, y + height):
        start = pixels + row * bytes_per_line + x * 4
        line = data[start:start + width * 4]
        rgb = bytearray(width * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = line[2::4], line[1::4], line[0::4]
        rows.append(bytes(rgb))
    return rows


def stretched(rows, width, height, new_width, new_height):
    """The rows stretched nearest-pixel: pixel i of n shows the one under its centre,
    floor((i + 0.5) * size / n)."""
    columns = [(2 * i + 1) * width // (2 * new_width) for i in range(new_width)]
    result = []
    for row in range(new_height):
        line = rows[(2 * row + 1) * height // (2 * new_height)]
        result.append(b"".join(line[3 * c:3 * c + 3] for c in columns))
    return result


def compare(seen, expected, width, height):
    differing, first = 0, None
    for row in range(height):
        if seen[row] == expected[row]:
            continue
        for column in range(width):
            a = seen[row][column * 3:column * 3 + 3]
            b = expected[row][column * 3:column * 3 + 3]
            if a != b:
                differing += 1
                first = first or (column, row, tuple(a), tuple(b))
    if differing:
        column, row, a, b = first
        print(f"{differing} pixels differ; the first at ({column}, {row}) is {a}, expected {b}")
        sys.exit(1)


def main():
    command, arguments = sys.argv[1], sys.argv[2:]
    if command == "window":
        screen, x, y, frame = arguments[0], int(arguments[1]), int(arguments[2]), arguments[3]
        width, height, expected = png_rows(frame)
        if len(arguments) == 6 and (int(arguments[4]), int(arguments[5])) != (width, height):
            new_width, new_height = int(arguments[4]), int(arguments[5])
            expected = stretched(expected, width, height, new_width, new_height)
            width, height = new_width, new_height
        compare(screen_rows(screen, x, y, width, height), expected, width, height)
    elif command == "png":
        width, height, expected = png_rows(arguments[1])
        seen_width, seen_height, seen = png_rows(arguments[0])
        if (seen_width, seen_height) != (width, height):
            print(f"{seen_width}x{seen_height} pixels, expected {width}x{height}")
            sys.exit(1)
        compare(seen, expected, width, height)
    else:
        sys.exit(__doc__)


main()
