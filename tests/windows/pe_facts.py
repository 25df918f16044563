#!/usr/bin/env python3
"""Prints what a Windows executable shows of itself, one fact a line, for the zip's checks:
   symbols N              entries in its COFF symbol table (0 when stripped)
   section NAME           each section (a stripped file has no .debug_* ones)
   icon WIDTH             each image of its icon group (256 for the 0 an icon file writes)
   version KEY=VALUE      each string of its version information
   fixedversion FILE PRODUCT  the numeric file and product versions, A.B.C.D each
   manifest TEXT          its manifest, on one line
Usage: pe_facts.py FILE.exe"""
import struct
import sys

RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 14, 16, 24


def main(path):
    data = open(path, "rb").read()
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        sys.exit(f"{path}: not a PE file")
    sections_count, _, _, symbols, optional_size = struct.unpack_from("<HIIIH", data, pe + 6)
    print(f"symbols {symbols}")
    optional = pe + 24
    if struct.unpack_from("<H", data, optional)[0] != 0x20B:
        sys.exit(f"{path}: not a 64-bit executable")
    resource_rva = struct.unpack_from("<I", data, optional + 112 + 2 * 8)[0]
    sections = []
    for i in range(sections_count):
        at = optional + optional_size + 40 * i
        name = data[at:at + 8].rstrip(b"\0").decode("latin-1")
        size, rva, raw_size, raw = struct.unpack_from("<IIII", data, at + 8)
        sections.append((rva, max(size, raw_size), raw))
        print(f"section {name}")

    def file_offset(rva):
        for start, size, raw in sections:
            if start <= rva < start + size:
                return raw + rva - start
        sys.exit(f"{path}: address {rva:#x} lies in no section")

    base = file_offset(resource_rva) if resource_rva else None

    # Every leaf of the resource tree as (type, data).
    def leaves(directory, path_ids):
        named, numbered = struct.unpack_from("<HH", data, base + directory + 12)
        for i in range(named + numbered):
            ident, target = struct.unpack_from("<II", data, base + directory + 16 + 8 * i)
            if target & 0x80000000:
                yield from leaves(target & 0x7FFFFFFF, path_ids + [ident])
            else:
                rva, size = struct.unpack_from("<II", data, base + target)
                yield (path_ids + [ident])[0], data[file_offset(rva):file_offset(rva) + size]

    for kind, blob in (leaves(0, []) if base is not None else []):
        if kind == RT_GROUP_ICON:
            count = struct.unpack_from("<H", blob, 4)[0]
            for i in range(count):
                print(f"icon {blob[6 + 14 * i] or 256}")
        elif kind == RT_VERSION:
            print_fixed_version(blob)
            print_version_strings(blob)
        elif kind == RT_MANIFEST:
            print("manifest " + " ".join(blob.decode("utf-8").split()))


# The root block's value: VS_FIXEDFILEINFO, a signature, its structure's version, then the file
# and product versions as two 32-bit halves each (A.B in the first, C.D in the second).
def print_fixed_version(blob):
    at = blob.find(struct.pack("<I", 0xFEEF04BD))
    if at < 0:
        return
    words = struct.unpack_from("<4I", blob, at + 8)
    file, product = ([f"{w[0] >> 16}.{w[0] & 0xFFFF}.{w[1] >> 16}.{w[1] & 0xFFFF}"
                      for w in (words[0:2], words[2:4])])
    print(f"fixedversion {file} {product}")


# A version block: length, value length, type, a UTF-16 key, padding to 4 bytes, the value, then
# child blocks. String values sit under StringFileInfo's tables.
def print_version_strings(blob, at=0, end=None, depth=0):
    end = len(blob) if end is None else end
    while at + 6 <= end:
        length, value_length, is_text = struct.unpack_from("<HHH", blob, at)
        if length == 0:
            return
        key_end = at + 6
        while blob[key_end:key_end + 2] != b"\0\0":
            key_end += 2
        key = blob[at + 6:key_end].decode("utf-16-le")
        value_at = (key_end + 2 + 3) & ~3
        value_bytes = value_length * 2 if is_text else value_length
        if depth == 3 and is_text:
            value = blob[value_at:value_at + value_bytes].decode("utf-16-le").rstrip("\0")
            print(f"version {key}={value}")
        children = (value_at + value_bytes + 3) & ~3
        print_version_strings(blob, children, at + length, depth + 1)
        at = (at + length + 3) & ~3


if __name__ == "__main__":
    main(sys.argv[1])
