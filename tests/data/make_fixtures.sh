#!/usr/bin/env bash
# Generates the small workbooks of the engine tests with real producers: LibreOffice (from CSV and by
# re-saving), openpyxl, xlsxwriter and python's csv module. Run once; the resulting files are committed.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
profile="file://$work/profile"

# 1. LibreOffice from CSV: a list of names with a header, a number and a date column.
cat > "$work/lo_names.csv" <<'CSV'
Name,Zahl,Datum
Herr Dr. Hans Müller,42,2024-03-15
Frau Erika Mustermann,1234.5,2023-12-31
"O'Neil, Mary",0.25,
,7,
John Smith Jr.,-3,2000-01-01
CSV
soffice -env:UserInstallation="$profile" --headless --infilter="CSV:44,34,76,1" \
    --convert-to xlsx --outdir "$work" "$work/lo_names.csv" >/dev/null 2>&1
cp "$work/lo_names.xlsx" "$here/lo_names.xlsx"

# 2. openpyxl: two sheets with the second one active, number formats, dates, booleans, formulas,
#    a merged range, styled cells, a comment and a defined name.
/usr/bin/python3 - "$here/opx_formats.xlsx" <<'PY'
import sys, datetime
from openpyxl import Workbook
from openpyxl.comments import Comment
from openpyxl.styles import Font, PatternFill, Border, Side, Alignment
from openpyxl.workbook.defined_name import DefinedName

wb = Workbook()
first = wb.active
first.title = "Erste"
first["A1"] = "nur auf Blatt eins"
first["B2"] = 3.5
second = wb.create_sheet("Namen")
rows = [
    ("Herr Hans Müller", 1234.5, "#,##0.00"),
    ("Frau Dr. Anna Schmidt", 0.125, "0.00%"),
    ("Maria Rossi", datetime.datetime(2024, 3, 15), "dd.mm.yyyy"),
    ("Max Mustermann", 45000.75, "dd.mm.yyyy hh:mm"),
    ("Peter Meier", 7, '"Nr. "000'),
    ("Anna Lehmann", True, "General"),
    ("Jean Dupont", 123456789012, "General"),
    ("007", 42, "@"),
]
for index, (name, value, code) in enumerate(rows, start=1):
    second.cell(row=index, column=1, value=name)
    cell = second.cell(row=index, column=2, value=value)
    cell.number_format = code
second["C1"] = "=B1*2"
second["C2"] = "=SUM(B1:B2)"
second["D1"] = "verbunden"
second.merge_cells("D1:E2")
styled = second["F3"]
styled.value = "alt"
styled.font = Font(bold=True, color="FF0000")
styled.fill = PatternFill("solid", fgColor="FFFF00")
styled.border = Border(left=Side(style="thin"), bottom=Side(style="double"))
styled.alignment = Alignment(horizontal="center")
second["A1"].comment = Comment("Kommentar", "Tallivor")
wb.defined_names.append(DefinedName("Liste", attr_text="Namen!$A$1:$A$8"))
wb.active = 1
wb.save(sys.argv[1])
PY

# 3. LibreOffice re-saving the openpyxl workbook: formulas with cached results, LibreOffice's own styles.
mkdir -p "$work/resaved"
soffice -env:UserInstallation="$profile" --headless --convert-to xlsx:"Calc MS Excel 2007 XML" \
    --outdir "$work/resaved" "$here/opx_formats.xlsx" >/dev/null 2>&1
cp "$work/resaved/opx_formats.xlsx" "$here/lo_formulas.xlsx"
# 4. LibreOffice .ods from the openpyxl workbook: two sheets with the second one active, formats, a merged
#    range, a comment; LibreOffice's own repeated rows and cells.
mkdir -p "$work/ods"
soffice -env:UserInstallation="$profile" --headless --convert-to ods --outdir "$work/ods" \
    "$here/opx_formats.xlsx" >/dev/null 2>&1
