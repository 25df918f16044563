#!/usr/bin/env python3
"""Prints every text the game can draw, read from the string literals of its sources.

Usage: game_texts.py OUTPUT.txt SOURCE...

One text a line, as written in the source (adjacent literals joined, escapes decoded, control
characters left out since they are never drawn). A text may be a printf format; the last line
holds every character that its numbers can add (digits, sign, point, exponent). The build cuts
the game's face from this file and the text tests read it back, so the set of characters cannot
drift from the texts. Formats may hold only numeric conversions: a text the game cannot list
(a %s or %c) stops the build.
"""
import re
import sys

TOKEN = re.compile(
    r"""
    (?P<comment>//[^\n]*|/\*.*?\*/)
  | (?P<directive>^[ \t]*\#(?:[^\n\\]|\\.)*)
  | (?P<char>'(?:[^'\\\n]|\\.)*')
  | (?P<raw>\b(?:u8|u|U|L)?R")
  | (?P<string>(?:\b(?:u8|u|U|L))?"(?:[^"\\\n]|\\.)*")
  | (?P<space>\s+)
  | (?P<other>\w+|.)
    """,
    re.S | re.M | re.X,
)

ESCAPE = re.compile(r"""\\(?:([\\"'?abfnrtv])|([0-7]{1,3})|x([0-9A-Fa-f]+)|u([0-9A-Fa-f]{4})|U([0-9A-Fa-f]{8}))""")
SIMPLE_ESCAPES = {"\\": "\\", '"': '"', "'": "'", "?": "?", "a": "\a", "b": "\b", "f": "\f",
                  "n": "\n", "r": "\r", "t": "\t", "v": "\v"}

# A printf conversion as the game writes them: flags, width, precision, length, conversion.
CONVERSION = re.compile(r"%([-+ #0]*)(\d*)(?:\.(\d*))?(hh|h|ll|l|z|j|t|L)?([diouxXeEfFgGaAcspn%])")
DIGITS = "0123456789"
CONVERSION_CHARACTERS = {
    "d": DIGITS + "-", "i": DIGITS + "-", "u": DIGITS,
    "f": DIGITS + "-.", "F": DIGITS + "-.",
    "e": DIGITS + "-.e+", "E": DIGITS + "-.E+",
    "g": DIGITS + "-.e+", "G": DIGITS + "-.E+",
    "%": "%",
}


def decode(body, where):
    """The characters of a literal's body; raw bytes of \\x and octal escapes must form UTF-8."""
    out = bytearray()
    position = 0
    for match in ESCAPE.finditer(body):
        out += body[position:match.start()].encode("utf-8")
        simple, octal, hexa, short, long = match.groups()
        if simple:
            out += SIMPLE_ESCAPES[simple].encode("utf-8")
        elif octal or hexa:
            out.append(int(octal, 8) if octal else int(hexa, 16))
        else:
            out += chr(int(short or long, 16)).encode("utf-8")
        position = match.end()
    if "\\" in body[position:]:
        sys.exit(f"game_texts: {where}: an escape this tool does not read")
    out += body[position:].encode("utf-8")
    try:
        return out.decode("utf-8")
    except UnicodeDecodeError:
        sys.exit(f"game_texts: {where}: a literal that is not UTF-8")


def literals(path):
    """Every string literal of the file, adjacent literals joined into one text."""
    with open(path, encoding="utf-8") as source:
        text = source.read()
    found, pending = [], None
    for match in TOKEN.finditer(text):
        kind = match.lastgroup
        if kind in ("space", "comment"):
            continue
        where = f"{path}:{text.count(chr(10), 0, match.start()) + 1}"
        if kind == "raw":
            sys.exit(f"game_texts: {where}: raw string literals are not read")
        if kind == "string":
            body = match.group()[match.group().index('"') + 1:-1]
            pending = (pending or "") + decode(body, where)
            continue
        if pending is not None:
            found.append(pending)
            pending = None
    if pending is not None:
        found.append(pending)
    return found


def number_characters(texts):
    """The characters the numeric conversions of the texts can write."""
    characters = set()
    for text in texts:
        for match in CONVERSION.finditer(text):
            flags, length, conversion = match.group(1), match.group(4), match.group(5)
            if conversion not in CONVERSION_CHARACTERS:
                sys.exit(f"game_texts: the text {text!r} has a %{conversion}, which cannot be listed")
            if length:
                sys.exit(f"game_texts: the text {text!r} has a length modifier; "
                         "the text tests format only int, unsigned and double")
            characters.update(CONVERSION_CHARACTERS[conversion])
            characters.update(flag for flag in flags if flag in "+ ")
    return "".join(sorted(characters))


def main():
    if len(sys.argv) < 3:
        sys.exit("usage: game_texts.py OUTPUT.txt SOURCE...")
    texts = []
    for path in sys.argv[2:]:
        for literal in literals(path):
            drawable = "".join(c for c in literal if c >= " " and c != "\x7f")
            if drawable and drawable not in texts:
                texts.append(drawable)
    with open(sys.argv[1], "w", encoding="utf-8", newline="\n") as out:
        for text in texts:
            out.write(text + "\n")
        out.write(number_characters(texts) + "\n")


if __name__ == "__main__":
    main()
