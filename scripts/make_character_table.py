#!/usr/bin/env python3
"""Writes runtime/core/text/character_table.h: what the stored-text rule
knows of each character outside ASCII, taken from Unicode's own data as
Debian packages it (unicode-data, unicode-cldr-core):

- its script (Scripts.txt; hiragana and katakana count as Han, since
  Japanese writes them in one word with kanji; Common, Inherited and
  Unknown count as no script);
- its kind (UnicodeData.txt's general category): letter, mark, number,
  punctuation, space or symbol (modifier symbols apart), or other;
- whether a language writes it every day: it is in the main, index,
  numbers or punctuation exemplar characters of some CLDR locale, in
  either case (hanzi apart);
- whether it is a hanzi (Han proper, not kana), and for hanzi whether
  some language writes it every day (its main exemplars hold it, or
  simplified Chinese writes it), and whether simplified Chinese
  writes it every day: CLDR's "zh" main exemplars or GB2312's first level
  (its 3,755 most common hanzi, found by decoding their byte pairs).

The output is checked in, formatted by clang-format; run this script and
clang-format again after a Unicode or CLDR update. With a path, it writes
there instead (the tests compare)."""
import sys
import glob
import html
import os
import pathlib
import re

UNICODE = pathlib.Path("/usr/share/unicode")
CLDR_MAIN = UNICODE / "cldr/common/main"
ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "runtime/core/text/character_table.h"

# Kinds, as the rule sees them.
OTHER, LETTER, MARK, NUMBER, PUNCTUATION, FREE = range(6)
EVERYDAY, HAN_ANY_LANGUAGE, HAN_SIMPLIFIED, HANZI = 1 << 11, 1 << 12, 1 << 13, 1 << 14
HAN_BITS_FIRST, HAN_BITS_END = 0x4E00, 0xA000


def ranges_file(name):
    for line in open(UNICODE / name, encoding="utf-8"):
        line = line.split("#")[0].strip()
        if not line:
            continue
        span, value = (field.strip() for field in line.split(";")[:2])
        first, _, last = span.partition("..")
        yield int(first, 16), int(last or first, 16), value


def categories_and_cases():
    categories, cases = {}, {}
    global BASES
    BASES = {}
    first = None
    for line in open(UNICODE / "UnicodeData.txt", encoding="utf-8"):
        fields = line.rstrip("\n").split(";")
        code, name, category = int(fields[0], 16), fields[1], fields[2]
        if name.endswith("First>"):
            first = code
            continue
        for point in range(first if name.endswith("Last>") else code, code + 1):
            categories[point] = category
        cases[code] = [int(field, 16) for field in fields[12:15] if field]
        if fields[5] and not fields[5].startswith("<"):
            BASES[code] = int(fields[5].split()[0], 16)
    return categories, cases


def unicode_set(text):
    """The characters of a CLDR UnicodeSet of exemplars: single characters,
    ranges, escapes and {multi-character} strings, taken apart."""
    text = html.unescape(text).strip()[1:-1]
    tokens, at = [], 0
    while at < len(text):
        char = text[at]
        if char.isspace():
            at += 1
        elif char == "{":
            end = text.index("}", at)
            tokens.extend(("char", c) for c in text[at + 1:end])
            at = end + 1
        elif char == "\\":
            follow = text[at + 1]
            if follow in "uU":
                digits = 4 if follow == "u" else 8
                tokens.append(("char", chr(int(text[at + 2:at + 2 + digits], 16))))
                at += 2 + digits
            else:
                tokens.append(("char", follow))
                at += 2
        elif char == "-" and tokens and tokens[-1][0] == "char" and at + 1 < len(text):
            tokens.append(("range", None))
            at += 1
        else:
            tokens.append(("char", char))
            at += 1
    found, at = set(), 0
    while at < len(tokens):
        if at + 2 < len(tokens) and tokens[at + 1][0] == "range":
            found.update(range(ord(tokens[at][1]), ord(tokens[at + 2][1]) + 1))
            at += 3
            continue
        found.add(ord(tokens[at][1]))
        at += 1
    return found


def exemplars():
    everyday, han_any, han_simplified = set(), set(), set()
    pattern = re.compile(r'<exemplarCharacters(?: type="(\w+)")?>([^<]*)</exemplarCharacters>')
    for path in sorted(glob.glob(str(CLDR_MAIN / "*.xml"))):
        locale = os.path.basename(path)[:-4]
        for kind, text in pattern.findall(open(path, encoding="utf-8").read()):
            kind = kind or "main"
            if kind not in ("main", "auxiliary", "index", "numbers", "punctuation"):
                continue
            characters = unicode_set(text)
            everyday |= characters
            if kind == "main":
                han_any |= characters
                if locale == "zh":
                    han_simplified |= characters
    return everyday, han_any, han_simplified


def gb2312_level_one():
    hanzi = set()
    for lead in range(0xB0, 0xD8):
        for trail in range(0xA1, 0xFF):
            try:
                text = bytes([lead, trail]).decode("gb2312")
            except UnicodeDecodeError:
                continue
            hanzi.add(ord(text))
    return hanzi


