// Choosing the sheet read and written, in every format of the embedded engine: the sheets are listed, a sheet that
// is not the active one is read and written, and nothing else of the file changes, neither the other sheets nor
// which one is active.

#include "XlsxTestSupport.h"

#include "workbook/engines/SpreadsheetEngines.h"

#include <gtest/gtest.h>

#include <vector>

namespace tallivor {
namespace {

using test::copyFixture;
using test::readFile;
using test::readZipEntry;
using test::ScratchFolder;

const std::vector<std::string> kSheets = {"Mitglieder", "\xC3\x9C" "bersicht", "Kunden 2024"};

// The workbooks of three sheets, "Übersicht" active; and where each keeps what a save of "Mitglieder" must leave
// as it was.
struct SheetsFixture {
    const char* name;
    bool ods;
};
constexpr SheetsFixture kFixtures[] = {{"xw_sheets.xlsx", false}, {"lo_sheets.ods", true}};

std::unique_ptr<Spreadsheet> openWith(const std::string& path, const std::string& sheet, bool readOnly) {
    auto spreadsheet = CreateAutomationObject(SpreadsheetEngine::Embedded);
    spreadsheet->chooseSheet(sheet);
    EXPECT_TRUE(spreadsheet->open(path, readOnly)) << spreadsheet->errorMessage();
    return spreadsheet;
}

// The markup of one table of an .ods content part, from its start tag to its end tag.
std::string odsTable(const std::string& content, const std::string& name) {
    const std::size_t begin = content.find("<table:table table:name=\"" + name + "\"");
    const std::size_t end = content.find("</table:table>", begin);
    return begin == std::string::npos || end == std::string::npos ? std::string() : content.substr(begin, end - begin);
}

// What must stay byte for byte when only "Mitglieder" is written: the other sheets, and what names the active one.
std::vector<std::string> untouchedParts(const std::string& path, bool ods) {
    if (ods) {
        const std::string content = readZipEntry(path, "content.xml");
        return {odsTable(content, kSheets[1]), odsTable(content, kSheets[2]), readZipEntry(path, "settings.xml")};
    }
    return {readZipEntry(path, "xl/worksheets/sheet2.xml"), readZipEntry(path, "xl/worksheets/sheet3.xml"),
            readZipEntry(path, "xl/workbook.xml")};
}

TEST(SheetChoice, SheetsAreListedAndEachIsReadByName) {
    for (const SheetsFixture& fixture : kFixtures) {
        SCOPED_TRACE(fixture.name);
        const std::string path = test::fixturePath(fixture.name);
        const struct {
            std::string sheet;
            long long lastRow;
            const char* a2;
        } cases[] = {
            {"", 2, "nur auf dem aktiven Blatt"},
            {kSheets[0], 4, "Herr Hans M\xC3\xBCller"},
            {kSheets[1], 2, "nur auf dem aktiven Blatt"},
            {kSheets[2], 2, "Frau Erika Mustermann"},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.sheet);
            const auto spreadsheet = openWith(path, c.sheet, true);
            EXPECT_EQ(spreadsheet->sheetNames(), kSheets);
            EXPECT_EQ(spreadsheet->lastUsedRow(), c.lastRow);
            EXPECT_EQ(spreadsheet->cellText(2, 1), c.a2);
            spreadsheet->quit();
        }
    }
}

TEST(SheetChoice, WritingASheetThatIsNotActiveChangesNothingElse) {
    for (const SheetsFixture& fixture : kFixtures) {
        SCOPED_TRACE(fixture.name);
        ScratchFolder folder;
        const std::string path = copyFixture(folder, fixture.name);
        const std::vector<std::string> before = untouchedParts(path, fixture.ods);
        for (const std::string& part : before)
            ASSERT_FALSE(part.empty());
        {
            const auto writer = openWith(path, kSheets[0], false);
            ASSERT_FALSE(writer->isReadOnly());
            EXPECT_TRUE(writer->setText(2, 3, "M"));
            EXPECT_TRUE(writer->setText(5, 3, "neu"));
            ASSERT_TRUE(writer->save()) << writer->errorMessage();
            writer->quit();
        }
        EXPECT_EQ(untouchedParts(path, fixture.ods), before);

        const auto members = openWith(path, kSheets[0], true);
        EXPECT_EQ(members->cellText(2, 1), "Herr Hans M\xC3\xBCller");
        EXPECT_EQ(members->cellText(2, 2), "K\xC3\xB6ln");
        EXPECT_EQ(members->cellText(2, 3), "M");
        EXPECT_EQ(members->cellText(5, 3), "neu");
        members->quit();
        // The file still opens on the sheet that was active.
        const auto active = openWith(path, "", true);
        EXPECT_EQ(active->cellText(1, 1), "\xC3\x9C" "berschrift der \xC3\x9C" "bersicht");
        EXPECT_EQ(active->cellText(2, 3), "");
        active->quit();
    }
}

TEST(SheetChoice, ASheetTheWorkbookLacksFailsTheOpenAndNamesTheSheets) {
    ScratchFolder folder;
    const struct {
        const char* fixture;
        std::vector<std::string> sheets;
    } cases[] = {
        {"xw_sheets.xlsx", kSheets},
        {"lo_sheets.ods", kSheets},
        {"py_utf8bom_quoteall.csv", {"py_utf8bom_quoteall"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        const std::string path = copyFixture(folder, c.fixture);
        const std::string bytes = readFile(path);
        for (const bool readOnly : {true, false}) {
            auto spreadsheet = CreateAutomationObject(SpreadsheetEngine::Embedded);
            spreadsheet->chooseSheet("Tabelle9");
            EXPECT_FALSE(spreadsheet->open(path, readOnly));
            EXPECT_TRUE(spreadsheet->sheetMissing());
            EXPECT_EQ(spreadsheet->sheetNames(), c.sheets);
            const std::string& message = spreadsheet->errorMessage();
            EXPECT_NE(message.find("kein Tabellenblatt \xE2\x80\x9ETabelle9\xE2\x80\x9C"), std::string::npos) << message;
            EXPECT_NE(message.find("\xE2\x80\x9E" + c.sheets.front() + "\xE2\x80\x9C"), std::string::npos) << message;
            EXPECT_FALSE(spreadsheet->save());
            spreadsheet->quit();
        }
        EXPECT_EQ(readFile(path), bytes);

        // A failure of another kind is no missing sheet.
        auto other = CreateAutomationObject(SpreadsheetEngine::Embedded);
        other->chooseSheet(c.sheets.front());
        EXPECT_FALSE(other->open(folder.file("fehlt.xlsx"), true));
        EXPECT_FALSE(other->sheetMissing());
        EXPECT_TRUE(other->sheetNames().empty());
    }
}

TEST(SheetChoice, AListFileHasOneSheetNamedAfterTheFile) {
    ScratchFolder folder;
    const std::string path = copyFixture(folder, "py_cp1252_semicolon.csv");
    for (const std::string& sheet : {std::string(), std::string("py_cp1252_semicolon")}) {
        const auto writer = openWith(path, sheet, false);
        EXPECT_EQ(writer->sheetNames(), std::vector<std::string>{"py_cp1252_semicolon"});
        EXPECT_EQ(writer->cellText(1, 1), "Name");
        writer->quit();
    }
}

} // namespace
} // namespace tallivor