# A headless conversion writes no view settings; an interactive save would name the active table there.
/usr/bin/python3 - "$work/ods/opx_formats.ods" "$here/lo_formats.ods" <<'PY'
import sys, zipfile
source, target = sys.argv[1:3]
views = ('<config:config-item-map-indexed config:name="Views"><config:config-item-map-entry>'
         '<config:config-item config:name="ViewId" config:type="string">view1</config:config-item>'
         '<config:config-item config:name="ActiveTable" config:type="string">Namen</config:config-item>'
         '</config:config-item-map-entry></config:config-item-map-indexed>')
marker = '<config:config-item-set config:name="ooo:view-settings">'
with zipfile.ZipFile(source) as old, zipfile.ZipFile(target, "w") as new:
    for item in old.infolist():
        data = old.read(item.filename)
        if item.filename == "settings.xml":
            data = data.decode("utf-8").replace(marker, marker + views, 1).encode("utf-8")
        new.writestr(item, data, compress_type=item.compress_type)
PY

# 5. python's csv module: the dialects lists arrive in. A German export (Windows-1252, semicolons, minimal
#    quoting, CRLF), a quote-everything UTF-8 export with byte order mark and LF, a tab-separated UTF-16 one.
/usr/bin/python3 - "$here" <<'PY'
import csv, sys, os
here = sys.argv[1]
rows = [
    ["Name", "Kundennummer", "Ort"],
    ["Herr Jörg Weiß", "007", "Köln"],
    ["Müller, Hans", "0042", "Düsseldorf; Nord"],
    ['Anna "Anni" Schmidt', "1234,50", "Zeile eins\nZeile zwei"],
    ["Frau Dr. Erika Mustermann", "", "€-Stadt"],
]
def write(name, encoding, **dialect):
    with open(os.path.join(here, name), "w", encoding=encoding, newline="") as out:
        csv.writer(out, **dialect).writerows(rows)
write("py_cp1252_semicolon.csv", "cp1252", delimiter=";", lineterminator="\r\n")
write("py_utf8bom_quoteall.csv", "utf-8-sig", delimiter=",", lineterminator="\n", quoting=csv.QUOTE_ALL)
write("py_utf16_tab.csv", "utf-16", delimiter="\t", lineterminator="\r\n")
PY

# 6. xlsxwriter: columns formatted as a whole (<col style>), one row formatted as a whole, names in column A.
/usr/bin/python3 - "$here/xw_column_styles.xlsx" <<'PY'
import sys
import xlsxwriter
book = xlsxwriter.Workbook(sys.argv[1])
sheet = book.add_worksheet("Namen")
yellow = book.add_format({"bg_color": "#FFFF00", "bold": True})
blue = book.add_format({"bg_color": "#CCE5FF", "italic": True})
sheet.set_column("C:D", 20, yellow)
sheet.set_row(3, None, blue)
for row, name in enumerate(["Name", "Herr Hans Müller", "Frau Anna Schmidt", "Peter Meier"]):
    sheet.write_string(row, 0, name)
book.close()
PY

# 7. openpyxl: what cells show to a German user: dates with "/" as separator, ISO date cells, the built-in
#    date formats 14 to 17, fractions; and names written over two lines or after blanks.
/usr/bin/python3 - "$here/opx_display.xlsx" <<'PY'
import sys, datetime
from openpyxl import Workbook
from openpyxl.styles import Alignment
book = Workbook(iso_dates=True)
sheet = book.active
sheet.title = "Anzeige"
cells = [
    (datetime.datetime(2024, 3, 1), "DD/MM/YYYY"),
    (datetime.datetime(2024, 7, 1), 'dddd", "d/\\ mmmm\\ yyyy'),
    (datetime.datetime(2024, 3, 1), "d-mmm-yy"),
    (datetime.datetime(2024, 3, 1), "d-mmm"),
    (datetime.datetime(2024, 3, 1), "mmm-yy"),
    (datetime.datetime(2024, 3, 1, 13, 5), "dd/mm/yyyy hh:mm"),
    (1.5, "# ?/?"),
    (0.3333333, "# ??/??"),
    (2, "# ?/?"),
]
for row, (value, code) in enumerate(cells, start=1):
    cell = sheet.cell(row=row, column=1, value=value)
    cell.number_format = code
    sheet.cell(row=row, column=2, value=code)
