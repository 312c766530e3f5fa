#!/usr/bin/env python3
"""Writes runtime/core/text/text_model.h: how likely a run of characters is
as real text, the measure that picks GBK or UTF-8 for bytes valid in both.

A text is a run of tokens: each character outside ASCII is a token of its
own, each run of ASCII small letters, capitals, digits, spaces, other signs
or control characters one token of its kind, and the text's start and end
are tokens too. Each token belongs to a group: its script for a letter or a
mark of one script, a combining mark of any script, a sign of Latin-1, any
other sign outside ASCII, a wide sign (CJK punctuation and full-width
forms), or one of the ASCII kinds. Two models, one for each reading, give
the cost in bits of each token after the one before it (text_likelihood.cpp
says how the tables combine):

- the UTF-8 model, from the translated texts of every language in the
  gettext catalogs Debian installs (/usr/share/locale): how often each
  group follows another (entering a script as often as in the languages
  that write it), each character within its group at the start of a run,
  inside one and at the text's start, how often a run ends after it, and
  each pair of letters of one script (an ASCII letter and a Latin one
  included) in the language that writes the pair most;
- the GBK model, from the simplified Chinese (zh_CN) catalogs encoded in
  GBK: the same for groups and for characters that are not hanzi; steps
  between ASCII runs are the UTF-8 model's, but for how often a Latin word
  comes;
- for hanzi, in both models, from the word frequencies of the jieba Chinese
  segmenter (python3-jieba's dict.txt, 349,046 words counted over a large
  corpus of modern Chinese): how often each hanzi starts a word and stands
  inside one, how often a hanzi follows another inside a word, and how
  often one repeats;
- for letters standing alone, with no letter on either side (a word of one
  letter): in the UTF-8 model how often a run of letters of any script that
  follows no letter is that one letter alone, over the catalogs and
  Debian's translated documentation (debian-handbook, debian-reference,
  developers-reference, debian-faq); for a hanzi, how often a run of hanzi
  is one hanzi in the simplified Chinese of the same texts, times its share
  of the segmenter's words of one hanzi;
- for words of two letters of one script outside ASCII, with no letter on
  either side, in the UTF-8 model: how often a run of that script's letters
  that follows no letter is that word, in the same texts, and how often a
  word is one letter doubled (one never seen: the even share of the
  language that writes the letter every day with the fewest letters of its
  script, by CLDR's exemplars);
- for the signs of Latin-1, rare in the catalogs' short messages, the
  documentation counts too: their frequencies and the steps into and out
  of them.

Characters a corpus never shows cost what its rarest character of the group
costs, and more for one no language writes every day (CLDR's exemplar
characters, from unicode-cldr-core); those some language writes every day,
and GB2312's 3,755 most common hanzi, keep a share of their group. Scripts
come from Unicode's Scripts.txt (unicode-data).

The output depends on which catalogs are installed: run this on a machine
set up by scripts/install_dependencies.sh, then clang-format the output.
Which texts the rule may be tuned on, and which are only measured on, is
written down in docs/STORED_TEXT.md. With a path, it writes there
instead."""
import collections
import glob
import gzip
import html
import math
import pathlib
import re
import struct
import sys

UNICODE = pathlib.Path("/usr/share/unicode")
CLDR_MAIN = UNICODE / "cldr/common/main"
LOCALES = pathlib.Path("/usr/share/locale")
JIEBA = pathlib.Path("/usr/lib/python3/dist-packages/jieba/dict.txt")
HANDBOOK = pathlib.Path("/usr/share/doc/debian-handbook/html")
REFERENCE = pathlib.Path("/usr/share/debian-reference")
DEVELOPERS_REFERENCE = pathlib.Path("/usr/share/developers-reference")
FAQ = pathlib.Path("/usr/share/doc/debian/FAQ")
ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "runtime/core/text/text_model.h"

# Fixed groups; scripts seen often enough in the corpora follow.
(START, END, ASCII_LETTERS, ASCII_DIGITS, ASCII_SPACES, ASCII_SIGNS, ASCII_CONTROLS, MARK, SIGN,
 WIDE_SIGN, HAN, OTHER_LETTER, UNASSIGNED, ASCII_CAPITALS, LATIN1_SIGN) = range(15)
FIXED_GROUP_NAMES = ["start", "end", "ASCII small letters", "ASCII digits", "ASCII spaces",
                     "ASCII signs", "ASCII controls", "mark", "sign", "wide sign", "Han",
                     "other letter", "unassigned", "ASCII capitals", "Latin-1 sign"]
# A script needs this many letters in the catalogs to be modelled apart;
# fewer say too little about which letters follow which.
SCRIPT_LETTERS_NEEDED = 2000
# Costs are stored in quarter bits: finer than any difference that decides.
UNITS_PER_BIT = 4
MAX_COST = 255
# A letter pair of one script is kept where the catalogs show it this often;
# rarer ones are told by the letters' own frequencies.
PAIR_COUNT_NEEDED = 5
# Hanzi pairs are kept down to this share of all hanzi pairs' weight.
HAN_PAIR_WEIGHT_KEPT = 0.9
# Characters of a group the corpus never shows cost this much more than
# the group's rarest shown one, and more again where no language writes
# them every day.
UNSEEN_EXTRA_BITS = 1.0
NOT_EVERYDAY_EXTRA_BITS = 4.0
# The share of a UTF-8 group's characters spread evenly over those some
# language writes every day.
EVERYDAY_SHARE = 0.25
# Less at a text's start, which the catalogs show often enough, and where a
# small letter is rare in every language that has capitals.
TEXT_START_SHARE = 1 / 16


