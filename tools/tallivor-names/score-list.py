#!/usr/bin/env python3
"""Share of entries of a name list that the names tool gets entirely right.

usage: score-list.py TOOL LIST.tsv [--failures]

LIST.tsv holds one entry a line: cell text, gender letter, first names, last name, titles, salutation words,
suffixes, separated by tabs; lines starting with # are comments. In the cell text \\t, \\n, \\u00a0 and
\\u202f stand for a tab, a line feed and the two no-break spaces. Each cell is handed to the tool as an
argument, so that tabs and line breaks reach the analysis unchanged.
"""
import subprocess
import sys

ESCAPES = {"\\t": "\t", "\\n": "\n", "\\u00a0": "\u00a0", "\\u202f": "\u202f"}
FIELDS = ["gender", "first", "last", "title", "salutation", "suffix"]


def unescape(text):
    for escaped, plain in ESCAPES.items():
        text = text.replace(escaped, plain)
    return text


def read_list(path):
    entries = []
    with open(path, encoding="utf-8") as lines:
        for number, line in enumerate(lines, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            fields = line.split("\t")
            if len(fields) != 7:
                sys.exit(f"{path}:{number}: {len(fields)} fields instead of 7")
            entries.append((unescape(fields[0]), fields[1:]))
    return entries


def run_tool(tool, cells):
    """One output line per cell; a cell with a line break runs alone, so a broken line cannot shift the rest."""
    plain = [cell for cell in cells if "\n" not in cell]
    result = subprocess.run([tool, "--"] + plain, capture_output=True, check=True)
    plain_rows = iter(result.stdout.decode("utf-8").split("\n"))
    rows = []
    for cell in cells:
        if "\n" in cell:
            alone = subprocess.run([tool, "--", cell], capture_output=True, check=True)
            rows.append(alone.stdout.decode("utf-8").rstrip("\n").replace("\n", " "))
        else:
            rows.append(next(plain_rows))
    return rows


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    tool, path = sys.argv[1], sys.argv[2]
    entries = read_list(path)
    # The tool prints gender, address phrase, then the five parts; fields after them are not compared.
    rows = run_tool(tool, [cell for cell, _ in entries])
    right = 0
    for (cell, expected), row in zip(entries, rows):
        fields = row.split("\t")
        got = [fields[0]] + fields[2:7]
        if got == expected:
            right += 1
        elif "--failures" in sys.argv:
            wrong = [f"{name}: {g!r} (want {e!r})" for name, g, e in zip(FIELDS, got, expected) if g != e]
            print(f"{cell!r}: " + "; ".join(wrong))
    print(f"{right} of {len(entries)} entries entirely right: {100.0 * right / len(entries):.1f} %")


if __name__ == "__main__":
    main()
