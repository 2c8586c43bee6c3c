// Reading OpenDocument spreadsheets: the active table, runs of repeated rows and cells, displayed texts.

#include "OdsTestSupport.h"

#include "workbook/ods/OdsSpreadsheet.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

namespace tallivor {
namespace {

using test::odsContent;
using test::ScratchFolder;

// One expected cell: a 1-based row and column and the text cellText must return.
struct Cell {
    long long row;
    int column;
    const char* text;
};

TEST(OdsRead, LibreOfficeDocumentShowsItsActiveTable) {
    OdsSpreadsheet sheet;
    ASSERT_TRUE(sheet.open(test::fixturePath("lo_formats.ods"), true)) << sheet.errorMessage();
    EXPECT_EQ(sheet.activeTableName(), "Namen");
    EXPECT_EQ(sheet.lastUsedRow(), 8);
    // cellText returns the shown text, not the stored value: B1 reads "1,234.50" and B2 reads
    // "12.50%". A9 lies below the last used row and column 30 lies beyond the data, so both read
    // empty.
    const Cell cells[] = {
        {1, 1, "Herr Hans Müller"}, {1, 2, "1,234.50"}, {2, 2, "12.50%"}, {6, 2, "TRUE"}, {8, 1, "007"},
        {1, 4, "verbunden"},        {3, 6, "alt"},      {9, 1, ""},       {1, 30, ""},
    };
    for (const Cell& cell : cells)
        EXPECT_EQ(sheet.cellText(cell.row, cell.column), cell.text) << cell.row << "/" << cell.column;
}

TEST(OdsRead, RepeatedRowsAndCellsAndParagraphs) {
    // Row 1 holds "Name". Rows 2 to 4 are one row repeated three times, with two empty cells
    // before "gleich" in column C. Row 5 sits inside a row group. The final run of 1048570 rows of
    // 16384 empty cells is all empty and leaves the last used row at 5.
    const std::string table =
        "<table:table table:name=\"Eins\"><table:table-column table:number-columns-repeated=\"3\"/>"
        "<table:table-row><table:table-cell office:value-type=\"string\"><text:p>Name</text:p></table:table-cell>"
        "</table:table-row>"
        "<table:table-row table:number-rows-repeated=\"3\"><table:table-cell table:number-columns-repeated=\"2\"/>"
        "<table:table-cell office:value-type=\"string\"><text:p>gleich</text:p></table:table-cell></table:table-row>"
        "<table:table-row-group><table:table-row><table:table-cell><text:p>Herr<text:s/> <text:s text:c=\"2\"/>"
        "Dr.<text:tab/>Hans</text:p><text:p>Zeile<text:line-break/><text:span>drei</text:span> <text:span>Müller</text:span>"
        "<text:note><text:note-body><text:p>Fußnote</text:p></text:note-body></text:note></text:p>"
        "<office:annotation><text:p>Kommentar</text:p></office:annotation></table:table-cell>"
        "<table:covered-table-cell/><table:table-cell office:value-type=\"float\" office:value=\"3\"/>"
        "</table:table-row></table:table-row-group>"
        "<table:table-row table:number-rows-repeated=\"1048570\"><table:table-cell "
        "table:number-columns-repeated=\"16384\"/></table:table-row></table:table>"
        "<table:table table:name=\"Zwei\"><table:table-row><table:table-cell><text:p>zwei</text:p>"
        "</table:table-cell></table:table-row></table:table>";
    struct Case {
        const char* name;
        std::string settings;
        const char* tableName;
        long long lastRow;
        std::vector<Cell> cells;
    };
    // In row 5, column A, <text:s/> gives one space, then come a literal space and two more
    // spaces, then a tab, which yields "Herr    Dr.\tHans". The line break and the spans give
    // "Zeile\ndrei Müller", paragraphs join with a newline, and the note and the annotation add
    // nothing. A settings part naming a table that does not exist falls back to the first table,
    // as with no settings at all.
    const Case cases[] = {
        {"no settings: first table", "", "Eins", 5,
         {{1, 1, "Name"}, {2, 3, "gleich"}, {4, 3, "gleich"}, {4, 1, ""}, {4, 4, ""},
          {5, 1, "Herr    Dr.\tHans\nZeile\ndrei Müller"}, {5, 3, "3"}, {6, 1, ""}, {1048576, 16384, ""}}},
        {"second table active", test::odsSettings("Zwei"), "Zwei", 1, {{1, 1, "zwei"}, {2, 1, ""}}},
        {"unknown active table", test::odsSettings("Fehlt"), "Eins", 5, {{1, 1, "Name"}}},
    };
    ScratchFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.file("liste.ods");
        // The same file is rewritten for every case and read by a new engine object.
        test::writeOds(path, odsContent(table), c.settings);
        OdsSpreadsheet sheet;
        ASSERT_TRUE(sheet.open(path, true)) << sheet.errorMessage();
        EXPECT_EQ(sheet.activeTableName(), c.tableName);
        EXPECT_EQ(sheet.lastUsedRow(), c.lastRow);
        for (const Cell& cell : c.cells)
            EXPECT_EQ(sheet.cellText(cell.row, cell.column), cell.text) << cell.row << "/" << cell.column;
    }
}

// Cells of one paragraph are read from their text where it stands for itself; references, white space to
// collapse and markup inside still read as a parser reads them.
TEST(OdsRead, OneParagraphCellsShowTheirText) {
    // Runs of white space collapse to one space, while single spaces at either end stay: " a b "
    // keeps both and "a  b\t\nc" gives "a b c". Comments are dropped and CDATA is kept as written.
    // White space between two paragraphs is ignored and the paragraphs join with a newline. A cell
    // without a paragraph shows its office:string-value.
    const struct {
        const char* cell;
        const char* text;
    } cases[] = {
        {"<table:table-cell><text:p>Hans Müller</text:p></table:table-cell>", "Hans Müller"},
        {"<table:table-cell><text:p text:style-name=\"P1\"> a b </text:p></table:table-cell>", " a b "},
        {"<table:table-cell><text:p>A &amp; B &#x4D;</text:p></table:table-cell>", "A & B M"},
        {"<table:table-cell><text:p>a  b\t\nc</text:p></table:table-cell>", "a b c"},
        {"<table:table-cell><text:p>a<!-- x -->b<![CDATA[<c>]]></text:p></table:table-cell>", "ab<c>"},
        {"<table:table-cell><text:p>eins</text:p> <text:p>zwei</text:p></table:table-cell>", "eins\nzwei"},
        {"<table:table-cell><text:p>eins</text:p></table:table-cell >", "eins"},
        {"<table:table-cell><text:h>Titel</text:h></table:table-cell>", "Titel"},
        {"<table:table-cell office:value-type=\"string\" office:string-value=\"S &amp; W\"/>", "S & W"},
        {"<table:table-cell></table:table-cell>", ""},
        {"<table:table-cell table:style-name=\"ce1\"/>", ""},
    };
    // Every case becomes one cell of a single row, so case i is read from column i + 1.
    std::string row = "<table:table-row>";
    for (const auto& c : cases)
        row += c.cell;
    row += "</table:table-row>";
    ScratchFolder folder;
    const std::string path = folder.file("liste.ods");
    test::writeOds(path, odsContent("<table:table table:name=\"T\">" + row + "</table:table>"));
    OdsSpreadsheet sheet;
    ASSERT_TRUE(sheet.open(path, true)) << sheet.errorMessage();
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(sheet.cellText(1, static_cast<int>(i) + 1), cases[i].text) << cases[i].cell;
}

TEST(OdsRead, BadDocumentsGetAClearMessage) {
    // A well-formed content part with one empty table, used where a case breaks another part.
    const std::string fine = odsContent("<table:table table:name=\"T\"/>");
    struct Case {
        const char* name;
        std::map<std::string, std::string> entries;
        const char* message;
    };
    // 4 MiB of spaces inside an XML comment, four times the 1 MiB part limit set below, so reading
    // content.xml must stop with the limit's message.
    const std::string bomb(4u << 20, ' ');
    // Only the text document and "no content" write a mimetype entry. Since "no table" still gets
    // as far as finding no table, a missing mimetype alone does not fail the open. Only the
    // duplicate attribute and the NUL cases check the detail after "fehlerhaftes XML".
    const Case cases[] = {
        {"malformed content", {{"content.xml", "<office:document-content><office:body>"}}, "content.xml: fehlerhaftes XML"},
        {"end tag closing another element",
         {{"content.xml", "<office:document-content><office:body></office:document-content>"}},
         "content.xml: fehlerhaftes XML"},
        {"attribute without quotes", {{"content.xml", odsContent("<table:table table:name=T/>")}},
         "content.xml: fehlerhaftes XML"},
        {"attribute without a value", {{"content.xml", odsContent("<table:table table:name=\"T\" leer/>")}},
         "content.xml: fehlerhaftes XML"},
        {"attribute with two equals signs",
         {{"content.xml", odsContent("<table:table table:name=\"T\"><table:table-row><table:table-cell "
                                     "office:value-type==\"string\"/></table:table-row></table:table>")}},
         "content.xml: fehlerhaftes XML"},
        {"attribute named twice",
         {{"content.xml", odsContent("<table:table table:name=\"T\" table:name=\"U\"/>")}},
         "content.xml: fehlerhaftes XML: doppeltes Attribut table:name in <table:table>"},
        {"attribute name starting with a digit",
         {{"content.xml", odsContent("<table:table table:name=\"T\" 1a=\"x\"/>")}},
         "content.xml: fehlerhaftes XML"},
        {"end tag with attributes",
         {{"content.xml", odsContent("<table:table table:name=\"T\"></table:table x=\"1\">")}},
         "content.xml: fehlerhaftes XML"},
        {"element name starting with a digit",
         {{"content.xml", odsContent("<table:table table:name=\"T\"><table:table-row><1a/></table:table-row>"
                                     "</table:table>")}},
         "content.xml: fehlerhaftes XML"},
        {"second root element", {{"content.xml", fine + "<office:document-content/>"}}, "content.xml: fehlerhaftes XML"},
        {"NUL in a cell's text",
         {{"content.xml", odsContent(std::string("<table:table table:name=\"T\"><table:table-row><table:table-cell><text:p>a") +
                                     '\0' + "b</text:p></table:table-cell></table:table-row></table:table>")}},
         "content.xml: fehlerhaftes XML: Nullzeichen"},
        {"malformed settings", {{"content.xml", fine}, {"settings.xml", "<a><b></a>"}}, "settings.xml: fehlerhaftes XML"},
        {"text document", {{"mimetype", "application/vnd.oasis.opendocument.text"}, {"content.xml", fine}},
         "keine OpenDocument-Tabelle"},
        {"no content", {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"}}, "content.xml fehlt"},
        {"no table", {{"content.xml", odsContent("")}}, "enth\u00E4lt keine Tabelle"},
        {"part inflating beyond the limit", {{"content.xml", fine + "<!--" + bomb + "-->"}}, "mehr als die Grenze"},
    };
    ScratchFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.file("bad.ods");
        test::writeZip(path, c.entries);
        // The part limit is lowered to 1 MiB (1u << 20 = 1048576 bytes); the other options keep
        // their defaults.
        OdsSpreadsheet sheet(OdsOptions{.maxPartBytes = 1u << 20});
        // Each document is opened for writing, and every case must already fail at the open.
        EXPECT_FALSE(sheet.open(path, false));
        // The message is matched in parts: it must hold the German prefix and, somewhere, the
        // case's reason.
        EXPECT_NE(sheet.errorMessage().find("Die Arbeitsmappe " + path + " kann nicht geöffnet werden: "), std::string::npos)
            << sheet.errorMessage();
        EXPECT_NE(sheet.errorMessage().find(c.message), std::string::npos) << sheet.errorMessage();
    }
    const std::string text = folder.file("text.ods");
    // Plain text named .ods is not a ZIP archive, so the archive layer's German text is expected,
    // the same as for .xlsx.
    std::ofstream(text) << "Name;Ort\n";
    OdsSpreadsheet sheet;
    EXPECT_FALSE(sheet.open(text, true));
    EXPECT_NE(sheet.errorMessage().find("keine ZIP-Datei"), std::string::npos) << sheet.errorMessage();
}

} // namespace
} // namespace tallivor