def ranges_file(name):
    for line in open(UNICODE / name, encoding="utf-8"):
        line = line.split("#")[0].strip()
        if not line:
            continue
        span, value = (field.strip() for field in line.split(";")[:2])
        first, _, last = span.partition("..")
        yield int(first, 16), int(last or first, 16), value


def categories():
    found = {}
    first = None
    for line in open(UNICODE / "UnicodeData.txt", encoding="utf-8"):
        fields = line.rstrip("\n").split(";")
        code, name, category = int(fields[0], 16), fields[1], fields[2]
        if name.endswith("First>"):
            first = code
            continue
        for point in range(first if name.endswith("Last>") else code, code + 1):
            found[point] = category
    return found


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


def everyday_characters():
    """Every character some CLDR locale lists among its exemplars, in either
    case; a set marked as a draft counts like any other."""
    everyday = set()
    pattern = re.compile(r"<exemplarCharacters([^>]*)>([^<]*)</exemplarCharacters>")
    for path in sorted(glob.glob(str(CLDR_MAIN / "*.xml"))):
        for attributes, text in pattern.findall(open(path, encoding="utf-8").read()):
            kind = re.search(r'\btype="(\w+)"', attributes)
            if (kind.group(1) if kind else "main") in ("main", "auxiliary", "index", "numbers",
                                                       "punctuation"):
                everyday |= unicode_set(text)
    return everyday | {ord(c.upper()) for c in map(chr, everyday) if len(c.upper()) == 1} \
        | {ord(c.lower()) for c in map(chr, everyday) if len(c.lower()) == 1}


def everyday_by_locale():
    """Each CLDR locale's everyday characters (as everyday_characters takes
    them), in either case, for the locales that list their main set."""
    found = {}
    pattern = re.compile(r"<exemplarCharacters([^>]*)>([^<]*)</exemplarCharacters>")
    for path in sorted(glob.glob(str(CLDR_MAIN / "*.xml"))):
        sets = collections.defaultdict(set)
        for attributes, text in pattern.findall(open(path, encoding="utf-8").read()):
            kind = re.search(r'\btype="(\w+)"', attributes)
            sets[kind.group(1) if kind else "main"] |= unicode_set(text)
        if "main" not in sets:
            continue  # a region's file, which only amends its language's
        own = set().union(*(sets[k] for k in ("main", "auxiliary", "index", "numbers",
                                                "punctuation")))
        found[pathlib.Path(path).stem] = own | \
            {ord(c.upper()) for c in map(chr, own) if len(c.upper()) == 1} | \
            {ord(c.lower()) for c in map(chr, own) if len(c.lower()) == 1}
    return found


SCRIPTS = {}
for _first, _last, _script in ranges_file("Scripts.txt"):
    for _point in range(_first, _last + 1):
        SCRIPTS[_point] = _script
CATEGORIES = categories()


def is_wide_sign(point):
    return 0x3000 <= point <= 0x303F or 0xFE30 <= point <= 0xFE4F or 0xFF00 <= point <= 0xFFEF


def base_group(point):
    """The group of a character by Unicode's data alone; a script's name for
    letters and marks of one script."""
    if point < 0x80:
        char = chr(point)
        # Capitals apart: Chinese text holds Latin acronyms more than words.
        if "A" <= char <= "Z":
            return ASCII_CAPITALS
        if "a" <= char <= "z":
            return ASCII_LETTERS
        if char.isdigit():
            return ASCII_DIGITS
        if char in " \t":
            return ASCII_SPACES
        if point < 0x20 or point == 0x7F:
            return ASCII_CONTROLS
        return ASCII_SIGNS
    category = CATEGORIES.get(point, "Cn")
    script = SCRIPTS.get(point, "Unknown")
    if category in ("Cn", "Co", "Cs"):
        return UNASSIGNED
    if is_wide_sign(point) and category[0] != "L":
        return WIDE_SIGN
    if category[0] in "LM" and script not in ("Common", "Inherited", "Unknown"):
        return HAN if script == "Han" else script
    if category[0] == "M":
        return MARK
    if category[0] == "L":
        return OTHER_LETTER
    # The signs of Latin-1 (© ° ± £ § ½) go with Latin text and numbers,
    # as typographic punctuation does not.
    return LATIN1_SIGN if point <= 0xFF or point in (0xD7, 0xF7) else SIGN


def mo_texts(path):
    data = open(path, "rb").read()
    if len(data) < 20:
        return []
    for order in "<>":
        magic, _, count, originals, translations = struct.unpack(order + "5I", data[:20])
        if magic == 0x950412DE:
            break
    else:
        return []
    texts = []
    for i in range(count):
        length_o, _ = struct.unpack(order + "2I", data[originals + 8 * i:originals + 8 * i + 8])
        if length_o == 0:
            continue  # the catalog's header
        length, offset = struct.unpack(order + "2I",
                                       data[translations + 8 * i:translations + 8 * i + 8])
        texts.extend(data[offset:offset + length].split(b"\0"))
    return texts