def main():
    scripts = {}
    for first, last, script in ranges_file("Scripts.txt"):
        for point in range(first, last + 1):
            scripts[point] = script
    categories, cases = categories_and_cases()
    everyday, han_any, han_simplified = exemplars()
    han_simplified |= gb2312_level_one()
    han_any |= han_simplified
    for point in list(everyday):
        everyday.update(cases.get(point, []))

    def base(point):
        while point in BASES:
            point = BASES[point]
        return point
    for point in list(BASES):
        if base(point) in everyday and categories.get(point, "Cn")[0] == "L":
            everyday.add(point)

    def script_name(point):
        name = scripts.get(point, "Unknown")
        return "Han" if name in ("Hiragana", "Katakana") else name

    names = sorted({script_name(p) for p in range(0x80, 0x110000)} -
                   {"Common", "Inherited", "Unknown"})
    script_ids = {name: index + 1 for index, name in enumerate(names)}
    assert len(script_ids) < 256

    def kind(point):
        category = categories.get(point, "Cn")
        if category[0] == "L":
            return LETTER
        if category[0] == "M":
            return MARK
        if category[0] == "N":
            return NUMBER
        if category[0] == "P":
            return PUNCTUATION
        if category in ("Sm", "Sc", "So") or category[0] == "Z":
            return FREE
        return OTHER

    def properties(point, with_han_bits):
        value = script_ids.get(script_name(point), 0) | kind(point) << 8
        # Hanzi are judged by the two Han bits alone.
        if point in everyday and scripts.get(point) != "Han":
            value |= EVERYDAY
        if scripts.get(point) == "Han":
            value |= HANZI
        if with_han_bits and scripts.get(point) == "Han":
            value |= HAN_ANY_LANGUAGE if point in han_any else 0
            value |= HAN_SIMPLIFIED if point in han_simplified else 0
        return value

    starts, values = [], []
    for point in range(0x80, 0x110000):
        in_bits = HAN_BITS_FIRST <= point < HAN_BITS_END
        value = properties(point, not in_bits)
        if not values or values[-1] != value:
            starts.append(point)
            values.append(value)

    def bits(members):
        words = [0] * ((HAN_BITS_END - HAN_BITS_FIRST) // 64)
        for point in members:
            if HAN_BITS_FIRST <= point < HAN_BITS_END and scripts.get(point) == "Han":
                bit = point - HAN_BITS_FIRST
                words[bit // 64] |= 1 << (bit % 64)
        return words

    def array(name, kind_name, items, per_line, form):
        lines = [f"inline constexpr std::array<{kind_name}, {len(items)}> {name} = {{"]
        for at in range(0, len(items), per_line):
            lines.append("    " + " ".join(form(item) + "," for item in items[at:at + per_line]))
        lines.append("};")
        return "\n".join(lines)

    word = lambda w: f"0x{w:016X}ull"
    out = f"""// Generated by scripts/make_character_table.py from Unicode {unicode_version()}'s
// character database and CLDR's exemplar characters; do not edit.
// For each character from U+0080 on, in ranges of one value: bits 0-7 its
// script (0 for none; kana count as Han), bits 8-10 its kind, bit 11 set
// where a language writes it every day, bit 12 set for hanzi some
// language's main exemplars hold, bit 13 for those simplified Chinese
// writes every day (CLDR's zh, GB2312's first level), bit 14 set for
// hanzi (Han proper, not kana). Hanzi from
// U+{HAN_BITS_FIRST:04X} to U+{HAN_BITS_END - 1:04X} keep bits 12 and 13 in the two bit tables.
#pragma once

#include <array>
#include <cstdint>

namespace runtime {{

inline constexpr char32_t kHanBitsFirst = 0x{HAN_BITS_FIRST:04X};
inline constexpr char32_t kHanBitsEnd = 0x{HAN_BITS_END:04X};
inline constexpr std::uint8_t kLatinScript = {script_ids["Latin"]};
inline constexpr std::uint8_t kHanScript = {script_ids["Han"]};

{array("kCharacterRangeStarts", "std::uint32_t", starts, 8, lambda s: f"0x{s:05X}")}

{array("kCharacterRangeValues", "std::uint16_t", values, 10, lambda v: f"0x{v:04X}")}

{array("kHanAnyLanguage", "std::uint64_t", bits(han_any), 4, word)}

{array("kHanSimplifiedChinese", "std::uint64_t", bits(han_simplified), 4, word)}

}}  // namespace runtime
"""
    OUT.write_text(out)
    print(f"{OUT}: {len(starts)} ranges, {len(script_ids)} scripts")


def unicode_version():
    match = re.search(r"(\d+\.\d+\.\d+)", open(UNICODE / "ReadMe.txt", encoding="utf-8").read()) \
        if (UNICODE / "ReadMe.txt").exists() else None
    if match:
        return match.group(1)
    return re.search(r"DerivedAge-(\d+\.\d+\.\d+)",
                     open(UNICODE / "DerivedAge.txt", encoding="utf-8").readline()).group(1)


if __name__ == "__main__":
    main()
