#!/usr/bin/python3
"""Writes the two demo workbooks beside this script. demo.xlsx: a small office list of full names in column A
under a header row, with empty, headed columns B to I that a run of demo.tlvcfg fills. demo-spalten.xlsx: a
member list as databases export it, salutation, titles, first names and last name in columns A to D, with
empty, headed columns E to H that a run of demo-spalten.tlvcfg fills."""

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

COLUMN_HEADERS = ["Anrede", "Titel", "Vorname", "Nachname", "Geschlecht", "Briefanrede", "Empfängerzeile",
                  "Briefanrede komplett"]

# Salutation, titles, first names, last name: each cell as such lists hold it.
MEMBERS = [
    ("Herr", "Dr.", "Hans", "Müller"),
    ("Frau", "Prof. Dr.", "Anna", "Schmidt"),
    ("", "", "Andrea", "Rossi"),
    ("Herr", "Dipl.-Ing.", "Klaus", "Becker"),
    ("Familie", "", "", "Weber"),
    ("Herr und Frau", "", "Hans und Maria", "Brandt"),
    ("Mrs.", "", "Emily", "Johnson"),
    ("", "", "Kim", "Lee"),
    ("Herr", "", "Karl Heinz", "Schulze Frank"),
    ("Frau", "", "Anna-Lena", "von der Heide"),
    ("Firma", "", "", "Roth & Partner GmbH"),
    ("", "", "Ingrid", "Bergström"),
    ("", "", "", ""),
    ("Mr.", "", "John", "Smith Jr."),
    ("", "B.A.", "Lukas", "Meier"),
    ("Frau", "", "Sophie", "Gräfin von Lindau"),
]


def write_full_names() -> None:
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


def write_separate_columns() -> None:
    workbook = Workbook()
    sheet = workbook.active
    sheet.title = "Mitglieder"
    sheet.append(COLUMN_HEADERS)
    for cell in sheet[1]:
        cell.font = Font(bold=True)
    for member in MEMBERS:
        sheet.append([part or None for part in member])
    for column, width in zip("ABCDEFGH", (14, 12, 16, 22, 12, 20, 40, 44)):
        sheet.column_dimensions[column].width = width
    workbook.save(Path(__file__).with_name("demo-spalten.xlsx"))


def main() -> None:
    write_full_names()
    write_separate_columns()


if __name__ == "__main__":
    main()
