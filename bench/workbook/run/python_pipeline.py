"""The pipeline a user would script instead of a batch run: openpyxl reads the names in column A from row 2,
nameparser (with the first-name dictionary of the simple parser) splits them, and seven result columns (C to I) are written and the workbook saved.
Usage: python_pipeline.py WORKBOOK FOLDER_OF_nameparser_reference.py"""

import sys

sys.path.insert(0, sys.argv[2])
import openpyxl  # noqa: E402
from nameparser_reference import parse_name  # noqa: E402


def main():
    path = sys.argv[1]
    workbook = openpyxl.load_workbook(path)
    sheet = workbook.active
    for row in range(2, sheet.max_row + 1):
        value = sheet.cell(row=row, column=1).value
        if value is None:
            continue
        for offset, field in enumerate(parse_name(str(value))):
            sheet.cell(row=row, column=3 + offset, value=field)
    workbook.save(path)


if __name__ == "__main__":
    main()