def catalogs():
    """Each language's distinct translated texts, as UTF-8 bytes."""
    languages = collections.defaultdict(set)
    for path in LOCALES.rglob("*.mo"):
        language = path.relative_to(LOCALES).parts[0]
        for text in mo_texts(path):
            if text:
                languages[language].add(text)
    return languages


BLOCK_TAG = re.compile(r"<(?:/?(?:p|div|li|td|th|tr|h[1-6]|br|title|dt|dd|pre|table|ul|ol|"
                       r"blockquote)\b[^>]*|!--.*?--)>", re.S | re.I)
OTHER_TAG = re.compile(r"<[^>]*>", re.S)


def language_of(name):
    """zh-CN, zh-cn and zh_CN are one language; pt-BR is Brazil's own."""
    language, _, country = name.replace("-", "_").partition("_")
    return f"{language}_{country.upper()}" if language in ("zh", "pt") and country else language


def documentation():
    """Debian's translated documentation: each language's distinct lines of
    shown text (in HTML, tags taken out: a block's tag ends a line)."""
    pages = []  # (language, text)
    for folder in sorted(HANDBOOK.glob("*-*")):
        for page in sorted(folder.glob("*.html")):
            pages.append((language_of(folder.name), page.read_text("utf-8", "replace"), True))
    for page in sorted(REFERENCE.glob("*.*.html")):
        pages.append((language_of(page.name.split(".")[-2]), page.read_text("utf-8", "replace"),
                      True))
    for page in sorted(DEVELOPERS_REFERENCE.glob("*/_sources/*.rst.txt")):
        pages.append((language_of(page.parts[-3]), page.read_text("utf-8", "replace"), False))
    for page in sorted(FAQ.glob("debian-faq.*.txt.gz")):
        pages.append((language_of(page.name.split(".")[1]),
                      gzip.decompress(page.read_bytes()).decode("utf-8", "replace"), False))
    languages = collections.defaultdict(set)
    for language, text, is_html in pages:
        if is_html:
            text = html.unescape(OTHER_TAG.sub("", BLOCK_TAG.sub("\n", text)))
        for line in text.splitlines():
            line = line.strip()
            if line and "\ufffd" not in line:
                languages[language].add(line.encode("utf-8"))
    return languages


def tokens(text):
    """The text's tokens: (group, character or None, and for a run of ASCII
    letters its first and last letter)."""
    found = [(START, None, None, None)]
    for char in text:
        point = ord(char)
        group = base_group(point)
        if point < 0x80:
            if found[-1][0] != group:
                found.append((group, None, point, point))
            elif group in (ASCII_LETTERS, ASCII_CAPITALS):
                found[-1] = (group, None, found[-1][2], point)
        else:
            found.append((group, point, None, None))
    found.append((END, None, None, None))
    return found


def cost(probability):
    return min(MAX_COST, max(0, round(-math.log2(probability) * UNITS_PER_BIT)))


class Counts:
    def __init__(self):
        self.steps = collections.Counter()
        self.characters = collections.Counter()  # inside a run of their group
        self.starts = collections.Counter()  # starting one
        self.ends = collections.Counter()  # ending one
        self.follows = collections.Counter()  # followed by one of their group
        self.pairs = collections.Counter()
        self.letter_run_ends = collections.Counter()  # ASCII letters ending a run
        self.letter_run_starts = collections.Counter()  # and starting one
        self.text_starts = collections.Counter()  # characters starting the text

    def add(self, text):
        found = tokens(text)
        for (group_a, char_a, _, last_a), (group_b, char_b, first_b, _) in zip(found, found[1:]):
            self.steps[group_a, group_b] += 1
            if char_b is not None:
                (self.characters if group_a == group_b else self.starts)[char_b] += 1
            if char_a is not None:
                (self.follows if group_a == group_b else self.ends)[char_a] += 1
            if char_a is not None and char_b is not None and group_a == group_b and \
                    group_a not in (HAN, SIGN, LATIN1_SIGN, WIDE_SIGN, MARK, UNASSIGNED):
                self.pairs[char_a, char_b] += 1
            if group_a == START and char_b is not None:
                self.text_starts[char_b] += 1
            if group_a in (ASCII_LETTERS, ASCII_CAPITALS):
                self.letter_run_ends[last_a] += 1
                if group_b == "Latin":
                    self.pairs[last_a, char_b] += 1
            if group_b in (ASCII_LETTERS, ASCII_CAPITALS):
                self.letter_run_starts[first_b] += 1
                if group_a == "Latin":
                    self.pairs[char_a, first_b] += 1


def gb2312_level_one():
    """GB2312's first level: its 3,755 most common hanzi."""
    hanzi = set()
    for lead in range(0xB0, 0xD8):
        for trail in range(0xA1, 0xFF):
            try:
                hanzi.add(ord(bytes([lead, trail]).decode("gb2312")))
            except UnicodeDecodeError:
                continue
    return hanzi


