// Workbooks written by other programs: the texts a German user sees in them, the formatting new cells take,
// formulas without a stored result, and the protection the workbook asks for.

#include "XlsxTestSupport.h"

#include "workbook/xlsx/XlsxSpreadsheet.h"

#include <gtest/gtest.h>

namespace tallivor {
namespace {

using test::copyFixture;
using test::fixturePath;
using test::readZipEntry;
using test::ScratchFolder;

struct ShownCase {
    long long row;
    int column;
    const char* expected; // as LibreOffice shows the cell in a German locale
};

TEST(XlsxForeignWorkbook, CellsShowAsAGermanUserSeesThem) {
    struct Fixture {
        const char* name;
        std::vector<ShownCase> cells;
    };
    const Fixture fixtures[] = {
        {"opx_display.xlsx",
         {
             {1, 1, "01.03.2024"},          // ISO date cell, "DD/MM/YYYY"
             {2, 1, "Montag, 1. Juli 2024"}, // "/" escaped by nothing: the date separator
             {3, 1, "01. Mrz 24"},          // built-in 15 (LibreOffice writes «Mär»)
             {4, 1, "01. Mrz"},             // built-in 16
             {5, 1, "Mrz 24"},              // built-in 17
             {6, 1, "01.03.2024 13:05"},
             {7, 1, "1 1/2"},
             {8, 1, "  1/3 "},
             {9, 1, "2    "},
             {2, 3, "  Frau Anna Schmidt"}, // the engine shows the text as it is
         }},
        {"lo_dates.xlsx", {{2, 2, "01.03.24"}, {3, 2, "24.12.90"}}},
    };
    for (const Fixture& fixture : fixtures) {
        SCOPED_TRACE(fixture.name);
        XlsxSpreadsheet sheet;
        ASSERT_TRUE(sheet.open(fixturePath(fixture.name), true)) << sheet.errorMessage();
        for (const ShownCase& c : fixture.cells) {
            SCOPED_TRACE("row " + std::to_string(c.row) + ", column " + std::to_string(c.column));
            EXPECT_EQ(sheet.cellText(c.row, c.column), c.expected);
        }
    }
}

TEST(XlsxForeignWorkbook, NewCellsTakeTheFormatOfTheirRowElseOfTheirColumn) {
    ScratchFolder folder;
    const std::string path = copyFixture(folder, "xw_column_styles.xlsx");
    {
        XlsxSpreadsheet sheet;
        ASSERT_TRUE(sheet.open(path, false)) << sheet.errorMessage();
        for (const auto& [row, column] : {std::pair{2LL, 3}, {4LL, 3}, {2LL, 5}}) {
            ASSERT_TRUE(sheet.setTextFormat(row, column));
            ASSERT_TRUE(sheet.setValue(row, column, "M"));
        }
        ASSERT_TRUE(sheet.save()) << sheet.errorMessage();
    }
    const std::string styles = readZipEntry(path, "xl/styles.xml");
    const std::string cells = readZipEntry(path, "xl/worksheets/sheet1.xml");
    // Column C is yellow and bold (format 1), row 4 blue and italic (format 2), column E has no format.
    EXPECT_NE(styles.find("<xf numFmtId=\"49\" fontId=\"1\" fillId=\"2\" borderId=\"0\" xfId=\"0\" applyFont=\"1\" "
                          "applyFill=\"1\" applyNumberFormat=\"1\"/>"),
              std::string::npos)
        << styles;
    EXPECT_NE(styles.find("<xf numFmtId=\"49\" fontId=\"2\" fillId=\"3\""), std::string::npos) << styles;
    EXPECT_NE(cells.find("<c r=\"C2\" s=\"3\" t=\"inlineStr\">"), std::string::npos) << cells;
    EXPECT_NE(cells.find("<c r=\"C4\" s=\"4\" t=\"inlineStr\">"), std::string::npos) << cells;
    EXPECT_NE(cells.find("<c r=\"E2\" s=\"5\" t=\"inlineStr\">"), std::string::npos) << cells;
    EXPECT_NE(styles.find("<xf numFmtId=\"49\" fontId=\"0\" fillId=\"0\""), std::string::npos) << styles;
}

TEST(XlsxForeignWorkbook, FormulasWithoutAStoredResultAreRecognised) {
    XlsxSpreadsheet uncomputed;
    ASSERT_TRUE(uncomputed.open(fixturePath("opx_uncomputed.xlsx"), true)) << uncomputed.errorMessage();
    const std::pair<long long, bool> rows[] = {{1, false}, {2, true}, {3, true}, {4, false}, {5, false}};
    for (const auto& [row, expected] : rows) {
        SCOPED_TRACE("row " + std::to_string(row));
        EXPECT_EQ(uncomputed.uncomputedFormula(row, 1), expected);
        if (expected) {
            EXPECT_EQ(uncomputed.cellText(row, 1), "");
        }
    }
    // Formulas whose result LibreOffice stored are read as that result.
    XlsxSpreadsheet computed;
    ASSERT_TRUE(computed.open(fixturePath("lo_formulas.xlsx"), true)) << computed.errorMessage();
    EXPECT_FALSE(computed.uncomputedFormula(1, 3));
    EXPECT_FALSE(computed.cellText(1, 3).empty());
}

TEST(XlsxForeignWorkbook, ProtectedSheetRefusesItsLockedCellsOnly) {
    ScratchFolder folder;
    const std::string path = copyFixture(folder, "xw_protected.xlsx");
    const std::string before = test::readFile(path);
    XlsxSpreadsheet sheet;
    ASSERT_TRUE(sheet.open(path, false)) << sheet.errorMessage();
    EXPECT_FALSE(sheet.isReadOnly());
    EXPECT_FALSE(sheet.canWrite(1, 2));
    EXPECT_NE(sheet.errorMessage().find("ist im gesch\u00FCtzten Blatt"), std::string::npos) << sheet.errorMessage();
    EXPECT_FALSE(sheet.setTextFormat(3, 1));
    EXPECT_FALSE(sheet.setValue(3, 1, "x"));
    // Column C is unlocked: its existing cell and the cells it has yet to get.
    EXPECT_TRUE(sheet.canWrite(1, 3)) << sheet.errorMessage();
    EXPECT_TRUE(sheet.canWrite(2, 3)) << sheet.errorMessage();
    ASSERT_TRUE(sheet.setTextFormat(2, 3));
    ASSERT_TRUE(sheet.setValue(2, 3, "F"));
    ASSERT_TRUE(sheet.save()) << sheet.errorMessage();
    EXPECT_NE(test::readFile(path), before);
}

TEST(XlsxForeignWorkbook, SheetWithoutCellReferencesIsReadAndWrittenInItsOwnForm) {
    // No "r" on rows and cells: a cell takes the next column of its row, a row the next row; a byte order mark
    // before every part.
    ScratchFolder folder;
    const std::string path = copyFixture(folder, "opx_no_references.xlsx");
    XlsxSpreadsheet sheet;
    ASSERT_TRUE(sheet.open(path, false)) << sheet.errorMessage();
    EXPECT_FALSE(sheet.isReadOnly()) << sheet.readOnlyReason();
    EXPECT_EQ(sheet.lastUsedRow(), 4);
    const ShownCase read[] = {{1, 1, "Name"}, {1, 2, "Geschlecht"}, {2, 1, "Herr Hans Müller"}, {2, 2, ""},
                              {3, 1, "Frau Anna Schmidt"}, {3, 2, "alt"}, {4, 1, "Maria Rossi"}};
    for (const auto& c : read)
        EXPECT_EQ(sheet.cellText(c.row, c.column), c.expected) << c.row << "/" << c.column;
    ASSERT_TRUE(sheet.setText(2, 2, "M"));
    ASSERT_TRUE(sheet.setText(3, 2, "F"));
    ASSERT_TRUE(sheet.setText(4, 4, "Rossi"));
    ASSERT_TRUE(sheet.save()) << sheet.errorMessage();
    sheet.quit();

    const std::string xml = readZipEntry(path, "xl/worksheets/sheet1.xml");
    EXPECT_TRUE(xml.starts_with("\xEF\xBB\xBF")) << xml.substr(0, 40);
    EXPECT_EQ(xml.find("<row r="), std::string::npos) << "rows keep their form";
    ASSERT_TRUE(sheet.open(path, true)) << sheet.errorMessage();
    const ShownCase written[] = {{1, 2, "Geschlecht"}, {2, 1, "Herr Hans Müller"}, {2, 2, "M"}, {3, 1, "Frau Anna Schmidt"},
                                 {3, 2, "F"}, {4, 1, "Maria Rossi"}, {4, 3, ""}, {4, 4, "Rossi"}};
    for (const auto& c : written)
        EXPECT_EQ(sheet.cellText(c.row, c.column), c.expected) << c.row << "/" << c.column;
}

TEST(XlsxForeignWorkbook, PasswordToModifyOpensReadOnly) {
    ScratchFolder folder;
    const std::string path = copyFixture(folder, "xw_modify_password.xlsx");
    XlsxSpreadsheet sheet;
    ASSERT_TRUE(sheet.open(path, false)) << sheet.errorMessage();
    EXPECT_TRUE(sheet.isReadOnly());
    EXPECT_NE(sheet.readOnlyReason().find("Kennwort gegen \u00C4nderungen"), std::string::npos) << sheet.readOnlyReason();
    EXPECT_EQ(sheet.cellText(1, 1), "Herr Hans Müller");
    EXPECT_FALSE(sheet.setValue(1, 3, "M"));
    // The same workbook without the password is writable.
    XlsxSpreadsheet plain;
    ASSERT_TRUE(plain.open(copyFixture(folder, "xw_protected.xlsx"), false));
    EXPECT_FALSE(plain.isReadOnly());
}

} // namespace
} // namespace tallivor