names = sheet.cell(row=1, column=3, value="Herr Dr.\nHans Müller")
names.alignment = Alignment(wrap_text=True)
sheet.cell(row=2, column=3, value="  Frau Anna Schmidt")
sheet.cell(row=3, column=3, value="Herr Dr.\r\nPeter  Meier")
book.save(sys.argv[1])
PY

# 8. LibreOffice in a German locale, from CSV: dates as LibreOffice stores German dates.
mkdir -p "$work/profile-de/user"
cat > "$work/profile-de/user/registrymodifications.xcu" <<'XCU'
<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Setup/L10N"><prop oor:name="ooSetupSystemLocale" oor:op="fuse"><value>de-DE</value></prop></item>
<item oor:path="/org.openoffice.Setup/L10N"><prop oor:name="ooLocale" oor:op="fuse"><value>de-DE</value></prop></item>
</oor:items>
XCU
cat > "$work/lo_dates.csv" <<'CSV'
Name;Geburtstag
Hans Müller;01.03.2024
Anna Schmidt;24.12.1990
CSV
soffice -env:UserInstallation="file://$work/profile-de" --headless --infilter="CSV:59,34,76,1,,1031" \
    --convert-to xlsx --outdir "$work" "$work/lo_dates.csv" >/dev/null 2>&1
cp "$work/lo_dates.xlsx" "$here/lo_dates.xlsx"

# 9. openpyxl: names computed by formulas that were never calculated (no stored result).
/usr/bin/python3 - "$here/opx_uncomputed.xlsx" <<'PY'
import sys
from openpyxl import Workbook
book = Workbook()
sheet = book.active
sheet["A1"] = "Hans Müller"
sheet["A2"] = '="Herr "&"Peter Meier"'
sheet["A3"] = '=CONCATENATE("Frau ","Anna Schmidt")'
sheet["A4"] = "Maria Rossi"
book.save(sys.argv[1])
PY

# 10. xlsxwriter: a protected sheet whose column C is unlocked; and the same workbook with a password to modify
#    (the writers cannot set one, so it is added to the workbook part as the spreadsheet application stores it).
/usr/bin/python3 - "$here/xw_protected.xlsx" "$here/xw_modify_password.xlsx" <<'PY'
import sys, zipfile
import xlsxwriter
book = xlsxwriter.Workbook(sys.argv[1])
sheet = book.add_worksheet("Geschützt")
unlocked = book.add_format({"locked": False})
sheet.set_column("C:C", 12, unlocked)
sheet.write_string(0, 0, "Herr Hans Müller")
sheet.write_string(1, 0, "Frau Anna Schmidt")
sheet.write_string(0, 2, "", unlocked)
sheet.protect()
book.close()
with zipfile.ZipFile(sys.argv[1]) as source, zipfile.ZipFile(sys.argv[2], "w", zipfile.ZIP_DEFLATED) as target:
    for item in source.infolist():
        data = source.read(item.filename)
        if item.filename == "xl/workbook.xml":
            text = data.decode("utf-8")
            at = text.index("<workbookPr")
            text = text[:at] + '<fileSharing userName="Tallivor" reservationPassword="CBEB"/>' + text[at:]
            data = text.encode("utf-8")
        target.writestr(item, data)
PY

# 11. xlsxwriter: a protected sheet with every cell locked, as the writers leave it when no format unlocks cells;
#     and LibreOffice's .ods of both protected workbooks (a protected table of default-style cells, and one whose
#     column C has a style with cell protection off).
/usr/bin/python3 - "$here/xw_all_locked.xlsx" <<'PY'
import sys
import xlsxwriter
book = xlsxwriter.Workbook(sys.argv[1])
sheet = book.add_worksheet("Liste")
for row, name in enumerate(["Herr Hans Müller", "Frau Anna Schmidt", "Maria Rossi"]):
    sheet.write_string(row, 0, name)