def jieba_hanzi():
    """Hanzi counts and in-word pair weights over the segmenter's words, and
    the weight of each hanzi that is a word by itself."""
    characters, starts, pairs = collections.Counter(), collections.Counter(), collections.Counter()
    alone = collections.Counter()
    for line in open(JIEBA, encoding="utf-8"):
        fields = line.split()
        if len(fields) < 2:
            continue
        word, weight = fields[0], int(fields[1])
        hanzi = [ord(c) for c in word if base_group(ord(c)) == HAN]
        if len(hanzi) != len(word):
            continue
        starts[hanzi[0]] += weight
        if len(hanzi) == 1:
            alone[hanzi[0]] += weight
        for point in hanzi[1:]:
            characters[point] += weight
        for a, b in zip(hanzi, hanzi[1:]):
            pairs[a, b] += weight
    return characters, starts, pairs, alone


def is_letter_group(group):
    """Letters of any script, ASCII ones and combining marks: what a letter
    standing alone has on neither side."""
    return group in (ASCII_LETTERS, ASCII_CAPITALS, HAN, OTHER_LETTER, MARK) or \
        group >= len(FIXED_GROUP_NAMES)


def grouped_tokens(text, group_of):
    """A text's tokens between its start and its end, as the reader walks
    them: each character outside ASCII, and each run of ASCII of one group,
    with the character's code point (None for a run)."""
    found = [(START, None)]
    for char in text:
        point = ord(char)
        group = group_of(point)
        if point < 0x80 and found[-1][0] == group:
            continue
        found.append((group, point if point >= 0x80 else None))
    found.append((END, None))
    return found


def lone_letters(texts, group_of):
    """How often each letter outside ASCII stands alone, with no letter on
    either side (a word of one letter), and how many runs of each group of
    letters follow no letter."""
    lone, free_runs = collections.Counter(), collections.Counter()
    for text in texts:
        found = grouped_tokens(text, group_of)
        for (before, _), (group, point), (after, _) in zip(found, found[1:], found[2:]):
            if point is None or group == MARK or not is_letter_group(group) or \
                    is_letter_group(before):
                continue
            free_runs[group] += 1
            if not is_letter_group(after):
                lone[point] += 1
    return lone, free_runs


def two_letter_words(texts, group_of):
    """How often each pair of letters outside ASCII, of one script, is a
    word of two letters with no letter on either side."""
    words = collections.Counter()
    for text in texts:
        found = grouped_tokens(text, group_of)
        for (before, _), (group, a), (second, b), (after, _) in zip(found, found[1:], found[2:],
                                                                      found[3:]):
            if a is None or b is None or group != second or group in (HAN, MARK) or \
                    not is_letter_group(group) or is_letter_group(before) or \
                    is_letter_group(after):
                continue
            words[a, b] += 1
    return words


