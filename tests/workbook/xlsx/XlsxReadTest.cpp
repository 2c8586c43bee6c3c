// Reading workbooks made by real producers and by inline XML: active sheet, last used row, displayed texts.

#include "XlsxTestSupport.h"

#include "workbook/engines/SpreadsheetEngines.h"
#include "workbook/xlsx/XlsxSpreadsheet.h"

#include <gtest/gtest.h>

namespace tallivor {
namespace {

using test::fixturePath;
using test::minimalWorkbook;
using test::ScratchFolder;
using test::sheetXml;
using test::writeZip;

// One expected displayed text at a 1-based row and column; an empty text expects a blank, unused
// or out-of-range cell to read as "".
struct CellCase {
    long long row;
    int column;
    const char* expected;
};

// EXPECT_EQ lets every case run after a mismatch, and SCOPED_TRACE adds the row and column to each
// failure, so a bad case in a long list can be found.
void expectCells(Spreadsheet& sheet, std::initializer_list<CellCase> cases) {
    for (const CellCase& c : cases) {
        SCOPED_TRACE("row " + std::to_string(c.row) + ", column " + std::to_string(c.column));
        EXPECT_EQ(sheet.cellText(c.row, c.column), c.expected);
    }
}

// Goes through the engine factory instead of XlsxSpreadsheet itself. Row 7 (past the last used row
// 6) and column 52 must read empty rather than fail.
TEST(XlsxRead, LibreOfficeListFromCsv) {
    auto sheet = CreateAutomationObject(SpreadsheetEngine::Embedded);
    ASSERT_TRUE(sheet);
    // The second argument true opens read-only, as the next check confirms.
    ASSERT_TRUE(sheet->open(fixturePath("lo_names.xlsx"), true)) << sheet->errorMessage();
    EXPECT_TRUE(sheet->isReadOnly());
    EXPECT_EQ(sheet->lastUsedRow(), 6);
    expectCells(*sheet, {
                            {1, 1, "Name"},
                            {2, 1, "Herr Dr. Hans Müller"},
                            {2, 2, "42"},
                            {2, 3, "2024-03-15"},
                            {3, 2, "1234,5"},
                            {4, 1, "O'Neil, Mary"},
                            {4, 2, "0,25"},
                            {4, 3, ""},
                            {5, 1, ""},
                            {6, 2, "-3"},
                            {7, 1, ""},
                            {2, 52, ""},
                        });
    // A second quit right after the first must be tolerated.
    sheet->quit();
    sheet->quit();
}

// Expects the displayed texts of formatted values: dot thousands, comma decimals, percent,
// dd.mm.yyyy dates, date with time, a text prefix, a boolean and scientific notation. "007" in A8
// keeps its leading zeros.
TEST(XlsxRead, OpenpyxlSecondSheetActiveWithFormats) {
    XlsxSpreadsheet sheet;
    ASSERT_TRUE(sheet.open(fixturePath("opx_formats.xlsx"), true)) << sheet.errorMessage();
    EXPECT_EQ(sheet.lastUsedRow(), 8);
    expectCells(sheet, {
                           {1, 1, "Herr Hans Müller"},
                           {1, 2, "1.234,50"},
                           {2, 2, "12,50%"},
                           {3, 2, "15.03.2024"},
                           {4, 2, "15.03.2023 18:00"},
                           {5, 2, "Nr. 007"},
                           {6, 2, "WAHR"},
                           {7, 2, "1,23457E+11"},
                           {8, 1, "007"},
                           {8, 2, "42"},
                           {1, 3, ""}, // formula without a cached result
                           {1, 4, "verbunden"},
                           {3, 6, "alt"},
                       });
}

// Formula cells show the results the producer stored with them. The empty E1, which lies in a
// merged range, reads empty.
TEST(XlsxRead, LibreOfficeCachedFormulaResults) {
    XlsxSpreadsheet sheet;
    ASSERT_TRUE(sheet.open(fixturePath("lo_formulas.xlsx"), true)) << sheet.errorMessage();
    EXPECT_EQ(sheet.lastUsedRow(), 8);
    expectCells(sheet, {
                           {1, 3, "2469"},
                           {2, 3, "1234,625"},
                           {6, 2, "WAHR"},
                           {1, 2, "1.234,50"},
                           {3, 2, "15.03.2024"},
                           {5, 2, "Nr. 007"},
                           {1, 5, ""}, // styled empty cell of the merged range
                       });
}

// One row per cell kind. Rich-text runs are joined and the phonetic rPh dropped. An error is shown
// as stored, and the _x000D_ escape becomes a carriage return. A row without r becomes row 2, and
// its cells without r take columns 1 and 2. Row 5 comes before row 4 in the file.
TEST(XlsxRead, InlineXmlCellKinds) {
    ScratchFolder folder;
    const std::string path = folder.file("kinds.xlsx");
    writeZip(path, minimalWorkbook(sheetXml(
                       "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><r><t>Hans </t></r><r><rPr><b/></rPr><t>Müller</t></r>"
                       "<rPh sb=\"0\" eb=\"1\"><t>ハンス</t></rPh></is></c>"
                       "<c r=\"B1\" t=\"e\"><v>#DIV/0!</v></c><c r=\"C1\" t=\"str\"><f>A1</f><v>a &amp; b_x000D_c</v></c>"
                       "<c r=\"D1\" t=\"b\"><v>0</v></c><c r=\"E1\"><v><![CDATA[2.5]]></v></c></row>"
                       "<row><c t=\"inlineStr\"><is><t xml:space=\"preserve\"> lead</t></is></c><c><v>1E-3</v></c></row>"
                       "<row r=\"5\" spans=\"1:2\"/>"
                       "<row r=\"4\"><c r=\"B4\" t=\"inlineStr\"><is><t>&lt;x&gt; &#x263A; _x005F_x0041_</t></is></c></row>")));
    XlsxSpreadsheet sheet;
    // false opens for writing, so isReadOnly must be false.
    ASSERT_TRUE(sheet.open(path, false)) << sheet.errorMessage();
    EXPECT_FALSE(sheet.isReadOnly());
    // Row 5 holds no cell, so the used range ends at row 4.
    EXPECT_EQ(sheet.lastUsedRow(), 4);
    // In B4 the escaped underscore _x005F_ keeps the following _x0041_ as literal text instead of
    // decoding it.
    expectCells(sheet, {
                           {1, 1, "Hans Müller"},
                           {1, 2, "#DIV/0!"},
                           {1, 3, "a & b\rc"},
                           {1, 4, "FALSCH"},
                           {1, 5, "2,5"},
                           {2, 1, " lead"},
                           {2, 2, "0,001"},
                           {4, 2, "<x> \u263A _x0041_"},
                       });
}

// Element names with an x: prefix must read like unprefixed ones. The worksheet target is absolute
// from the package root, while the shared strings target is relative to xl/.
TEST(XlsxRead, PrefixedElementsAndSharedStrings) {
    ScratchFolder folder;
    const std::string path = folder.file("prefixed.xlsx");
    auto entries = minimalWorkbook(
        "<x:worksheet xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><x:sheetData>"
        "<x:row r=\"3\"><x:c r=\"C3\" t=\"s\"><x:v>1</x:v></x:c><x:c r=\"D3\" t=\"s\"><x:v>0</x:v></x:c></x:row>"
        "</x:sheetData></x:worksheet>");
    entries["xl/_rels/workbook.xml.rels"] =
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
        "Target=\"/xl/worksheets/sheet1.xml\"/>"
        "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" "
        "Target=\"sharedStrings.xml\"/></Relationships>";
    entries["xl/sharedStrings.xml"] =
        "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><si><t>null</t></si>"
        "<si><r><t>Erika </t></r><r><t xml:space=\"preserve\">Muster </t></r></si></sst>";
    writeZip(path, entries);
    XlsxSpreadsheet sheet;
    ASSERT_TRUE(sheet.open(path, true)) << sheet.errorMessage();
    EXPECT_EQ(sheet.lastUsedRow(), 3);
    // Index 1 joins both runs and keeps the preserved trailing space.
    EXPECT_EQ(sheet.cellText(3, 3), "Erika Muster ");
    // Index 0 is the literal text "null", not an absent value.
    EXPECT_EQ(sheet.cellText(3, 4), "null");
}

// The only sheet's relationship is replaced by a chartsheet type, so the active sheet has no
// cells, and writing to it must fail with a message.
TEST(XlsxRead, ChartSheetActiveHasNoRows) {
    ScratchFolder folder;
    const std::string path = folder.file("chart.xlsx");
    auto entries = minimalWorkbook(sheetXml(""));
    entries["xl/_rels/workbook.xml.rels"] =
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/chartsheet\" "
        "Target=\"worksheets/sheet1.xml\"/></Relationships>";
    writeZip(path, entries);
    XlsxSpreadsheet sheet;
    ASSERT_TRUE(sheet.open(path, false)) << sheet.errorMessage();
    EXPECT_EQ(sheet.lastUsedRow(), 0);
    EXPECT_FALSE(sheet.setValue(1, 1, "x"));
    EXPECT_NE(sheet.errorMessage().find("hat keine Zellen"), std::string::npos);
}

// Before open, reads give empty text and 0 rows and save fails. After open, coordinates outside
// the sheet give empty text and set the error message.
TEST(XlsxRead, OutsideTheSheetAndWithoutWorkbook) {
    XlsxSpreadsheet sheet;
    EXPECT_EQ(sheet.cellText(1, 1), "");
    EXPECT_EQ(sheet.lastUsedRow(), 0);
    EXPECT_FALSE(sheet.save());
    ASSERT_TRUE(sheet.open(fixturePath("lo_names.xlsx"), true));
    // Row 0, column 0, one past the last row (1048576) and one past the last column (16384) of the
    // format.
    for (const auto& [row, column] : {std::pair{0LL, 1}, {1, 0}, {1048577, 1}, {1, 16385}}) {
        EXPECT_EQ(sheet.cellText(row, column), "");
        EXPECT_NE(sheet.errorMessage().find("au\u00DFerhalb des Tabellenblatts"), std::string::npos);
    }
}

// The embedded engine must always exist; the Office engine exists exactly when it is reported
// available.
TEST(XlsxEngines, EmbeddedAlwaysOfficeOnlyWhereAvailable) {
    EXPECT_TRUE(IsSpreadsheetEngineAvailable(SpreadsheetEngine::Embedded));
    EXPECT_NE(CreateAutomationObject(SpreadsheetEngine::Embedded), nullptr);
    // Built without the office SDK or run where the office is not installed, no office object is made.
    EXPECT_EQ(CreateAutomationObject(SpreadsheetEngine::Office) != nullptr,
              IsSpreadsheetEngineAvailable(SpreadsheetEngine::Office));
}

} // namespace
} // namespace tallivor
