// How a sheet keeps its changed cells until it is saved: texts repeated down a column, long texts, rewritten
// cells and many different cell formats must all come back as written, before and after saving.

#include "XlsxTestSupport.h"

#include "workbook/xlsx/SheetData.h"
#include "workbook/xlsx/XlsxSpreadsheet.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <tuple>
#include <map>
#include <string>
#include <utility>

namespace tallivor {
namespace {

using test::minimalWorkbook;
using test::readFile;
using test::ScratchFolder;
using test::sheetXml;
using test::writeZip;

SheetData parsed(const std::string& xml) {
    SheetData sheet;
    std::string error;
    EXPECT_TRUE(sheet.parse(xml, 0, error)) << error;
    return sheet;
}

TEST(XlsxChangedCells, TextsComeBackBeforeAndAfterSaving) {
    const std::string longText(1536 * 1024, 'x');          // longer than the chunks the texts are kept in
    const std::string almostChunk(1024 * 1024 - 4, 'y');   // with its length, exactly one chunk
    // {row, column, text} in the order a run writes them; later writes to a cell replace earlier ones.
    const std::tuple<long long, int, std::string> writes[] = {
        {2, 3, "Herr"},        {2, 4, "Herr"},   {3, 3, "Herr"},    {3, 4, "Frau"},   {4, 3, ""},
        {4, 4, "Frau"},        {5, 3, longText}, {5, 4, "nach lang"}, {6, 3, almostChunk}, {6, 4, "z"},
        {7, 3, "Herr"},        {3, 3, "Frau"},   {2, 4, "Herr"},    {8, 2, "vorne"},  {8, 3, "Herr"},
    };
    std::map<std::pair<long long, int>, std::string> expected;
    SheetData sheet = parsed(sheetXml("<row r=\"2\"><c r=\"A2\"><v>1</v></c></row>"));
    for (const auto& [row, column, text] : writes) {
        sheet.setCellText(row, column, text);
        expected[{row, column}] = text;
    }
    const auto check = [&](const SheetData& data, const char* when) {
        SCOPED_TRACE(when);
        // Read out of order, so that no cache of the last row hides a wrong offset.
        for (auto it = expected.rbegin(); it != expected.rend(); ++it) {
            SCOPED_TRACE("row " + std::to_string(it->first.first) + ", column " + std::to_string(it->first.second));
            const CellContent content = data.cell(it->first.first, it->first.second);
            EXPECT_EQ(content.type, CellContent::Type::String);
            EXPECT_EQ(content.text.size(), it->second.size());
            EXPECT_TRUE(content.text == it->second);
        }
        EXPECT_EQ(data.cell(2, 1).text, "1");
    };
    check(sheet, "before saving");
    check(parsed(sheet.serialize()), "after saving");
}

// A row's cells are found by looking for each cell's end: markup inside a cell that could hide or imitate an end
// tag must neither cut a cell short nor move its neighbours, when reading and when the row is written anew.
TEST(XlsxChangedCells, UnusualMarkupInsideCellsKeepsTheRowsCells) {
    const struct {
        const char* cell;
        const char* text;
        bool formula;
    } cases[] = {
        {"<c r=\"A2\"><!-- </c> --><v>7</v></c>", "7", false},
        {"<c r=\"A2\"><?note </c>?><v>5</v></c>", "5", false},
        {"<c r=\"A2\" t=\"inlineStr\"><is><t><![CDATA[a</c>b]]></t></is></c>", "a</c>b", false},
        {"<c r=\"A2\" t=\"inlineStr\"><is><t>x</t></is></c >", "x", false},
        {"<c r=\"A2\" t=\"inlineStr\"><is><t/></is></c>", "", false},
        {"<c r=\"A2\" t=\"inlineStr\"><is><r><t>a</t></r><r><t xml:space=\"preserve\"> b</t></r></is></c>", "a b", false},
        {"<c r=\"A2\" t=\"inlineStr\" x=\"a>b\"><is><t xml:space=\"preserve\"> y </t></is></c>", " y ", false},
        {"<c r=\"A2\"><f>1+1</f><v>2</v></c>", "2", true},
        {"<c r=\"A2\"><v>3</v><extLst><c>9</c></extLst></c>", "3", false},
        {"<c r=\"A2\"><v>1&amp;2</v></c>", "1&2", false},
    };
    const std::string neighbour = "<c r=\"B2\" s=\"3\" t=\"inlineStr\"><is><t>nach</t></is></c>";
    for (const auto& example : cases) {
        SCOPED_TRACE(example.cell);
        const std::string row = std::string("<row r=\"2\">") + example.cell + neighbour + "</row>";
        SheetData sheet = parsed(sheetXml(row));
        const auto check = [&](const SheetData& data) {
            EXPECT_EQ(data.cell(2, 1).text, example.text);
            EXPECT_EQ(data.cell(2, 1).formula, example.formula);
            EXPECT_EQ(data.cell(2, 2).text, "nach");
            EXPECT_EQ(data.cellStyle(2, 2), 3);
            EXPECT_EQ(data.cell(2, 3).text, "neu");
        };
        sheet.setCellText(2, 3, "neu");
        check(sheet);
        const std::string saved = sheet.serialize();
        EXPECT_NE(saved.find(std::string(example.cell) + neighbour + "<c r=\"C2\""), std::string::npos) << saved;
        check(parsed(saved));
    }
}

TEST(XlsxChangedCells, ManyDifferentFormatsKeepTheirNumbers) {
    // More different formats than a changed cell can name by its small number: the rest are kept aside.
    constexpr int kCells = 70000;
    SheetData sheet = parsed(sheetXml(""));
    for (int row = 1; row <= kCells; ++row) {
        sheet.setCellStyle(row, 2, row * 3);
        if (row % 1000 == 0)
            sheet.setCellText(row, 2, "mit Text");
    }
    const auto check = [&](const SheetData& data, const char* when) {
        SCOPED_TRACE(when);
        int wrong = 0;
        for (int row = kCells; row >= 1; --row)
            wrong += data.cellStyle(row, 2) != row * 3;
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(data.cell(69000, 2).text, "mit Text");
        EXPECT_EQ(data.cell(69001, 2).type, CellContent::Type::Empty);
    };
    check(sheet, "before saving");
    check(parsed(sheet.serialize()), "after saving");
}

// The offset of an entry's central directory record in a ZIP file.
std::size_t directoryRecordOf(const std::string& zip, const std::string& name) {
    for (std::size_t at = zip.find("PK\x01\x02"); at != std::string::npos; at = zip.find("PK\x01\x02", at + 4))
        if (zip.compare(at + 46, name.size(), name) == 0)
            return at;
    return std::string::npos;
}

TEST(XlsxChangedCells, SheetNotMatchingItsDirectoryRecord) {
    // The directory's size and checksum are trusted only when the inflated part matches them: a size that lies
    // is no harm when the checksum proves the content, a wrong checksum is damage.
    const std::string sheetName = "xl/worksheets/sheet1.xml";
    std::string rows;
    for (int row = 1; row <= 200; ++row)
        rows += "<row r=\"" + std::to_string(row) + "\"><c r=\"A" + std::to_string(row) + "\"><v>" +
                std::to_string(row) + "</v></c></row>";
    const struct {
        const char* name;
        std::size_t field;     // offset in the central directory record
        std::uint32_t change;  // added to the field
        bool opens;
    } cases[] = {{"wrong checksum", 16, 1, false},
                 {"declared size too small", 24, static_cast<std::uint32_t>(-10), true},
                 {"declared size too large", 24, 10, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        const std::string path = folder.file("damaged.xlsx");
        writeZip(path, minimalWorkbook(sheetXml(rows)));
        std::string zip = readFile(path);
        const std::size_t record = directoryRecordOf(zip, sheetName);
        ASSERT_NE(record, std::string::npos);
        std::uint32_t value = 0;
        std::memcpy(&value, zip.data() + record + c.field, 4);
        value += c.change;
        std::memcpy(zip.data() + record + c.field, &value, 4);
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << zip;
        }
        XlsxSpreadsheet workbook;
        ASSERT_EQ(workbook.open(path, true), c.opens) << workbook.errorMessage();
        if (c.opens) {
            EXPECT_EQ(workbook.lastUsedRow(), 200);
            EXPECT_EQ(workbook.cellText(200, 1), "200");
        } else {
            EXPECT_NE(workbook.errorMessage().find(sheetName), std::string::npos) << workbook.errorMessage();
        }
    }

    // A part that inflates to megabytes more than its record states is refused as soon as that shows, long before
    // the limit of what a part may take.
    ScratchFolder folder;
    const std::string path = folder.file("liar.xlsx");
    writeZip(path, minimalWorkbook(sheetXml(rows + "<!--" + std::string(24 << 20, 'x') + "-->")));
    std::string zip = readFile(path);
    const std::size_t record = directoryRecordOf(zip, sheetName);
    ASSERT_NE(record, std::string::npos);
    const std::uint32_t stated = 1000;
    std::memcpy(zip.data() + record + 24, &stated, 4);
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << zip;
    }
    XlsxSpreadsheet workbook;
    EXPECT_FALSE(workbook.open(path, true));
    EXPECT_NE(workbook.errorMessage().find("weit mehr als die im Verzeichnis angegebenen 1000 Bytes"),
              std::string::npos)
        << workbook.errorMessage();
}

} // namespace
} // namespace tallivor