def main():
    everyday = everyday_characters()
    languages = catalogs()
    documents = documentation()
    utf8, gbk = Counts(), Counts()
    pairs_by_language = {}
    for language, texts in sorted(languages.items()):
        own = Counts()
        for raw in texts:
            try:
                text = raw.decode("utf-8")
            except UnicodeDecodeError:
                continue
            utf8.add(text)
            own.add(text)
            if language == "zh_CN":
                try:
                    text.encode("gbk")
                except UnicodeEncodeError:
                    continue
                gbk.add(text)
        pairs_by_language[language] = own
    # Latin-1's signs (© § ° ± £ ½) are rare in the catalogs' short messages
    # and common in prose: their own frequencies count the documentation too.
    prose = Counts()
    for lines in documents.values():
        for raw in lines:
            prose.add(raw.decode("utf-8"))
    for kind in ("characters", "starts", "ends", "follows", "text_starts"):
        for point, n in getattr(prose, kind).items():
            if base_group(point) == LATIN1_SIGN:
                getattr(utf8, kind)[point] += n

    # Scripts with enough letters are groups of their own.
    letters = collections.Counter()
    for point, count in utf8.characters.items():
        group = base_group(point)
        if isinstance(group, str):
            letters[group] += count
    scripts = sorted(s for s, n in letters.items() if n >= SCRIPT_LETTERS_NEEDED)
    group_ids = {name: len(FIXED_GROUP_NAMES) + at for at, name in enumerate(scripts)}
    group_names = FIXED_GROUP_NAMES + scripts

    def group_of(point):
        group = base_group(point)
        return group_ids.get(group, OTHER_LETTER) if isinstance(group, str) else group

    han_characters, han_starts, han_pairs, han_alone = jieba_hanzi()

    # The token walks again, now with final groups (scripts folded).
    def walk(texts_of):
        steps = collections.Counter()
        for text in texts_of():
            found = grouped_tokens(text, group_of)
            for (a, _), (b, _) in zip(found, found[1:]):
                steps[a, b] += 1
        return steps

    def utf8_texts():
        for texts in languages.values():
            for raw in texts:
                try:
                    yield raw.decode("utf-8")
                except UnicodeDecodeError:
                    pass

    def gbk_texts():
        for raw in languages.get("zh_CN", ()):
            try:
                text = raw.decode("utf-8")
                text.encode("gbk")
            except (UnicodeDecodeError, UnicodeEncodeError):
                continue
            yield text

    count = len(group_names)

    def step_table(steps):
        table = [[MAX_COST] * count for _ in range(count)]
        for a in range(count):
            total = sum(steps[a, b] for b in range(count))
            # One more of each step than seen: a step never seen still happens.
            total += count
            for b in range(count):
                table[a][b] = cost((steps[a, b] + 1) / total)
        return table

    # A UTF-8 text may be in any language: entering a script costs what it
    # costs in the languages that write that script, whichever they are, not
    # what the catalogs' mix of languages makes of it.
    utf8_walked = walk(utf8_texts)
    utf8_steps = step_table(utf8_walked)
    # So do the steps into and out of them.
    prose_walked = walk(lambda: (raw.decode("utf-8") for lines in documents.values()
                                 for raw in lines))
    for a in range(count):
        total = sum(utf8_walked[a, b] + prose_walked[a, b] for b in range(count)) + count
        for b in range(count):
            if LATIN1_SIGN in (a, b):
                utf8_steps[a][b] = cost((utf8_walked[a, b] + prose_walked[a, b] + 1) / total)
    letter_groups = [g for g in range(count)
                     if g in (HAN, OTHER_LETTER) or g >= len(FIXED_GROUP_NAMES)]
    main_script = {}
    for language, texts in languages.items():
        seen = collections.Counter()
        for raw in texts:
            for char in raw.decode("utf-8", "ignore"):
                if ord(char) >= 0x80 and group_of(ord(char)) in letter_groups:
                    seen[group_of(ord(char))] += 1
        if seen:
            main_script[language] = seen.most_common(1)[0][0]
    walked_by_script = collections.defaultdict(collections.Counter)
    for language, script in main_script.items():
        walked_by_script[script].update(
            walk(lambda: (raw.decode("utf-8", "ignore") for raw in languages[language])))
    for b in letter_groups:
        if b not in walked_by_script:
            continue
        walked = walked_by_script[b]
        for a in range(count):
            if a == b:
                continue
            total = sum(walked[a, c] for c in range(count)) + count
            utf8_steps[a][b] = cost((walked[a, b] + 1) / total)
    gbk_steps = step_table(walk(gbk_texts))
    plain = (START, END, ASCII_LETTERS, ASCII_CAPITALS, ASCII_DIGITS, ASCII_SPACES, ASCII_SIGNS,
             ASCII_CONTROLS)
    # ASCII reads the same in both, and so do its steps from one run to the
    # next, but for how often a Latin word comes: what tells a Chinese text
    # with a few Latin words from a European one.
    for a in plain:
        for b in plain:
            if b not in (ASCII_LETTERS, ASCII_CAPITALS):
                gbk_steps[a][b] = utf8_steps[a][b]


    # Characters within their group: at the start of a run of it, and
    # inside one.
    everyday_in_group = collections.defaultdict(set)
    for point in everyday:
        if point >= 0x80:
            everyday_in_group[group_of(point)].add(point)
    # Latin-1's few signs (± £ ½ §) are on the keyboards of every language
    # written in Latin letters, and the catalogs translate few texts that
    # hold them: each keeps a share too.
    everyday_in_group[LATIN1_SIGN] |= {p for p in range(0xA0, 0x100)
                                       if group_of(p) == LATIN1_SIGN}

    def character_costs(counts, smoothed=False, starting=False, share=None):
        share = EVERYDAY_SHARE if share is None else share
        by_group = collections.Counter()
        for point, n in counts.items():
            by_group[group_of(point)] += n
        costs = {p: cost(n / by_group[group_of(p)]) for p, n in counts.items()
                 if group_of(p) != HAN}
        if smoothed:
            # The catalogs are a small sample of what every language writes:
            # each character some language writes every day keeps a share.
            for group, members in everyday_in_group.items():
                if group == HAN:
                    continue
                for point in members:
                    # A mark that starts a run stands on no letter.
                    if starting and CATEGORIES.get(point, "Cn")[0] == "M":
                        continue
                    seen = counts[point] / by_group[group] if by_group[group] else 0
                    # Only letters have small and capital forms.
                    kept = share if CATEGORIES.get(point, "Cn")[0] == "L" else EVERYDAY_SHARE
                    costs[point] = cost((1 - kept) * seen + kept / len(members))
        rarest = collections.defaultdict(int)
        for point, value in costs.items():
            rarest[group_of(point)] = max(rarest[group_of(point)], value)
        return costs, rarest

    def unseen(group, rarest, point):
        extra = UNSEEN_EXTRA_BITS + (0 if point in everyday else NOT_EVERYDAY_EXTRA_BITS)
        return min(MAX_COST, rarest.get(group, MAX_COST - 1) + round(extra * UNITS_PER_BIT))

    models = [character_costs(utf8.starts, True, True), character_costs(utf8.characters, True),
              character_costs(gbk.starts), character_costs(gbk.characters)]
    text_starts = [character_costs(utf8.text_starts, True, True, TEXT_START_SHARE),
                   character_costs(gbk.text_starts)]
    points = sorted(set().union(*(costs for costs, _ in models)))

    # Whether a run of its group goes on after a character, or ends: one
    # more of each than seen, so that neither is ever impossible.
    def run_costs(counts, point):
        ends, follows = counts.ends[point] + 1, counts.follows[point] + 1
        return cost(ends / (ends + follows)), cost(follows / (ends + follows))

    # A letter alone, with no letter on either side, is a word of one letter:
    # in the UTF-8 reading it costs how often a run of letters that follows
    # no letter is that letter alone, over the catalogs and the
    # documentation of every language (so that how often each script's
    # letters stand alone counts, not only within the script), instead of
    # its costs at a run's start and where the run ends. Letters some
    # language writes every day but never seen alone share what Good and
    # Turing's estimate leaves to the unseen: the share of the letters
    # seen alone that were seen once.
    def all_utf8_texts():
        yield from utf8_texts()
        for lines in documents.values():
            for raw in lines:
                yield raw.decode("utf-8")

    lone, free_runs = lone_letters(all_utf8_texts(), group_of)
    lone = {p: n for p, n in lone.items() if group_of(p) != HAN}
    lone_total = sum(lone.values())
    share_alone = lone_total / sum(n for g, n in free_runs.items() if g != HAN)
    kept = sum(1 for n in lone.values() if n == 1) / lone_total
    members = {p for g, points_of in everyday_in_group.items() if g != HAN for p in points_of
               if CATEGORIES.get(p, "Cn")[0] == "L"} - set(lone)
    alone_costs = {p: cost(share_alone * (1 - kept) * n / lone_total) for p, n in lone.items()}
    for point in members:
        alone_costs[point] = cost(share_alone * kept / len(members))
    rarest_alone = dict.fromkeys(range(count), max(alone_costs.values()))
    # A word of two letters of one script outside ASCII, with no letter on
    # either side, costs how often a run of that script's letters that
    # follows no letter is that word, in the same texts (entering the script
    # has its own cost, the step into it): a pair that is common inside words
    # (the Finnish "ää", the Mongolian "аа") is rarely a word of its own.
    # A word never seen costs what its letters cost one after the other, but
    # for one letter doubled: the letters' pair is counted inside words,
    # where many languages double letters, and a word of one letter doubled
    # is rare. Those never seen share what is left to them (the share of the
    # kinds of doubled word seen that were seen once: bolder than Good and
    # Turing's share of the doubled words written that were) of how often a run
    # that follows no letter is a doubled letter (over every script: each
    # one has too few), spread evenly over the letters its script writes
    # every day.
    two_words = two_letter_words(all_utf8_texts(), group_of)
    two_kept = sum(1 for n in two_words.values() if n == 1) / sum(two_words.values())
    two_word_costs = {(a, b): cost((1 - two_kept) * n / free_runs[group_of(a)])
                      for (a, b), n in two_words.items()}
    doubled = {a: n for (a, b), n in two_words.items() if a == b}
    doubled_share = sum(doubled.values()) / sum(n for g, n in free_runs.items() if g != HAN) * \
        sum(1 for n in doubled.values() if n == 1) / len(doubled)
    # The even share is over the letters of the script, ASCII ones too: a
    # word may double any of them, and a Latin alphabet is mostly ASCII.
    def script_of_letter(point):
        return group_of(point) if point >= 0x80 else group_ids.get(SCRIPTS.get(point), OTHER_LETTER)

    def undoubled_letters(points_of):
        by_group = collections.defaultdict(list)
        for point in points_of:
            if CATEGORIES.get(point, "Cn")[0] == "L" and point not in doubled:
                by_group[script_of_letter(point)].append(point)
        return by_group

    ascii_letters = [p for p in range(0x80) if chr(p).isalpha()]
    script_letters = undoubled_letters(set(everyday) | set(ascii_letters))
    doubled_unseen = [cost(doubled_share / len(script_letters[g]))
                      if any(p >= 0x80 for p in script_letters.get(g, ())) else MAX_COST
                      for g in range(count)]
    # A letter doubled is one of its language's letters doubled, not one of
    # its script's: a letter some language writes every day takes that
    # language's even share (over that language's letters of the script),
    # the cheapest language winning, as for pairs.
    doubled_unseen_of = {}
    for own in everyday_by_locale().values():
        for group, letters_of in undoubled_letters(own).items():
            if group == HAN or not is_letter_group(group):
                continue
            value = cost(doubled_share / len(letters_of))
            for point in letters_of:
                if point >= 0x80 and value < doubled_unseen[group]:
                    doubled_unseen_of[point] = min(value, doubled_unseen_of.get(point, MAX_COST))
    points = sorted(set(points) | set(alone_costs))

    character_rows = []
    for point in points:
        group = group_of(point)
        character_rows.append((point, *(costs.get(point, unseen(group, rarest, point))
                                        for costs, rarest in models),
                               *run_costs(utf8, point), *run_costs(gbk, point),
                               *(costs.get(point, unseen(group, rarest, point))
                                 for costs, rarest in text_starts),
                               alone_costs.get(point, unseen(group, rarest_alone, point))))
    group_floor = [tuple(unseen(g, rarest, -1) for _, rarest in models) + (0, 0, 0, 0) +
                   tuple(unseen(g, rarest, -1) for _, rarest in text_starts) +
                   (unseen(g, rarest_alone, -1),)
                   for g in range(count)]

    # Hanzi, both readings: at a word's start, inside one, and after one
    # another inside a word.
    han_first, han_end = 0x4E00, 0xA000
    han_tables = []
    level_one = gb2312_level_one()
    for counts in (han_starts, han_characters):
        total = sum(counts.values())
        costs = {p: cost(n / total) for p, n in counts.items()}
        # The word list is a sample too: each of the hanzi GB2312 lists as
        # the most common keeps a share.
        for point in level_one:
            costs[point] = cost((1 - EVERYDAY_SHARE) * counts[point] / total +
                                EVERYDAY_SHARE / len(level_one))
        rarest = max(costs.values())
        han_tables.append([costs.get(p, unseen(HAN, {HAN: rarest}, p))
                           for p in range(han_first, han_end)])
        if counts is han_starts:
            han_floor_everyday = unseen(HAN, {HAN: rarest}, ord("a"))
    # A hanzi alone, with no letter on either side: how often a run of
    # hanzi that follows no letter is one hanzi alone in the simplified
    # Chinese texts (the catalogs' and the documentation's, in GBK), times
    # the hanzi's share of the segmenter's words of one hanzi.
    def chinese_texts():
        yield from gbk_texts()
        for raw in documents.get("zh_CN", ()):
            text = raw.decode("utf-8")
            try:
                text.encode("gbk")
            except UnicodeEncodeError:
                continue
            yield text

    han_lone, han_free = lone_letters(chinese_texts(), group_of)
    han_share_alone = (sum(n for p, n in han_lone.items() if group_of(p) == HAN) + 1) / \
        (han_free[HAN] + 2)
    total = sum(han_alone.values())
    costs = {p: cost(han_share_alone * n / total) for p, n in han_alone.items()}
    for point in level_one:
        costs[point] = cost(han_share_alone * ((1 - EVERYDAY_SHARE) * han_alone[point] / total +
                                               EVERYDAY_SHARE / len(level_one)))
    rarest = max(costs.values())
    han_tables.append([costs.get(p, unseen(HAN, {HAN: rarest}, p))
                       for p in range(han_first, han_end)])
    han_table = list(zip(*han_tables))
    kept_pairs = {}
    total_weight = sum(han_pairs.values())
    running = 0
    for (a, b), n in sorted(han_pairs.items(), key=lambda item: -item[1]):
        if running >= total_weight * HAN_PAIR_WEIGHT_KEPT:
            break
        running += n
        kept_pairs[a, b] = cost(n / (han_characters[a] + han_starts[a]))
    repeats = sum(n for (a, b), n in han_pairs.items() if a == b)
    repeat_cost = cost(repeats / total_weight)

    # Letter pairs of one script (UTF-8 model): the cost of the second
    # letter after the first.
    # An ASCII letter and a Latin one outside ASCII count as a pair too: the
    # first after the run of ASCII letters it ends, the second before the
    # run it starts.
    # A pair costs what it costs in the language that writes it most: the
    # catalogs' mix of languages would make every language's pairs rare.
    letter_pairs = {}
    for own in pairs_by_language.values():
        for (a, b), n in own.pairs.items():
            if n < PAIR_COUNT_NEEDED:
                continue
            if a < 0x80:
                value = cost(n / own.letter_run_ends[a])
            elif group_of(a) == group_of(b) and group_of(a) != OTHER_LETTER or b < 0x80:
                value = cost(n / (own.characters[a] + own.starts[a]))
            else:
                continue
            letter_pairs[a, b] = min(value, letter_pairs.get((a, b), MAX_COST))
    letter_run_total = sum(utf8.letter_run_starts.values())
    letter_run_starts = [cost((utf8.letter_run_starts[p] + 1) / (letter_run_total + 52))
                         for p in range(0x80)]

    # Groups by ranges of code points, for the reader.
    starts, values = [], []
    for point in range(0x80, 0x110000):
        group = group_of(point)
        if not values or values[-1] != group:
            starts.append(point)
            values.append(group)

    def array(name, kind_name, items, per_line, form):
        # An array of arrays takes one more pair of braces.
        nested = kind_name.startswith("std::array")
        lines = [f"inline constexpr std::array<{kind_name}, {len(items)}> {name} = {{" +
                 ("{" if nested else "")]
        for at in range(0, len(items), per_line):
            lines.append("    " + " ".join(form(item) + "," for item in items[at:at + per_line]))
        lines.append("}};" if nested else "};")
        return "\n".join(lines)

    pair_key = lambda a, b: (a << 21) | b
    letter_rows = sorted((pair_key(a, b), c) for (a, b), c in letter_pairs.items())
    two_word_rows = sorted((pair_key(a, b), c) for (a, b), c in two_word_costs.items())
    han_rows = sorted((((a - han_first) << 15) | (b - han_first), c)
                      for (a, b), c in kept_pairs.items()
                      if han_first <= a < han_end and han_first <= b < han_end)
    names = "\n".join(f"//   {at:2}: {name}" for at, name in enumerate(group_names))
    out = f"""// Generated by scripts/make_text_model.py; do not edit. Costs are in
// quarter bits: -4 log2 of a probability, at most {MAX_COST}.
// Groups:
{names}
#pragma once

#include <array>
#include <cstdint>

namespace runtime::text_model {{

inline constexpr int kGroups = {count};
inline constexpr std::uint8_t kStartGroup = {START};
inline constexpr std::uint8_t kEndGroup = {END};
inline constexpr std::uint8_t kAsciiLettersGroup = {ASCII_LETTERS};
inline constexpr std::uint8_t kAsciiCapitalsGroup = {ASCII_CAPITALS};
inline constexpr std::uint8_t kAsciiDigitsGroup = {ASCII_DIGITS};
inline constexpr std::uint8_t kAsciiSpacesGroup = {ASCII_SPACES};
inline constexpr std::uint8_t kAsciiSignsGroup = {ASCII_SIGNS};
inline constexpr std::uint8_t kAsciiControlsGroup = {ASCII_CONTROLS};
inline constexpr std::uint8_t kHanGroup = {HAN};
inline constexpr std::uint8_t kOtherLetterGroup = {OTHER_LETTER};
inline constexpr std::uint8_t kMarkGroup = {MARK};
inline constexpr std::uint8_t kFirstScriptGroup = {len(FIXED_GROUP_NAMES)};
inline constexpr char32_t kHanFirst = 0x{han_first:04X};
inline constexpr char32_t kHanEnd = 0x{han_end:04X};
// A hanzi the same as the one before it, where no word of the list has the pair.
inline constexpr std::uint8_t kHanRepeatCost = {repeat_cost};
// Hanzi outside the main block.
inline constexpr std::uint8_t kHanFloorEveryday = {han_floor_everyday};

// Characters from U+0080 on by ranges of one group.
{array("kGroupRangeStarts", "std::uint32_t", starts, 8, lambda s: f"0x{s:05X}")}
{array("kGroupRangeValues", "std::uint8_t", values, 16, str)}

// The cost of a group after another: [reading][before][after], the UTF-8
// reading first.
inline constexpr std::array<std::array<std::array<std::uint8_t, {count}>, {count}>, 2> kSteps = {{{{
{{{{{", ".join("{" + ", ".join(map(str, row)) + "}" for row in utf8_steps)}}}}},
{{{{{", ".join("{" + ", ".join(map(str, row)) + "}" for row in gbk_steps)}}}}},
}}}};

// A character's cost within its group where a corpus shows it, by reading;
// a character not listed costs its group's floor.
{array("kCharacterPoints", "std::uint32_t", [r[0] for r in character_rows], 8, lambda p: f"0x{p:05X}")}
{array("kCharacterCosts", "std::array<std::uint8_t, 11>", [r[1:] for r in character_rows], 4, lambda c: "{" + ", ".join(map(str, c)) + "}")}
{array("kGroupFloors", "std::array<std::uint8_t, 11>", group_floor, 4, lambda c: "{" + ", ".join(map(str, c)) + "}")}

// Hanzi from U+{han_first:04X}, both readings.
{array("kHanCosts", "std::array<std::uint8_t, 3>", han_table, 8, lambda c: "{" + ", ".join(map(str, c)) + "}")}

// An ASCII letter's cost at the start of a run of ASCII letters, both readings.
{array("kLetterRunStarts", "std::uint8_t", letter_run_starts, 16, str)}

// The cost of a letter after another of its script, UTF-8 reading (an ASCII
// letter and a Latin letter outside it count as one script): keys
// are the first letter shifted left by 21 bits, or'ed with the second.
{array("kLetterPairKeys", "std::uint64_t", [r[0] for r in letter_rows], 6, lambda k: f"0x{k:X}ull")}
{array("kLetterPairCosts", "std::uint8_t", [r[1] for r in letter_rows], 24, str)}

// A word of two letters of one script outside ASCII, UTF-8 reading, keyed as
// the letter pairs are, and for one letter doubled that is not listed, by
// its script, or by the letter where a language that writes it every day
// makes it cheaper; text_likelihood.cpp says how these and the letters' own
// costs combine.
{array("kDoubledLetterWordUnseen", "std::uint8_t", doubled_unseen, 16, str)}
{array("kDoubledLetterUnseenPoints", "std::uint32_t", sorted(doubled_unseen_of), 8, lambda p: f"0x{p:05X}")}
{array("kDoubledLetterUnseenCosts", "std::uint8_t", [doubled_unseen_of[p] for p in sorted(doubled_unseen_of)], 24, str)}
{array("kTwoLetterWordKeys", "std::uint64_t", [r[0] for r in two_word_rows], 6, lambda k: f"0x{k:X}ull")}
{array("kTwoLetterWordCosts", "std::uint8_t", [r[1] for r in two_word_rows], 24, str)}

// The cost of a hanzi after another, both readings: keys are the first's
// offset from U+{han_first:04X} shifted left by 15 bits, or'ed with the second's.
{array("kHanPairKeys", "std::uint32_t", [r[0] for r in han_rows], 8, lambda k: f"0x{k:08X}")}
{array("kHanPairCosts", "std::uint8_t", [r[1] for r in han_rows], 24, str)}

}}  // namespace runtime::text_model
"""
    OUT.write_text(out)
    print(f"{OUT}: {count} groups, {len(character_rows)} characters, {len(letter_rows)} letter "
          f"pairs, {len(two_word_rows)} two-letter words, "
          f"{len(han_rows)} hanzi pairs, {len(starts)} ranges", file=sys.stderr)


if __name__ == "__main__":
    main()
