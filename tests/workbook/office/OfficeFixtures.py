#!/usr/bin/python3
"""Writes the workbooks of the office engine tests into the folder given as the only argument.

shown.xlsx  - cells whose displayed text only a real spreadsheet computes (formats, formulas without cached values)
long.xlsx   - 2,500 names in column B with a number and a date in between, more rows than one read block
names.ods   - an OpenDocument spreadsheet, written by hand (mimetype first and stored, as the format asks)
"""
import datetime
import os
import sys
import zipfile

import openpyxl

folder = sys.argv[1]

book = openpyxl.Workbook()
# The first sheet is not the active one: reading must not look at it.
other = book.active
other.title = "Andere"
other["A1"] = "nicht lesen"
other["A40"] = "nicht lesen"
sheet = book.create_sheet("Namen")
sheet["A1"] = "Herr Dr. Hans Müller"
sheet["A2"] = datetime.date(2023, 12, 24)
sheet["A2"].number_format = "DD.MM.YYYY"
sheet["A3"] = '=A1&" und "&A6'
sheet["A4"] = 0.5
sheet["A4"].number_format = "0%"
sheet["A6"] = "Frau Anna O'Neil"
sheet["A7"] = "Meier"
sheet["A7"].number_format = '"Name: "@'
sheet["A8"] = 1234.5
sheet["A8"].number_format = "#,##0.00"
sheet["A9"] = "=1/0"
sheet["A10"] = "  Zeile mit Leerzeichen  "
sheet["C12"] = "letzte Zeile"
book.active = 1
other.sheet_view.tabSelected = False
book.save(os.path.join(folder, "shown.xlsx"))

book = openpyxl.Workbook()
sheet = book.active
for row in range(1, 2501):
    sheet.cell(row=row, column=2, value=f"Vorname{row} Nachname{row}")
sheet["B1500"] = 42
sheet["B2001"] = datetime.date(2024, 1, 2)
sheet["B2001"].number_format = "DD.MM.YYYY"
sheet["B2002"] = None
book.save(os.path.join(folder, "long.xlsx"))

content = """<?xml version="1.0" encoding="UTF-8"?>
<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" office:version="1.2">
<office:body><office:spreadsheet><table:table table:name="Tabelle1">
<table:table-column/>
<table:table-row><table:table-cell office:value-type="string"><text:p>Frau Erika Mustermann</text:p></table:table-cell></table:table-row>
<table:table-row><table:table-cell office:value-type="string"><text:p>Jean-Luc Picard</text:p></table:table-cell></table:table-row>
</table:table></office:spreadsheet></office:body></office:document-content>
"""
manifest = """<?xml version="1.0" encoding="UTF-8"?>
<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" manifest:version="1.2">
 <manifest:file-entry manifest:full-path="/" manifest:media-type="application/vnd.oasis.opendocument.spreadsheet"/>
 <manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>
</manifest:manifest>
"""
with zipfile.ZipFile(os.path.join(folder, "names.ods"), "w") as ods:
    ods.writestr(zipfile.ZipInfo("mimetype"), "application/vnd.oasis.opendocument.spreadsheet",
                 compress_type=zipfile.ZIP_STORED)
    ods.writestr("META-INF/manifest.xml", manifest, compress_type=zipfile.ZIP_DEFLATED)
    ods.writestr("content.xml", content, compress_type=zipfile.ZIP_DEFLATED)
