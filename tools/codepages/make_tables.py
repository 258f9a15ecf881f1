#!/usr/bin/env python3
"""Turns what Windows' conversions make of every byte and pair (DumpCodePages.cpp's output) into
menudef/CodePageData.cpp, and checks it against Python's codecs on the way. To regenerate it, from the top of
the checkout (on Windows itself, run dump.exe there):

    x86_64-w64-mingw32-g++ -O2 -static tools/codepages/DumpCodePages.cpp -o dump.exe
    WINEPREFIX=$PWD/build/codepages-prefix wine dump.exe dump.txt
    python3 tools/codepages/make_tables.py dump.txt menudef/CodePageData.cpp

A code page added here needs its number in DumpCodePages.cpp and its number and name in menudef/CodePage.cpp.

A code page's table holds what MultiByteToWideChar accepts with MB_ERR_INVALID_CHARS: the bytes and pairs
Windows maps, and only those. A character's bytes are those WideCharToMultiByte gives it without a best fit;
the script stops if any such bytes do not read back as the character (the PUA stand-ins of a few undefined
single bytes aside, which the reading refuses, so the writing refuses them too). Where two byte sequences read
as one character (cp932's NEC and IBM duplicates), the table names Windows' choice whenever it is not the
lower of the two.

The data is one string literal per code page: runs of sequences whose characters follow one another, each as
three numbers (sequences skipped, the characters' step from the last run, the run's length less one), then the
duplicates' choices. Numbers are written five bits to a character of the base64 alphabet, the sixth bit saying
that more follow, zig-zag for a signed step.

Windows-1258 holds Vietnamese letters with a tone as a base letter and a combining mark; the letters as they are
typed (precomposed, one character each) are not in its table. For it alone the data also lists every character
the table lacks whose canonical decomposition (from Python's unicodedata) is a character of the table and a
combining mark of the table, as three numbers each (the step from the last such character, the base's byte, the
mark's byte): those are written as the two bytes, which read back as the decomposed text.
"""
import sys
import unicodedata
from collections import defaultdict

# The code pages whose writing decomposes a precomposed character it lacks into a base and a combining mark.
DECOMPOSING = {1258}

ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"
NAMES = {
    874: "Windows-874 (Thai)",
    1250: "Windows-1250 (Central European)",
    1251: "Windows-1251 (Cyrillic)",
    1252: "Windows-1252 (Western European)",
    1253: "Windows-1253 (Greek)",
    1254: "Windows-1254 (Turkish)",
    1255: "Windows-1255 (Hebrew)",
    1256: "Windows-1256 (Arabic)",
    1257: "Windows-1257 (Baltic)",
    1258: "Windows-1258 (Vietnamese)",
    932: "Windows-932 (Japanese, Shift JIS)",
    936: "Windows-936 (Simplified Chinese, GBK)",
    949: "Windows-949 (Korean, Unified Hangul Code)",
    950: "Windows-950 (Traditional Chinese, Big5)",
}


def read_dump(path):
    pages = {}
    page = None
    for line in open(path):
        f = line.split()
        if not f:
            continue
        if f[0] == "cp":
            page = pages.setdefault(int(f[1]), {"decode": {}, "leads": set(), "encode": {}})
        elif f[0] == "b":
            page["decode"][int(f[1], 16)] = int(f[2], 16)
        elif f[0] == "l":
            page["leads"].add(int(f[1], 16))
        elif f[0] == "p":
            page["decode"][int(f[1], 16)] = int(f[2], 16)
        elif f[0] == "e":
            page["encode"][int(f[1], 16)] = int(f[2], 16)
    return pages


def to_bytes(seq):
    return bytes([seq]) if seq < 256 else bytes([seq >> 8, seq & 255])


def number(v):
    out = []
    while True:
        group = v & 31
        v >>= 5
        out.append(ALPHABET[group | (32 if v else 0)])
        if not v:
            return "".join(out)


def signed(v):
    return number(v * 2 if v >= 0 else -v * 2 - 1)


def check_python(cp, decode, leads):
    """Python's codec must agree wherever both define a character, but where Windows has a private-use
    character: Windows' end-user areas (cp936, cp949, cp950), which Python leaves undefined, the stand-ins of a
    few undefined bytes (cp932's A0, FD..FF), which Python reads and Windows refuses, and cp950's C6A1..C7FC."""
    codec = "cp%d" % cp
    sequences = list(range(256)) + [lead << 8 | t for lead in sorted(leads) for t in range(256)]
    differ = 0
    for seq in sequences:
        if seq < 256 and seq in leads:
            continue
        try:
            text = to_bytes(seq).decode(codec)
        except UnicodeDecodeError:
            text = None
        ours = decode.get(seq)
        if text is None or ours is None:
            if text is not None and not (len(text) == 1 and 0xE000 <= ord(text) <= 0xF8FF):
                sys.exit("code page %d: %s is %r in Python, undefined in Windows" % (cp, to_bytes(seq).hex(), text))
            differ += text is not None or ours is not None
            continue
        if text != chr(ours) and 0xE000 <= ours <= 0xF8FF:
            differ += 1  # cp950's C6A1..C7FC: Python reads the ETEN extension, Windows its private-use stand-ins
        elif text != chr(ours):
            sys.exit("code page %d: %s is U+%04X in Windows, %r in Python" % (cp, to_bytes(seq).hex(), ours, text))
    return differ


