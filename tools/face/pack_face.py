#!/usr/bin/env python3
"""Packs the cut face into a C++ source, so that the executable carries it.

Usage: pack_face.py OUTPUT.cpp FACE.otf
"""
import sys

BYTES_A_LINE = 24


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: pack_face.py OUTPUT.cpp FACE.otf")
    with open(sys.argv[2], "rb") as face:
        data = face.read()
    if not data:
        sys.exit(f"pack_face: {sys.argv[2]} is empty")
    lines = [
        ",".join(str(b) for b in data[i:i + BYTES_A_LINE])
        for i in range(0, len(data), BYTES_A_LINE)
    ]
    with open(sys.argv[1], "w", encoding="ascii", newline="\n") as out:
        out.write("// Generated at build time by tools/face/pack_face.py from the cut face. Do not edit.\n")
        out.write('#include "raster/face_data.h"\n\n')
        out.write(f"const size_t packedFaceSize = {len(data)};\n")
        out.write(f"alignas(16) const unsigned char packedFace[{len(data)}] = {{\n")
        out.write(",\n".join(lines))
        out.write("\n};\n")


if __name__ == "__main__":
    main()
