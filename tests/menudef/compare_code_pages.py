#!/usr/bin/env python3
"""Holds the code-page model against Python's codecs for every byte, pair and character of every ANSI code page.

    compare_code_pages.py CODE_PAGE_DUMP

CODE_PAGE_DUMP is the test program that writes what the model reads and writes (CodePageDump.cpp). The model's
tables come from Windows' own conversions, and where Python and Windows differ Windows is right: each known
difference is a rule below, and any other difference fails the test.
"""
import subprocess
import sys
import tempfile
import unicodedata

CODE_PAGES = [874, 932, 936, 949, 950, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258]


def read_dump(path):
    pages, page = {}, None
    for line in open(path):
        f = line.split()
        if f[0] == "cp":
            page = pages.setdefault(int(f[1]), {"read": {}, "leads": set(), "write": {}})
        elif f[0] in ("b", "p"):
            page["read"][int(f[1], 16)] = int(f[2], 16)
        elif f[0] == "l":
            page["leads"].add(int(f[1], 16))
        elif f[0] == "e":
            page["write"][int(f[1], 16)] = bytes.fromhex(f[2])
    return pages


def to_bytes(seq):
    return bytes([seq]) if seq < 0x100 else bytes([seq >> 8, seq & 0xFF])


def to_seq(data):
    return data[0] if len(data) == 1 else data[0] << 8 | data[1]


def private_use(c):
    return c is not None and 0xE000 <= c <= 0xF8FF


def python_reads(cp, data):
    try:
        text = data.decode("cp%d" % cp)
    except UnicodeDecodeError:
        return None
    return ord(text) if len(text) == 1 else None


def python_writes(cp, c):
    try:
        return chr(c).encode("cp%d" % cp)
    except UnicodeEncodeError:
        return None


def known_reading_difference(cp, seq, python, ours):
    """Whether a sequence may read as `ours` in Windows where Python reads `python` (None: refused)."""
    # The bytes 0x80..0x9F a code page leaves out: Windows reads each as the C1 control of its own number.
    if 0x80 <= seq <= 0x9F and python is None and ours == seq:
        return True
    # Windows-936 has the euro sign at 0x80.
    if cp == 936 and seq == 0x80 and python is None and ours == 0x20AC:
        return True
    # Windows-1255 has the Hebrew point holam haser for vav at 0xCA, which Python's table lacks.
    if cp == 1255 and seq == 0xCA and python is None and ours == 0x05BA:
        return True
    # The end-user-defined areas of 936, 949 and 950: private-use characters in Windows, nothing in Python.
    if cp in (936, 949, 950) and seq > 0xFF and python is None and private_use(ours):
        return True
    # 950's C6A1..C8FE: Python reads the ETEN extension there, Windows private-use characters.
    if cp == 950 and 0xC6A1 <= seq <= 0xC8FE and private_use(ours):
        return True
    # 932's A0 and FD..FF: Python reads private-use stand-ins, Windows refuses the bytes.
    if cp == 932 and seq in (0xA0, 0xFD, 0xFE, 0xFF) and private_use(python) and ours is None:
        return True
    return False


def decomposed_writing(cp):
    """What Windows-1258 writes for the precomposed characters it lacks: the bytes of a base letter and a
    combining mark (as Python's codec has them) whose canonical decomposition is the character's."""
    if cp != 1258:
        return {}
    held = {}
    for b in range(0x100):
        text = python_reads(cp, bytes([b]))
        if text is not None:
            held[chr(text)] = bytes([b])
    by_form = {}
    for base, base_bytes in held.items():
        for mark, mark_bytes in held.items():
            if not unicodedata.combining(base) and unicodedata.combining(mark):
                by_form[unicodedata.normalize("NFD", base + mark)] = base_bytes + mark_bytes
    writing = {}
    for c in range(1, 0x10000):
        if 0xD800 <= c <= 0xDFFF or python_writes(cp, c) is not None:
            continue
        form = unicodedata.normalize("NFD", chr(c))
        if len(form) > 1 and form in by_form:
            writing[c] = by_form[form]
    return writing


def compare(cp, page):
    read, leads, write = page["read"], page["leads"], page["write"]
    faults = []
    decomposed = decomposed_writing(cp)
    sequences = [b for b in range(0x100) if b not in leads] + [l << 8 | t for l in sorted(leads) for t in range(0x100)]
    for seq in sequences:
        python, ours = python_reads(cp, to_bytes(seq)), read.get(seq)
        if python != ours and not known_reading_difference(cp, seq, python, ours):
            faults.append("%s reads as %s, in Python as %s" % (to_bytes(seq).hex(), name(ours), name(python)))
    for c in range(1, 0x10000):
        if 0xD800 <= c <= 0xDFFF:
            continue
        python, ours = python_writes(cp, c), write.get(c)
        if c in decomposed or (ours is not None and len(ours) > 1 and not leads):
            if ours != decomposed.get(c):
                faults.append("U+%04X is written as %s, decomposed as %s" % (
                    c, ours.hex() if ours else "nothing", decomposed[c].hex() if c in decomposed else "nothing"))
            continue
        if python == ours:
            continue
        if ours is not None and read.get(to_seq(ours)) != c:
            fault = "is written as %s, which reads as %s" % (ours.hex(), name(read.get(to_seq(ours))))
        elif python is None:
            # Only a character Windows reads differently from Python may be written where Python writes nothing.
            ok = known_reading_difference(cp, to_seq(ours), python_reads(cp, ours), c)
            fault = None if ok else "is written as %s, in Python not at all" % ours.hex()
        elif ours is None:
            # Python writes a look-alike (a best fit) that Windows, asked for none, refuses; or bytes that Windows
            # reads otherwise.
            one_way = python_reads(cp, python) != c
            ok = one_way or known_reading_difference(cp, to_seq(python), c, read.get(to_seq(python)))
            fault = None if ok else "is not written, in Python as %s" % python.hex()
        else:
            # A character two sequences read as (932's NEC and IBM rows, 950's box drawing) is written as Windows
            # writes it.
            ok = python_reads(cp, ours) == c
            fault = None if ok else "is written as %s, in Python as %s" % (ours.hex(), python.hex())
        if fault:
            faults.append("U+%04X %s" % (c, fault))
    return len(sequences), faults


def name(c):
    return "nothing" if c is None else "U+%04X" % c


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    with tempfile.TemporaryDirectory() as folder:
        dump = folder + "/code-pages.txt"
        subprocess.run([sys.argv[1], dump], check=True)
        pages = read_dump(dump)
    if sorted(pages) != sorted(CODE_PAGES):
        sys.exit("the model has code pages %s, not %s" % (sorted(pages), sorted(CODE_PAGES)))
    failed = False
    for cp in CODE_PAGES:
        count, faults = compare(cp, pages[cp])
        print("code page %d: %d sequences and every character compared, %d faults" % (cp, count, len(faults)))
        for fault in faults[:20]:
            print("  " + fault)
        failed = failed or bool(faults)
    sys.exit(1 if failed else 0)


main()