def decompositions(cp, decode, encode):
    """(character, base's byte, mark's byte) for every BMP character the table lacks whose canonical
    decomposition is exactly a character of the table followed by a combining mark of the table."""
    if cp not in DECOMPOSING:
        return []
    held = {chr(u): seq for u, seq in encode.items() if seq < 256 and decode.get(seq) == u}
    marks = [c for c in held if unicodedata.combining(c)]
    bases = [c for c in held if not unicodedata.combining(c)]
    by_form = {}
    for base in bases:
        for mark in marks:
            form = unicodedata.normalize("NFD", base + mark)
            if form in by_form:
                sys.exit("code page %d: %r and %r decompose alike" % (cp, by_form[form], base + mark))
            by_form[form] = (held[base], held[mark])
    found = []
    for u in range(1, 0x10000):
        if 0xD800 <= u <= 0xDFFF or u in encode:
            continue
        form = unicodedata.normalize("NFD", chr(u))
        if len(form) > 1 and form in by_form:
            found.append((u,) + by_form[form])
    return found


def page_source(cp, page):
    decode, leads, encode = page["decode"], page["leads"], page["encode"]
    by_char = defaultdict(list)
    for seq, u in decode.items():
        by_char[u].append(seq)
    for u, seq in encode.items():
        if decode.get(seq) != u and not (0xE000 <= u <= 0xF8FF and seq < 256 and seq not in decode):
            sys.exit("code page %d: U+%04X is written as %s, which reads as something else" % (cp, u, to_bytes(seq).hex()))
    for u, seqs in by_char.items():
        if u != 0 and encode.get(u) not in seqs:
            sys.exit("code page %d: U+%04X reads from %s but is not written so" % (cp, u, [to_bytes(s).hex() for s in seqs]))
    lead_ranges = []
    for lead in sorted(leads):
        if lead_ranges and lead_ranges[-1][1] == lead - 1:
            lead_ranges[-1][1] = lead
        else:
            lead_ranges.append([lead, lead])

    runs = []
    seqs = sorted(decode)
    start = 0
    for i in range(1, len(seqs) + 1):
        if i == len(seqs) or seqs[i] != seqs[i - 1] + 1 or decode[seqs[i]] != decode[seqs[i - 1]] + 1:
            runs.append((seqs[start], decode[seqs[start]], i - start))
            start = i
    text = []
    next_seq, next_char = 0, 0
    for seq, u, length in runs:
        text.append(number(seq - next_seq) + signed(u - next_char) + number(length - 1))
        next_seq, next_char = seq + length, u + length
    choices = []
    last = 0
    for u in sorted(by_char):
        seqs = by_char[u]
        if len(seqs) > 1 and encode[u] != min(seqs):
            choices.append(number(u - last) + number(encode[u]))
            last = u
    def literal(data):
        chunks = [data[i:i + 112] for i in range(0, len(data), 112)] or [""]
        return "\n".join('    "%s"' % c for c in chunks)

    source = (
        "// %s: %d characters in %d runs; %d duplicates written as Windows writes them.\n"
        "constexpr char k%dRuns[] =\n%s;\n"
        "constexpr char k%dChoices[] = \"%s\";\n"
        "constexpr char k%dLeads[] = \"%s\";\n"
        % (NAMES[cp], len(decode), len(runs), len(choices), cp, literal("".join(text)), cp, "".join(choices), cp,
           "".join(number(a) + number(b) for a, b in lead_ranges))
    )
    decomposed = decompositions(cp, decode, encode)
    if not decomposed:
        return source + "constexpr char k%dDecompositions[] = \"\";\n" % cp
    steps = []
    last = 0
    for u, base, mark in decomposed:
        steps.append(number(u - last) + number(base) + number(mark))
        last = u
    return source + (
        "// %d characters it lacks written as a base letter and a combining mark (Unicode %s's decompositions).\n"
        "constexpr char k%dDecompositions[] =\n%s;\n" % (len(decomposed), unicodedata.unidata_version, cp,
                                                            literal("".join(steps))))


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    pages = read_dump(sys.argv[1])
    missing = set(NAMES) - set(pages)
    if missing:
        sys.exit("the dump lacks code pages %s" % sorted(missing))
    out = [
        "// Generated by tools/codepages/make_tables.py from Windows' own conversions (tools/codepages/",
        "// DumpCodePages.cpp under wine); do not edit. CodePageTables.cpp reads it.",
        '#include "menudef/CodePageData.h"',
        "",
        "namespace quillora::menudef::tables {",
        "",
        "namespace {",
        "",
    ]
    numbers = sorted(n for n in NAMES if n != 1252)
    for cp in numbers:
        differ = check_python(cp, pages[cp]["decode"], pages[cp]["leads"])
        print("code page %d: agrees with Python's codec; %d sequences defined by one alone or private-use in Windows" % (cp, differ))
        out.append(page_source(cp, pages[cp]))
    out += ["} // namespace", "", "const PackedTable kPackedTables[] = {"]
    for cp in numbers:
        out.append("    {%d, k%dLeads, k%dRuns, k%dChoices, k%dDecompositions}," % (cp, cp, cp, cp, cp))
    out += ["};", "const std::size_t kPackedTableCount = sizeof kPackedTables / sizeof kPackedTables[0];", "",
            "} // namespace quillora::menudef::tables", ""]
    # Windows-1252 is built into the model itself (Cp1252.cpp); the dump still holds it, for the check.
    check_python(1252, pages[1252]["decode"], pages[1252]["leads"])
    with open(sys.argv[2], "w") as f:
        f.write("\n".join(out))


main()
