#!/usr/bin/python3
"""Writes demo.xlsx beside this script: a small office list of names in column A under a header row,
with empty, headed columns B to I that a run of demo.tlvcfg fills."""

from pathlib import Path

from openpyxl import Workbook
from openpyxl.styles import Font

HEADERS = ["Name", "Geschlecht", "Anrede", "Vorname", "Nachname", "Titel", "Anredewort", "Namenszusatz",
           "Briefanrede komplett"]

NAMES = [
    "Herr Dr. Hans Müller",
    "Frau Anna-Lena Schmidt",
    "Müller, Jürgen",
    "Prof. Dr. Maria von der Heide",
    "John Smith Jr.",
    "Familie Meier",
    "Hans und Maria Weber",
    "Dipl.-Ing. Klaus Becker",
    "Frau Sabine Schulz-Wagner",
    "Mr. Michael O'Neil",
    "Mrs. Emily Johnson",
    "Ludwig van Beethoven",
    "",
    "Signora Giulia Rossi",
    "Señor José García",
    "Dr. med. Petra Hoffmann",
    "Katharina Zimmermann",
    "Jean-Pierre Dubois",
    "Monsieur François Lefèvre",
    "Kim Lee",
    "Anna Maria Wolf",
    "Ingrid Bergström",
    "Ahmet Yılmaz",
    "Karl-Heinz Schneider III",
    "Herr Thomas Fischer",
    "Sophie Gräfin von Lindau",
    "Brandt & Roth GmbH",
]


def main() -> None:
    workbook = Workbook()
    sheet = workbook.active
    sheet.title = "Adressen"
    sheet.append(HEADERS)
    for cell in sheet[1]:
        cell.font = Font(bold=True)
    for name in NAMES:
        sheet.append([name or None])
    sheet.column_dimensions["A"].width = 34
    for column in "BCDEFGH":
        sheet.column_dimensions[column].width = 18
    sheet.column_dimensions["I"].width = 48
    workbook.save(Path(__file__).with_name("demo.xlsx"))


if __name__ == "__main__":
    main()
