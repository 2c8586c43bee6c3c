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
    std::vector<std::pair<long long, std::string>> names;
    {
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
    long long next = 1;
    for (const auto& [row, name] : names) {
        if (name.empty())
            continue;
        const long long targetRow = consecutive ? next++ : row;
        ASSERT_TRUE(writer->setTextFormat(targetRow, 7) && writer->setValue(targetRow, 7, name)) << writer->errorMessage();
        ASSERT_TRUE(writer->setTextFormat(targetRow, 8) && writer->setValue(targetRow, 8, "007"))
            << writer->errorMessage();
    }
    ASSERT_TRUE(writer->save()) << writer->errorMessage();
    writer->quit();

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
        const std::string target =
            std::string(c.source) == c.target ? source : copyFixture(folder, c.target);
        runAcross(source, target, c.consecutive);
    }
}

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
    EXPECT_EQ(sheet->lastUsedRow(), 0);
    EXPECT_FALSE(sheet->save());
    sheet->quit();
    sheet->quit();
}

} // namespace
} // namespace tallivor
