// The embedded engine hands each file to the engine of its format, so that a run can read one format and write
// its results into a second workbook of another.

#include "XlsxTestSupport.h"

#include "workbook/engines/EmbeddedSpreadsheet.h"
#include "workbook/engines/SpreadsheetEngines.h"

#include <gtest/gtest.h>

#include <fstream>

namespace tallivor {
namespace {

using test::copyFixture;
using test::ScratchFolder;

// The extension is compared without regard to case, and .xlsm counts as Xlsx. A path without an
// extension, or with a dot only in a folder name, is Xlsx. Only the last extension counts, so
// liste.csv.ods is Ods.
TEST(EmbeddedFormats, FormatByExtension) {
    const struct {
        const char* path;
        EmbeddedFormat format;
    } cases[] = {
        {"/d/liste.xlsx", EmbeddedFormat::Xlsx}, {"/d/liste.XLSM", EmbeddedFormat::Xlsx},
        {"/d/liste.csv", EmbeddedFormat::Csv},   {"/d/LISTE.CSV", EmbeddedFormat::Csv},
        {"/d/liste.ods", EmbeddedFormat::Ods},   {"/d/liste.Ods", EmbeddedFormat::Ods},
        {"/d/ohne", EmbeddedFormat::Xlsx},       {"/d/v1.csv/liste", EmbeddedFormat::Xlsx},
        {"liste.csv.ods", EmbeddedFormat::Ods},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EmbeddedFormatOf(c.path), c.format) << c.path;
}

// The name column of the source, read with one automation object, written with another into the target's
// columns 7 and 8 the way result writing does: into the rows as read, or numbered from 1.
void runAcross(const std::string& source, const std::string& target, bool consecutive) {
    // Pairs of (row, name) from column 1, from row 2 on; row 1 is left out.
    std::vector<std::pair<long long, std::string>> names;
    {
        // The reader is quit and released at the end of its block, before the writer opens the
        // target, which in one case is the same file.
        auto reader = CreateAutomationObject(SpreadsheetEngine::Embedded);
        ASSERT_TRUE(reader->open(source, true)) << reader->errorMessage();
        for (long long row = 2; row <= reader->lastUsedRow(); ++row)
            names.emplace_back(row, reader->cellText(row, 1));
        reader->quit();
    }
    ASSERT_FALSE(names.empty());
    auto writer = CreateAutomationObject(SpreadsheetEngine::Embedded);
    ASSERT_TRUE(writer->open(target, false)) << writer->errorMessage();
    ASSERT_FALSE(writer->isReadOnly());
    // In consecutive mode, next numbers the target rows 1, 2, 3 and so on. Rows with an empty name
    // are skipped and do not use up a number.
    long long next = 1;
    for (const auto& [row, name] : names) {
        if (name.empty())
            continue;
        const long long targetRow = consecutive ? next++ : row;
        // The text format is set before each value. Column 8 gets "007", so its leading zeros must
        // survive as text in every format.
        ASSERT_TRUE(writer->setTextFormat(targetRow, 7) && writer->setValue(targetRow, 7, name)) << writer->errorMessage();
        ASSERT_TRUE(writer->setTextFormat(targetRow, 8) && writer->setValue(targetRow, 8, "007"))
            << writer->errorMessage();
    }
    ASSERT_TRUE(writer->save()) << writer->errorMessage();
    writer->quit();

    // A third object reads the saved target and walks the names with the same skip and numbering,
    // so its row mapping matches the writing pass.
    auto check = CreateAutomationObject(SpreadsheetEngine::Embedded);
    ASSERT_TRUE(check->open(target, true)) << check->errorMessage();
    next = 1;
    for (const auto& [row, name] : names) {
        if (name.empty())
            continue;
        const long long targetRow = consecutive ? next++ : row;
        EXPECT_EQ(check->cellText(targetRow, 7), name) << targetRow;
        EXPECT_EQ(check->cellText(targetRow, 8), "007") << targetRow;
    }
}

// Each format appears as a source and as a target, in both directions, plus one CSV written into
// itself. Every case gets a fresh scratch folder.
TEST(EmbeddedFormats, RunsReadOneFormatAndWriteIntoAnother) {
    const struct {
        const char* source;
        const char* target;
        bool consecutive;
    } cases[] = {
        {"py_cp1252_semicolon.csv", "lo_formats.ods", false},
        {"lo_formats.ods", "py_utf8bom_quoteall.csv", true},
        {"py_utf16_tab.csv", "lo_names.xlsx", true},
        {"lo_names.xlsx", "py_cp1252_semicolon.csv", false},
        {"py_utf8bom_quoteall.csv", "py_utf8bom_quoteall.csv", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.source) + " -> " + c.target + (c.consecutive ? " numbered" : " as read"));
        ScratchFolder folder;
        const std::string source = copyFixture(folder, c.source);
        // When source and target name the same fixture, the one copy serves as both.
        const std::string target =
            std::string(c.source) == c.target ? source : copyFixture(folder, c.target);
        runAcross(source, target, c.consecutive);
    }
}

// One object is reused: the CSV failure brings the CSV engine's message, then the .ods path
// holding plain text brings a message about it not being a ZIP file.
TEST(EmbeddedFormats, MessagesComeFromTheEngineOfTheFormat) {
    ScratchFolder folder;
    const std::string csv = folder.file("kaputt.csv");
    std::ofstream(csv) << "a;\"offen\n";
    auto sheet = CreateAutomationObject(SpreadsheetEngine::Embedded);
    EXPECT_FALSE(sheet->open(csv, true));
    EXPECT_NE(sheet->errorMessage().find("wird nicht geschlossen"), std::string::npos) << sheet->errorMessage();
    const std::string ods = folder.file("text.ods");
    std::ofstream(ods) << "a;b\n";
    EXPECT_FALSE(sheet->open(ods, true));
    EXPECT_NE(sheet->errorMessage().find("keine ZIP-Datei"), std::string::npos) << sheet->errorMessage();
    // After the failed open there are no rows, save fails, and quit may be called twice in a row.
    EXPECT_EQ(sheet->lastUsedRow(), 0);
    EXPECT_FALSE(sheet->save());
    sheet->quit();
    sheet->quit();
}

// The engine of each format decides which cells may be written and why a workbook opens read-only; the
// embedded engine passes both on, or a protected sheet would seem writable and a save would keep nothing of it.
TEST(EmbeddedFormats, ProtectionAndReadOnlyReasonsComeFromTheEngineOfTheFormat) {
    // A false writable flag means canWrite must fail and leave a message containing "gesperrt",
    // and setText must refuse "x". A workbook opened for writing is not read-only even when some
    // of its cells are locked.
    const struct {
        const char* fixture;
        long long row;
        int column;
        bool writable;
    } cases[] = {
        {"xw_all_locked.xlsx", 1, 2, false}, {"xw_all_locked.xlsx", 5, 1, false},
        {"lo_all_locked.ods", 1, 2, false},  {"lo_all_locked.ods", 5, 1, false},
        {"xw_protected.xlsx", 1, 2, false},  {"xw_protected.xlsx", 2, 3, true},
        {"lo_protected.ods", 1, 2, false},   {"lo_protected.ods", 1, 3, true},
        {"lo_protected.ods", 9, 3, true},    {"lo_formats.ods", 1, 2, true},
        {"py_utf16_tab.csv", 1, 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.fixture) + " row " + std::to_string(c.row) + " column " + std::to_string(c.column));
        ScratchFolder folder;
        auto sheet = CreateAutomationObject(SpreadsheetEngine::Embedded);
        ASSERT_TRUE(sheet->open(copyFixture(folder, c.fixture), false)) << sheet->errorMessage();
        ASSERT_FALSE(sheet->isReadOnly());
        EXPECT_EQ(sheet->canWrite(c.row, c.column), c.writable) << sheet->errorMessage();
        if (!c.writable) {
            EXPECT_NE(sheet->errorMessage().find("gesperrt"), std::string::npos) << sheet->errorMessage();
            EXPECT_FALSE(sheet->setText(c.row, c.column, "x"));
        }
    }

    ScratchFolder folder;
    const std::string path = copyFixture(folder, "lo_names.xlsx");
    // This lock file beside the workbook makes a writable open come up read-only, with a reason
    // that mentions the lock file.
    std::ofstream(folder.file(".~lock.lo_names.xlsx#")) << "someone,host,0;";
    auto sheet = CreateAutomationObject(SpreadsheetEngine::Embedded);
    ASSERT_TRUE(sheet->open(path, false)) << sheet->errorMessage();
    EXPECT_TRUE(sheet->isReadOnly());
    EXPECT_NE(sheet->readOnlyReason().find("Sperrdatei"), std::string::npos) << sheet->readOnlyReason();
    // A formula without a stored result is told apart from an empty cell through the embedded engine too.
    ASSERT_TRUE(sheet->open(copyFixture(folder, "opx_uncomputed.xlsx"), true)) << sheet->errorMessage();
    // The same object has just opened a second fixture read-only. Cell A2 must report a formula
    // without a stored result, and A1 must not.
    EXPECT_TRUE(sheet->uncomputedFormula(2, 1));
    EXPECT_FALSE(sheet->uncomputedFormula(1, 1));
}

} // namespace
} // namespace tallivor