sheet.protect()
book.close()
PY
mkdir -p "$work/protected"
for name in xw_all_locked xw_protected; do
    soffice -env:UserInstallation="$profile" --headless --convert-to ods --outdir "$work/protected" \
        "$here/$name.xlsx" >/dev/null 2>&1
done
cp "$work/protected/xw_all_locked.ods" "$here/lo_all_locked.ods"
cp "$work/protected/xw_protected.ods" "$here/lo_protected.ods"

# 12. A workbook as writers that leave out cell references store it: openpyxl's file with every "r" of rows and
#     cells removed (a cell takes the next column of its row, a row the next row) and a byte order mark before
#     each XML part.
/usr/bin/python3 - "$here/opx_no_references.xlsx" <<'PY'
import io, re, sys, zipfile
from openpyxl import Workbook
book = Workbook()
sheet = book.active
sheet.title = "Namen"
sheet.append(["Name", "Geschlecht"])
sheet.append(["Herr Hans Müller"])
sheet.append(["Frau Anna Schmidt", "alt"])
sheet.append(["Maria Rossi"])
buffer = io.BytesIO()
book.save(buffer)
with zipfile.ZipFile(buffer) as source, zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as target:
    for item in source.infolist():
        data = source.read(item.filename)
        if item.filename.endswith((".xml", ".rels")):
            if item.filename.startswith("xl/worksheets/"):
                text = data.decode("utf-8")
                text = re.sub(r'(<(?:row|c)\b[^>]*?) r="[^"]*"', r"\1", text)
                text = re.sub(r'<dimension ref="[^"]*"/>', "", text)
                data = text.encode("utf-8")
            data = b"\xef\xbb\xbf" + data
        target.writestr(item, data)
PY

# 13. A workbook of three sheets whose second one is active, from xlsxwriter, and the same as LibreOffice's .ods
#     (the active table named in its view settings, as an interactive save does); for choosing the sheet read.
/usr/bin/python3 - "$here/xw_sheets.xlsx" <<'PY'
import sys
import xlsxwriter
book = xlsxwriter.Workbook(sys.argv[1])
members = book.add_worksheet("Mitglieder")
overview = book.add_worksheet("Übersicht")
customers = book.add_worksheet("Kunden 2024")
for row, (name, town) in enumerate([("Name", "Ort"), ("Herr Hans Müller", "Köln"), ("Frau Anna Schmidt", "Bonn"),
                                    ("Peter Meier", "Essen")]):
    members.write_string(row, 0, name)
    members.write_string(row, 1, town)
overview.write_string(0, 0, "Überschrift der Übersicht")
overview.write_string(1, 0, "nur auf dem aktiven Blatt")
overview.write_number(1, 1, 3)
customers.write_string(0, 0, "Kunde")
customers.write_string(1, 0, "Frau Erika Mustermann")
overview.activate()
book.close()
PY
mkdir -p "$work/sheets"
soffice -env:UserInstallation="$profile" --headless --convert-to ods --outdir "$work/sheets" \
    "$here/xw_sheets.xlsx" >/dev/null 2>&1
/usr/bin/python3 - "$work/sheets/xw_sheets.ods" "$here/lo_sheets.ods" <<'PY'
import sys, zipfile
source, target = sys.argv[1:3]
views = ('<config:config-item-map-indexed config:name="Views"><config:config-item-map-entry>'
         '<config:config-item config:name="ViewId" config:type="string">view1</config:config-item>'
         '<config:config-item config:name="ActiveTable" config:type="string">Übersicht</config:config-item>'
         '</config:config-item-map-entry></config:config-item-map-indexed>')
marker = '<config:config-item-set config:name="ooo:view-settings">'
with zipfile.ZipFile(source) as old, zipfile.ZipFile(target, "w") as new:
    for item in old.infolist():
        data = old.read(item.filename)
        if item.filename == "settings.xml":
            text = data.decode("utf-8")
            if '"ActiveTable"' not in text:
                text = text.replace(marker, marker + views, 1)
            data = text.encode("utf-8")
        new.writestr(item, data, compress_type=item.compress_type)
PY

ls -l "$here"/*.xlsx "$here"/*.ods "$here"/*.csv
