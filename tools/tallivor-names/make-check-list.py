#!/usr/bin/env python3
"""Writes a varied list of name cells, one a line, for comparing the names tool's output before and after a
change that must not change it: every string of the names tests, the cells of the address lists, and
deterministic shuffles of their words with the separators, quotes and odd characters cells hold.
usage: make-check-list.py REPOSITORY OUTPUT"""

import glob
import os
import random
import re
import sys


def unescape(match):
    escape = match.group(1)
    if escape[0] in "uU":
        return chr(int(escape[1:], 16))
    return {"t": "\t", "n": "\n", "r": "\r", "0": "\0"}.get(escape, escape)


def test_strings(repository):
    strings = []
    for path in sorted(glob.glob(os.path.join(repository, "tests/names/*.cpp"))):
        text = open(path, encoding="utf-8").read()
        for literal in re.findall(r'u8?"((?:[^"\\\n]|\\.)*)"', text):
            strings.append(re.sub(r"\\(u[0-9a-fA-F]{4}|U[0-9a-fA-F]{8}|.)", unescape, literal))
    return strings


def list_cells(repository):
    cells = []
    for path in sorted(glob.glob(os.path.join(repository, "tests/data/names/*.tsv"))):
        for line in open(path, encoding="utf-8"):
            if line.startswith("#") or not line.strip():
                continue
            cell = line.rstrip("\n").split("\t")[0]
            cells.append(cell.replace("\\t", "\t").replace("\\n", " ").replace("\\u00a0", "\u00a0")
                         .replace("\\u202f", "\u202f"))
    return cells


def shuffles(cells, count):
    draw = random.Random(16)
    words = [w for cell in cells for w in cell.split()]
    odd = [",", ";", "&", "+", "und", "(FH)", "\"Kiki\"", "(Bob)", "c/o", "geb.", "z. Hd.", "GmbH", "e. V.",
           "Dr.Ines", "Prof.Dr.", "J", "J.", "\u00a0", "ß", "İ", "ǅ", "\U0001F600", "O'Neil", "-", "..", "Ⅻ",
           "von", "und", "zu", "Familie", "Eheleute", "Frau", "Herrn", "a@b.de", "\u2028", "\u0085", "_x_"]
    result = []
    for _ in range(count):
        n = draw.choice([1, 2, 3, 3, 4, 5, 6, 8, 12, 20])
        picked = [draw.choice(odd) if draw.random() < 0.25 else draw.choice(words) for _ in range(n)]
        line = " ".join(picked)
        if draw.random() < 0.1:
            line = line.upper()
        if draw.random() < 0.1:
            line = line.lower()
        result.append(line)
    # Long cells: many words repeat, and a cell may be huge.
    for n in (17, 40, 300):
        result.append(" ".join(draw.choice(words) for _ in range(n)))
    return result


def main():
    repository, output = sys.argv[1], sys.argv[2]
    cells = test_strings(repository) + list_cells(repository)
    cells += shuffles(cells, 60000)
    with open(output, "wb") as out:
        for cell in cells:
            out.write(cell.replace("\n", " ").replace("\r", " ").encode("utf-8", "surrogatepass") + b"\n")
        # Bytes a list may hold: Latin-1, an encoded surrogate, NUL, CR LF, a last line without its LF.
        out.write(b"M\xfcller Hans\nAnna \xed\xa0\x80Vogt\nAnna\x00Vogt\nDr. Anna Vogt\r\n\r\nFrau Vogt")


main()
