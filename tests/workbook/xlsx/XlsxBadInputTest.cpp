// Files that are not workbooks, damaged parts, decompression bombs and absurd sheets: open() fails with a
// message that says what and where, without crashing, hanging or taking unbounded memory.

#include "XlsxTestSupport.h"

#include "workbook/xlsx/XlsxSpreadsheet.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>

namespace tallivor {
namespace {

using test::minimalWorkbook;
using test::ScratchFolder;
using test::sheetXml;
using test::writeZip;

// One row of the bad-input table. `name` labels the case in the trace, and `message` is matched as
// a substring, so a case can pin just the part of the error that identifies it.
struct BadCase {
    const char* name;
    std::map<std::string, std::string> entries; // empty: the file holds `raw` instead
    const char* raw;
    const char* message; // part of the expected error message
};

// Takes the map by value, so each case edits its own copy and `good` stays the same for the cases
// after it. An entry that already has that name is overwritten.
std::map<std::string, std::string> withEntry(std::map<std::string, std::string> entries, const std::string& name,
                                             const std::string& content) {
    entries[name] = content;
    return entries;
}

// Uses the same copy-and-edit pattern. Erasing a name that is not there returns an unchanged copy.
std::map<std::string, std::string> withoutEntry(std::map<std::string, std::string> entries, const std::string& name) {
    entries.erase(name);
    return entries;
}

// The minimal workbook with a shared strings part of two items and this sheet data.
std::map<std::string, std::string> withSharedStrings(const std::string& sheetData) {
    auto entries = minimalWorkbook(sheetXml(sheetData));
    // Two items, indices 0 and 1, so any index below 0 or from 2 up lies outside the table.
    entries["xl/sharedStrings.xml"] = "<sst><si><t>Name</t></si><si><t>Hans Meier</t></si></sst>";
    // The relationships are replaced to add rId2 of type sharedStrings next to the sheet, which
    // links the new part from the workbook.
    entries["xl/_rels/workbook.xml.rels"] =
        "<Relationships><Relationship Id=\"rId1\" Type=\"x/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
        "<Relationship Id=\"rId2\" Type=\"x/sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>";
    return entries;
}

// A1 holds the valid index 0 and B2 holds the index under test. An error naming B2 therefore shows
// that the valid reference passed and the bad one was caught.
std::string sharedStringRow(const std::string& index) {
    return "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row><row r=\"2\"><c r=\"B2\" t=\"s\"><v>" + index +
           "</v></c></row>";
}

TEST(XlsxBadInput, OpenFailsWithAClearMessage) {
    // A workbook that opens. Most table cases below derive from it by adding, replacing or
    // removing a single part.
    const auto good = minimalWorkbook(sheetXml("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"));
    const std::string sheet = "xl/worksheets/sheet1.xml";
    // Writes kMaxSheetColumn + 1 cells with no references. Each takes the next column, so the last
    // one lands one column past the widest a sheet allows.
    std::string fullRow;
    for (int i = 0; i <= kMaxSheetColumn; ++i)
        fullRow += "<c/>";
    // The workbook part is padded with 1000001 empty elements, more than the count named in the
    // expected message. The element limit, not the sheet reading, must be what stops it.
    std::string manyElements = "<workbook><sheets><sheet name=\"a\" r:id=\"rId1\"/></sheets>";
    for (int i = 0; i < 1000001; ++i)
        manyElements += "<a/>";
    manyElements += "</workbook>";
    // The row 1048577 case lies one past 1048576, the last row of an xlsx sheet. For the missing
    // sheet part only the closing quote of the quoted name plus "fehlt" is pinned. For the
    // unterminated sheet only the part's name is pinned.
    const BadCase cases[] = {
        {"empty file", {}, "", "die Datei ist leer"},
        {"text file", {}, "Name;Vorname\nMüller;Hans\n", "keine ZIP-Datei"},
        {"truncated zip", {}, "PK\x03\x04\x14\x00\x00\x00", "keine ZIP-Datei"},
        {"zip without workbook", {{"readme.txt", "hello"}}, "", "keine Arbeitsmappe"},
        {"no workbook part", withoutEntry(good, "xl/workbook.xml"), "", "Arbeitsmappenteil fehlt"},
        {"malformed workbook", withEntry(good, "xl/workbook.xml", "<workbook><sheets>"), "", "xl/workbook.xml: fehlerhaftes XML"},
        {"no sheets", withEntry(good, "xl/workbook.xml", "<workbook><sheets/></workbook>"), "", "keine Tabellenbl\u00E4tter"},
        {"missing sheet part", withoutEntry(good, sheet), "", "\" fehlt"},
        {"malformed sheet", withEntry(good, sheet, sheetXml("<row r=\"1\"><c r=\"A1\"><v>1</c></row>")), "",
         "xl/worksheets/sheet1.xml: unerwartetes End-Tag </c>"},
        // Read as one long tag, the row would be written back with quotes paired otherwise: unreadable.
        {"stray quote in a row's attributes",
         withEntry(good, sheet,
                   "<worksheet xmlns=\"urn:x\"><sheetData><row rx\"omFormat=\"1\"><c =r=\"C3\" t=\"inlineStr\"><i1\" "
                   "spans=\"1ans M\"><si><t xml:space=\"preserve\"><c r=\"C3\" t=\"inlineStr\"><is><t>Hans</t></is>"
                   "</c></row></sheetData></worksheet>"),
         "", "\"<\" in einem Attributwert von <row>"},
        {"attribute without a value", withEntry(good, sheet, sheetXml("<row r=\"1\"><c r=\"A1\" t><v>1</v></c></row>")),
         "", "fehlerhafte Attribute in <c>"},
        {"attribute named twice", withEntry(good, sheet, sheetXml("<row r=\"1\"><c r=\"A1\" r=\"C3\"><v>1</v></c></row>")),
         "", "doppeltes Attribut r in <c>"},
        {"attribute with a quote in its name",
         withEntry(good, sheet, sheetXml("<row r=\"1\"><c r!\"1 \"tA=\"s\"><v>1</v></c></row>")), "",
         "fehlerhafte Attribute in <c>"},
        {"unterminated sheet", withEntry(good, sheet, sheetXml("<row r=\"1\"><c r=\"A1\"").substr(0, 200)), "",
         "xl/worksheets/sheet1.xml"},
        {"doctype", withEntry(good, sheet, "<!DOCTYPE x [<!ENTITY a \"aaaa\">]>" + sheetXml("")), "",
         "Dokumenttyp-Deklarationen"},
        {"row beyond the sheet", withEntry(good, sheet, sheetXml("<row r=\"1048577\"><c><v>1</v></c></row>")), "",
         "Zeilennummer 1048577 au\u00DFerhalb des Tabellenblatts"},
        {"absurd row number", withEntry(good, sheet, sheetXml("<row r=\"99999999999999999999\"/>")), "",
         "ung\u00FCltige Zeilennummer"},
        {"column beyond the sheet", withEntry(good, sheet, sheetXml("<row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row>")),
         "", "ung\u00FCltiger Zellbezug \"XFE1\""},
        {"duplicate row", withEntry(good, sheet, sheetXml("<row r=\"2\"><c r=\"A2\"/></row><row r=\"2\"/>")), "",
         "Zeile 2 kommt zweimal vor"},
        {"no sheet data", withEntry(good, sheet, "<worksheet/>"), "", "keine Tabellendaten"},
        {"malformed shared strings",
         withEntry(withEntry(good, "xl/sharedStrings.xml", "<sst><si><t>a</si></sst>"), "xl/_rels/workbook.xml.rels",
                   "<Relationships><Relationship Id=\"rId1\" Type=\"x/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
                   "<Relationship Id=\"rId2\" Type=\"x/sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>"),
         "", "xl/sharedStrings.xml: fehlerhaftes XML"},
        {"shared string beyond the table", withSharedStrings(sharedStringRow("2")), "",
         "Zelle B2 verweist auf die gemeinsame Zeichenkette \"2\", die Arbeitsmappe hat aber 2"},
        {"shared string far beyond the table", withSharedStrings(sharedStringRow("100000")), "", "Zelle B2 verweist"},
        {"negative shared string", withSharedStrings(sharedStringRow("-1")), "", "Zelle B2 verweist"},
        {"shared string index too large for any number", withSharedStrings(sharedStringRow("100000000000000000000000")),
         "", "Zelle B2 verweist"},
        {"shared string that is no number", withSharedStrings(sharedStringRow("eins")), "", "Zelle B2 verweist"},
        {"shared strings part missing", minimalWorkbook(sheetXml(sharedStringRow("0"))), "",
         "Zelle A1 verweist auf die gemeinsame Zeichenkette \"0\", die Arbeitsmappe hat aber keine"},
        {"more cells in a row than a sheet has columns", withEntry(good, sheet, sheetXml("<row>" + fullRow + "</row>")),
         "", "Spaltennummer au\u00DFerhalb des Tabellenblatts"},
        {"more elements than a small part may hold", withEntry(good, "xl/workbook.xml", manyElements), "",
         "mehr als 1000000 Elemente"},
    };
    // Each case gets its own scratch folder and its own XlsxSpreadsheet, so nothing one case
    // leaves behind can affect the next.
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        const std::string path = folder.file("bad.xlsx");
        if (c.entries.empty())
            std::ofstream(path, std::ios::binary) << c.raw;
        else
            writeZip(path, c.entries);
        XlsxSpreadsheet workbook;
        EXPECT_FALSE(workbook.open(path, true));
        // Every failure starts with the same sentence naming the full path. The case's own detail
        // follows the colon.
        EXPECT_NE(workbook.errorMessage().find("Die Arbeitsmappe " + path + " kann nicht ge\u00F6ffnet werden: "), std::string::npos)
            << workbook.errorMessage();
        EXPECT_NE(workbook.errorMessage().find(c.message), std::string::npos) << workbook.errorMessage();
        // A failed open must leave nothing readable: no used rows and an empty first cell.
        EXPECT_EQ(workbook.lastUsedRow(), 0);
        EXPECT_EQ(workbook.cellText(1, 1), "");
    }
}

// A repeated attribute name is found however many attributes come between; distinct names are never taken for
// repeats.
TEST(XlsxBadInput, RepeatedAttributeNamesAreFoundInTagsOfAnyLength) {
    // Builds twenty distinct names, x:a1 to x:a20, with values 1 to 20, placed after r="A1". A
    // repeat added at the end must be compared against up to 21 earlier names.
    std::string manyAttributes;
    for (int i = 1; i <= 20; ++i)
        manyAttributes += " x:a" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
    // The empty repeat is the control case: the tag must open and show "Hans". The others repeat
    // the third, the last and the first attribute. The last one also differs in quoting and value,
    // so only the name can make it a repeat.
    for (const auto& [repeat, message] : {std::pair<std::string, std::string>{"", ""},
                                          {" x:a3=\"3\"", "doppeltes Attribut x:a3 in <c>"},
                                          {" x:a20=\"\"", "doppeltes Attribut x:a20 in <c>"},
                                          {" r='B1'", "doppeltes Attribut r in <c>"}}) {
        SCOPED_TRACE(repeat);
        ScratchFolder folder;
        const std::string path = folder.file("attributes.xlsx");
        writeZip(path, minimalWorkbook(sheetXml("<row r=\"1\"><c r=\"A1\"" + manyAttributes + repeat +
                                                " t=\"inlineStr\"><is><t>Hans</t></is></c></row>")));
        XlsxSpreadsheet workbook;
        if (message.empty()) {
            ASSERT_TRUE(workbook.open(path, true)) << workbook.errorMessage();
            EXPECT_EQ(workbook.cellText(1, 1), "Hans");
        } else {
            EXPECT_FALSE(workbook.open(path, true));
            EXPECT_NE(workbook.errorMessage().find(message), std::string::npos) << workbook.errorMessage();
        }
    }
}

TEST(XlsxBadInput, DuplicateEntryNamesAreRefused) {
    // Which of two entries of one name a reader takes differs from program to program: such a package is damaged.
    for (const std::string twin : {"xl/worksheets/sheet1.xml", "XL/Worksheets/Sheet1.xml"}) {
        SCOPED_TRACE(twin);
        ScratchFolder folder;
        const std::string path = folder.file("twice.xlsx");
        auto entries = minimalWorkbook(sheetXml("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>neu</t></is></c></row>"));
        // This name has the same length as both twins. Overwriting it in the raw bytes therefore
        // leaves every offset and length field in the ZIP valid.
        const std::string stand = "xl/worksheets/sheetX.xml";
        entries[stand] = sheetXml("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>alt</t></is></c></row>");
        writeZip(path, entries);
        std::string bytes = test::readFile(path);
        // Every occurrence is replaced, in the local header and in the central directory. The
        // second twin differs from sheet1 only in letter case, so names that differ only in case
        // must count as the same.
        for (std::size_t at = bytes.find(stand); at != std::string::npos; at = bytes.find(stand, at + 1))
            bytes.replace(at, twin.size(), twin);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;

        XlsxSpreadsheet workbook;
        EXPECT_FALSE(workbook.open(path, false));
        EXPECT_NE(workbook.errorMessage().find("kommt zweimal vor"), std::string::npos) << workbook.errorMessage();
    }
}

// One object is reused for two opens. A path that does not exist and a path that is a folder must
// each fail with their own message.
TEST(XlsxBadInput, MissingFileAndFolder) {
    ScratchFolder folder;
    XlsxSpreadsheet workbook;
    EXPECT_FALSE(workbook.open(folder.file("fehlt.xlsx"), true));
    EXPECT_NE(workbook.errorMessage().find("Datei oder Ordner nicht gefunden"), std::string::npos) << workbook.errorMessage();
    EXPECT_FALSE(workbook.open(folder.path().string(), true));
    EXPECT_NE(workbook.errorMessage().find("keine gew\u00F6hnliche Datei"), std::string::npos) << workbook.errorMessage();
}

TEST(XlsxBadInput, DecompressionBombIsRefused) {
    ScratchFolder folder;
    const std::string path = folder.file("bomb.xlsx");
    // 24 MiB of one repeated row deflate to a few hundred kilobytes.
    std::string rows;
    const std::string row = "<row><c t=\"inlineStr\"><is><t>aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa</t></is></c></row>";
    // 24u << 20 is 24 MiB. Reserving it up front lets the loop append rows without regrowing the
    // string.
    rows.reserve(24u << 20);
    while (rows.size() < (24u << 20))
        rows += row;
    writeZip(path, minimalWorkbook(sheetXml(rows)));
    rows = std::string();

    XlsxOptions options;
    // 8u << 20 is 8 MiB, a third of the inflated sheet. The limit is therefore reached partway
    // through the part, and the message must name the part and "entpackt".
    options.maxPartBytes = 8u << 20;
    XlsxSpreadsheet workbook(options);
    EXPECT_FALSE(workbook.open(path, true));
    EXPECT_NE(workbook.errorMessage().find("xl/worksheets/sheet1.xml: entpackt"), std::string::npos)
        << workbook.errorMessage();
}

TEST(XlsxBadInput, BombThatUnderstatesItsSize) {
    ScratchFolder folder;
    const std::string path = folder.file("liar.xlsx");
    // 4u << 20 spaces, 4 MiB, which deflate to very little.
    writeZip(path, minimalWorkbook(sheetXml(std::string(4u << 20, ' '))));
    // Patch the uncompressed sizes in the local header and the central directory to claim 100 bytes.
    std::string bytes = test::readFile(path);
    const std::string name = "xl/worksheets/sheet1.xml";
    for (std::size_t at = bytes.find(name); at != std::string::npos; at = bytes.find(name, at + 1)) {
        // A central directory header has 46 fixed bytes before the file name and a local header
        // has 30, each starting with its own signature. The uncompressed size sits 24 bytes into
        // the former and 22 into the latter. A match of the name without the right signature at
        // that distance is left alone.
        const bool central = at >= 46 && bytes.compare(at - 46, 4, "PK\x01\x02") == 0;
        const bool local = at >= 30 && bytes.compare(at - 30, 4, "PK\x03\x04") == 0;
        const std::size_t field = central ? at - 46 + 24 : (local ? at - 30 + 22 : std::string::npos);
        if (field != std::string::npos)
            bytes.replace(field, 4, std::string("\x64\x00\x00\x00", 4));
    }
    std::ofstream(path, std::ios::binary) << bytes;

    XlsxOptions options;
    // The limit is 1 MiB while the headers now claim 100 bytes and the part really inflates to 4
    // MiB. Only counting the inflated bytes, not trusting the headers, can catch this.
    options.maxPartBytes = 1u << 20;
    XlsxSpreadsheet workbook(options);
    EXPECT_FALSE(workbook.open(path, true));
    EXPECT_NE(workbook.errorMessage().find("xl/worksheets/sheet1.xml"), std::string::npos) << workbook.errorMessage();
}

TEST(XlsxBadInput, FailedOpenForgetsThePreviousWorkbook) {
    XlsxSpreadsheet workbook;
    // A real workbook is loaded first, so there is earlier content to forget.
    ASSERT_TRUE(workbook.open(test::fixturePath("lo_names.xlsx"), true));
    ScratchFolder folder;
    const std::string path = folder.file("junk.xlsx");
    std::ofstream(path) << "junk";
    EXPECT_FALSE(workbook.open(path, false));
    // After the failed open, reads return empty and a write is refused, as though nothing had ever
    // been opened.
    EXPECT_EQ(workbook.lastUsedRow(), 0);
    EXPECT_EQ(workbook.cellText(2, 1), "");
    EXPECT_FALSE(workbook.setValue(1, 1, "x"));
}

} // namespace
} // namespace tallivor
