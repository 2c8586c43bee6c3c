// Writing into OpenDocument spreadsheets: written cells become string cells, repeated runs are cut only where
// written, everything else stays, and a save that fails leaves the file as it was.

#include "OdsTestSupport.h"

#include "workbook/ods/OdsSpreadsheet.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <filesystem>
#include <functional>
#include <vector>

namespace tallivor {
namespace {

using test::odsContent;
using test::readZipEntry;
using test::ScratchFolder;

// One write in a test: a 1-based row and column, where row 1 column 1 is the first cell of the
// table, and the text stored there.
struct Write {
    long long row;
    int column;
    const char* text;
};

// Table "Liste" with two declared columns. Row 1 holds "Name" and a float 7 styled ce1 with a
// note. Rows 2 to 5 are one element repeated four times, each holding three repeated "x" cells.
// The last element stands for 1048570 empty rows of 1024 empty cells, so a write anywhere in it
// must cut that run rather than expand it.
const char* const kTable =
    "<table:table table:name=\"Liste\"><table:table-column table:number-columns-repeated=\"2\"/>"
    "<table:table-row><table:table-cell office:value-type=\"string\"><text:p>Name</text:p></table:table-cell>"
    "<table:table-cell table:style-name=\"ce1\" office:value-type=\"float\" office:value=\"7\"><text:p>7</text:p>"
    "<office:annotation><text:p>Notiz</text:p></office:annotation></table:table-cell></table:table-row>"
    "<table:table-row table:number-rows-repeated=\"4\"><table:table-cell table:number-columns-repeated=\"3\">"
    "<text:p>x</text:p></table:table-cell></table:table-row>"
    "<table:table-row table:number-rows-repeated=\"1048570\"><table:table-cell "
    "table:number-columns-repeated=\"1024\"/></table:table-row></table:table>";

// Each kind of write lands in a different place in kTable; written cells, untouched neighbours and
// the unchanged settings part are all checked after a save and reopen.
TEST(OdsWrite, WrittenCellsReadBackAndTheRestStays) {
    // The row 4 text uses both "\n" and "\r\n"; it reads back with "\n" only, as the expected
    // value below shows.
    const Write writes[] = {
        {1, 2, "007"},           // replaces a number, keeps its style and comment
        {3, 2, "mitten"},        // inside a run of rows and a run of cells
        {3, 7, "  zwei  Leer "}, // beyond the row's cells; spaces kept
        {9, 1, "A & <B>\tTab"},  // inside the trailing empty run
        {4, 1, "Zeile\neins\r\nzwei"},
    };
    ScratchFolder folder;
    const std::string path = folder.file("liste.ods");
    // The settings part names the sheet "Liste"; the last check compares it byte for byte after
    // the save.
    test::writeOds(path, odsContent(kTable), test::odsSettings("Liste"));
    {
        // The block closes the writing session before the read-only session below reopens the same
        // file. The second argument to open is false here for writing and true further down for
        // reading only.
        OdsSpreadsheet sheet;
        ASSERT_TRUE(sheet.open(path, false)) << sheet.errorMessage();
        for (const Write& write : writes) {
            // Each cell is set to text format before its value is written.
            ASSERT_TRUE(sheet.setTextFormat(write.row, write.column)) << sheet.errorMessage();
            ASSERT_TRUE(sheet.setValue(write.row, write.column, write.text)) << sheet.errorMessage();
        }
        ASSERT_TRUE(sheet.save()) << sheet.errorMessage();
    }
    OdsSpreadsheet sheet;
    ASSERT_TRUE(sheet.open(path, true)) << sheet.errorMessage();
    for (const Write& write : writes) {
        // Only the row 4 write differs on read-back: its "\r\n" comes back as a single "\n".
        const std::string expected = write.row == 4 ? "Zeile\neins\nzwei" : write.text;
        EXPECT_EQ(sheet.cellText(write.row, write.column), expected) << write.row << "/" << write.column;
    }
    // Cells that were not written. (2,3) and (5,2) lie in the four-row run on both sides of the
    // rows cut out for rows 3 and 4. (3,4) lies just past that row's three repeated cells. (1,3)
    // lies past row 1's two cells. (6,1), (8,1) and (10,1) lie in the empty run on both sides of
    // row 9.
    const struct {
        long long row;
        int column;
        const char* text;
    } kept[] = {{1, 1, "Name"}, {2, 1, "x"}, {2, 3, "x"}, {3, 1, "x"}, {3, 3, "x"}, {3, 4, ""},
                {5, 2, "x"},    {5, 3, "x"}, {6, 1, ""},  {8, 1, ""},  {10, 1, ""}, {1, 3, ""}};
    for (const auto& cell : kept)
        EXPECT_EQ(sheet.cellText(cell.row, cell.column), cell.text) << cell.row << "/" << cell.column;
    // Rows 6 to 8 and 10 onward are still empty, so row 9, written into the trailing run, is the
    // last used row.
    EXPECT_EQ(sheet.lastUsedRow(), 9);

    const std::string content = readZipEntry(path, "content.xml");
    // The replaced number keeps style ce1 and its note. Its value type becomes string, and the new
    // paragraph comes after the note.
    EXPECT_NE(content.find("table:style-name=\"ce1\" office:value-type=\"string\"><office:annotation>"
                           "<text:p>Notiz</text:p></office:annotation><text:p>007</text:p>"),
              std::string::npos)
        << content;
    // The old numeric value attribute is gone, not just overridden.
    EXPECT_EQ(content.find("office:value=\"7\""), std::string::npos);
    // Spaces are encoded as in OpenDocument text. "  zwei  Leer " has two leading spaces, which
    // become one text:s with c=2. Then comes "zwei", one literal space and a text:s for the second
    // space, then "Leer", and a text:s for the trailing space.
    EXPECT_NE(content.find("<text:p><text:s text:c=\"2\"/>zwei <text:s/>Leer<text:s/></text:p>"), std::string::npos);
    // The table declared two columns and column 7 (G) was written, so one more declaration
    // repeated 5 times makes 2 + 5 = 7.
    EXPECT_NE(content.find("<table:table-column table:number-columns-repeated=\"5\"/>"), std::string::npos)
        << "columns up to G are declared";
    // No run is expanded: the trailing run of empty rows is cut into two pieces around row 9.
    EXPECT_LT(content.size(), 4000u);
    // Parts other than the content are written back unchanged.
    EXPECT_EQ(readZipEntry(path, "settings.xml"), test::odsSettings("Liste"));
}

// Each case writes one cell into a small content part, then checks which byte pieces the saved
// part contains, that the cell reads back, and the last used row.
TEST(OdsWrite, ChangedRowsAreSplicedIntoTheTextAsRead) {
    // The root declares the office and table namespaces but no text namespace, so a write must add
    // that declaration.
    const std::string root = "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                             "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\"><office:body>"
                             "<office:spreadsheet>";
    const std::string end = "</office:spreadsheet></office:body></office:document-content>";
    // A row with single-quoted attributes, a space before ">", an entity and a double space. Where
    // this row appears unchanged in an expected piece, the row was copied as read rather than
    // serialized again. Where it appears with double quotes and no space, that row was rewritten.
    const std::string untouched = "<table:table-row table:style-name='ro1' ><table:table-cell office:value-type='string'>"
                                  "<text:p>Alt  &amp; bleibt</text:p></table:table-cell></table:table-row>";
    // The expected list holds substrings that must each occur somewhere in the saved content part;
    // their order is not checked.
    struct Case {
        const char* name;
        std::string content;
        Write write;
        long long lastRow;
        std::vector<std::string> expected; // pieces of the written content part
    };
    // Every case's content differs in one way. A write between two untouched rows leaves both byte
    // for byte. A self-closing table is opened, with rows 1 and 2 as one repeated empty row before
    // row 3. A missing text namespace is declared on the root. A prefix bound to a foreign URI is
    // not used; the office URI's other prefix is used, or "office2" and "text2" are declared when
    // no free prefix exists. A repeat written as t2:number-rows-repeated still counts, so "Ende"
    // is row 4. A column declared after the rows does not count, and the added declaration goes
    // before the row. A row inside a row group is found.
    const Case cases[] = {
        {"untouched rows keep their bytes",
         odsContent("<table:table table:name=\"T\">" + untouched + "<table:table-row><table:table-cell/>"
                    "</table:table-row>" + untouched + "</table:table>"),
         {2, 1, "neu"}, 3,
         {untouched + "<table:table-row><table:table-cell office:value-type=\"string\"><text:p>neu</text:p>"
                      "</table:table-cell></table:table-row>" + untouched}},
        {"self-closing table gets rows", odsContent("<table:table table:name=\"T\"/>"), {3, 2, "neu"}, 3,
         {"<table:table table:name=\"T\"><table:table-row table:number-rows-repeated=\"2\"><table:table-cell/>"
          "</table:table-row><table:table-row><table:table-cell/><table:table-cell office:value-type=\"string\">"
          "<text:p>neu</text:p></table:table-cell></table:table-row></table:table>"}},
        {"text namespace declared when missing",
         root + "<table:table table:name=\"T\"><table:table-column/></table:table>" + end, {1, 1, "neu"}, 1,
         {" xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body>",
          "<table:table-column/><table:table-row><table:table-cell office:value-type=\"string\"><text:p>neu"}},
        {"office prefix bound to another namespace",
         "<office:document-content xmlns:office=\"urn:example:office\" xmlns:o=\"urn:oasis:names:tc:opendocument:"
         "xmlns:office:1.0\" xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\"><o:body><o:spreadsheet>"
         "<table:table table:name=\"T\"/></o:spreadsheet></o:body></office:document-content>",
         {1, 1, "neu"}, 1,
         {"xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" xmlns:text=\"urn:oasis:names:tc:"
          "opendocument:xmlns:text:1.0\"><o:body>", "<table:table-cell o:value-type=\"string\"><text:p>neu"}},
        {"office and text prefixes taken",
         "<office:document-content xmlns:office=\"urn:example:office\" xmlns:text=\"urn:example:text\" "
         "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\"><office:body><office:spreadsheet>"
         "<table:table table:name=\"T\"/></office:spreadsheet></office:body></office:document-content>",
         {1, 1, "neu"}, 1,
         {" xmlns:office2=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" xmlns:text2=\"urn:oasis:names:tc:"
          "opendocument:xmlns:text:1.0\"><office:body>",
          "<table:table-cell office2:value-type=\"string\"><text2:p>neu</text2:p>"}},
        {"run counted under another prefix",
         odsContent("<table:table table:name=\"T\"><table:table-row xmlns:t2=\"urn:oasis:names:tc:opendocument:"
                    "xmlns:table:1.0\" t2:number-rows-repeated=\"3\"><table:table-cell/></table:table-row>"
                    "<table:table-row><table:table-cell office:value-type=\"string\"><text:p>Ende</text:p>"
                    "</table:table-cell></table:table-row></table:table>"),
         {2, 1, "neu"}, 4,
         {"<table:table-row xmlns:t2=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\"><table:table-cell "
          "office:value-type=\"string\"><text:p>neu</text:p>"}},
        {"column declared after the rows",
         odsContent("<table:table table:name=\"T\"><table:table-column/>" + untouched + "<table:table-column/>"
                    "</table:table>"),
         {1, 3, "neu"}, 1,
         {"<table:table-column/><table:table-column table:number-columns-repeated=\"2\"/><table:table-row "
          "table:style-name=\"ro1\">"}},
        {"row inside a group", odsContent("<table:table table:name=\"T\"><table:table-row-group>" + untouched +
                                          untouched + "</table:table-row-group></table:table>"),
         {2, 2, "neu"}, 2,
         {"<table:table-row-group>" + untouched + "<table:table-row table:style-name=\"ro1\">"}},
    };
    ScratchFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case reuses the same file name; writeOds replaces the previous case's file.
        const std::string path = folder.file("liste.ods");
        test::writeOds(path, c.content);
        {
            OdsSpreadsheet sheet;
            ASSERT_TRUE(sheet.open(path, false)) << sheet.errorMessage();
            // These cases call setValue without setTextFormat.
            ASSERT_TRUE(sheet.setValue(c.write.row, c.write.column, c.write.text)) << sheet.errorMessage();
            ASSERT_TRUE(sheet.save()) << sheet.errorMessage();
        }
        const std::string content = readZipEntry(path, "content.xml");
        for (const std::string& piece : c.expected)
            EXPECT_NE(content.find(piece), std::string::npos) << piece << "\n" << content;
        OdsSpreadsheet sheet;
        ASSERT_TRUE(sheet.open(path, true)) << sheet.errorMessage();
        // The written text must read back unchanged in every case, whatever prefixes or runs the
        // file used.
        EXPECT_EQ(sheet.cellText(c.write.row, c.write.column), c.write.text);
        // lastRow counts rows as the table defines them, including repeated rows, for example 3 +
        // 1 = 4 in the case with the prefixed repeat.
        EXPECT_EQ(sheet.lastUsedRow(), c.lastRow);
    }
}

// Written cells in rows of every shape: runs split around them, rows cut out of repeated rows, cells added past
// the row's end, covered and commented cells; every cell of the table reads back as expected.
TEST(OdsWrite, RowsOfEveryShapeReadBackAsWritten) {
    // The support code supplies the table, the writes and expected(row, column), which gives each
    // cell's expected text. lastRow and lastColumn bound the cells it describes.
    const test::RowShapes shapes = test::rowShapes();
    ScratchFolder folder;
    const std::string path = folder.file("formen.ods");
    test::writeOds(path, odsContent(shapes.table), test::odsSettings("Formen"));
    {
        OdsSpreadsheet sheet;
        ASSERT_TRUE(sheet.open(path, false)) << sheet.errorMessage();
        // Every write sets text format first, as in the first test.
        for (const auto& write : shapes.writes) {
            ASSERT_TRUE(sheet.setTextFormat(write.row, write.column)) << sheet.errorMessage();
            ASSERT_TRUE(sheet.setValue(write.row, write.column, write.text)) << sheet.errorMessage();
        }
        // Written rows read back before the save as they will be after it.
        for (long long row = 1; row <= shapes.lastRow + 1; ++row)
            for (int column = 1; column <= shapes.lastColumn; ++column)
                ASSERT_EQ(sheet.cellText(row, column), shapes.expected(row, column)) << row << "/" << column;
        ASSERT_TRUE(sheet.save()) << sheet.errorMessage();
    }
    OdsSpreadsheet sheet;
    ASSERT_TRUE(sheet.open(path, true)) << sheet.errorMessage();
    // Reading two rows and two columns beyond the shape checks that no write spilled into cells
    // after the table's end.
    for (long long row = 1; row <= shapes.lastRow + 2; ++row)
        for (int column = 1; column <= shapes.lastColumn + 2; ++column)
            EXPECT_EQ(sheet.cellText(row, column), shapes.expected(row, column)) << row << "/" << column;
    EXPECT_EQ(sheet.lastUsedRow(), shapes.lastRow);

    const std::string content = readZipEntry(path, "content.xml");
    pugi::xml_document parsed;
    // The spliced text must still be well-formed XML, not only contain the expected pieces.
    EXPECT_TRUE(parsed.load_string(content.c_str())) << content;
    for (const char* piece : {
             // the untouched rest of a changed row stays as it was
             "<text:p>Notiz</text:p></office:annotation></table:table-cell><!-- Kommentar --><table:table-cell "
             "office:value-type=\"string\"><text:p><text:s text:c=\"2\"/>vier</text:p></table:table-cell>"
             "</table:table-row>",
             // a comment stays, the value goes, markup is escaped and spaces and tabs are kept
             "<table:table-cell office:value-type=\"string\"><office:annotation><text:p>Notiz</text:p>"
             "</office:annotation><text:p>B7 &amp; &lt;x&gt;<text:tab/> <text:s/>y<text:s/></text:p>",
             // a single-quoted value keeps its quotes where the cell is copied
             "<table:table-cell office:value-type=\"string\" office:string-value=\"&quot;q&quot;\"><text:p>\"q\"",
             // one row of four is written, the two after it stay a run
             "<table:table-row table:number-rows-repeated=\"2\"><table:table-cell table:number-columns-repeated=\"2\" "
             "office:value-type=\"string\"><text:p>w</text:p></table:table-cell></table:table-row>",
             "<text:p>Zeile</text:p><text:p>zwei</text:p>"})
        EXPECT_NE(content.find(piece), std::string::npos) << piece << "\n" << content;
}

// A document read and closed is opened again from what was scanned only while the file holds the same bytes.
TEST(OdsWrite, NextOpenSeesTheFileAsItIsNow) {
    // Builds a one-table content part whose only cell, A1, holds the given string.
    const auto documentWith = [](const std::string& value) {
        return odsContent("<table:table table:name=\"T\"><table:table-row><table:table-cell office:value-type="
                          "\"string\"><text:p>" + value + "</text:p></table:table-cell></table:table-row></table:table>");
    };
    // Each case changes the file in its own way between the read-only session and the writing
    // session. The next open must show A1 as the file holds it then.
    const struct {
        const char* name;
        std::function<void(const std::string& path)> between; // what happens to the file after the first session
        std::string expected;                                  // A1 as the next session reads it
    } cases[] = {
        {"unchanged", [](const std::string&) {}, "Anna"},
        {"rewritten in place", [&](const std::string& path) { test::writeOds(path, documentWith("Bert")); }, "Bert"},
        {"replaced", [&](const std::string& path) {
             // Writing to a new file and renaming it over the old path gives the path a different
             // file rather than new bytes in the same one.
             test::writeOds(path + ".new", documentWith("Carl"));
             std::filesystem::rename(path + ".new", path);
         }, "Carl"},
        {"unsaved change", [](const std::string& path) {
             // This writer changes A1 and quits without saving, so the file on disk still holds
             // "Anna".
             OdsSpreadsheet writer;
             ASSERT_TRUE(writer.open(path, false)) << writer.errorMessage();
             ASSERT_TRUE(writer.setValue(1, 1, "Dora"));
             writer.quit();
         }, "Anna"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        const std::string path = folder.file("namen.ods");
        // Every case starts from a fresh folder whose A1 holds "Anna".
        test::writeOds(path, documentWith("Anna"));
        {
            OdsSpreadsheet reader;
            ASSERT_TRUE(reader.open(path, true)) << reader.errorMessage();
            EXPECT_EQ(reader.cellText(1, 1), "Anna");
            // Quitting after reading ends the first session.
            reader.quit();
        }
        c.between(path);
        OdsSpreadsheet writer;
        ASSERT_TRUE(writer.open(path, false)) << writer.errorMessage();
        // A1 must show the file as it is now, not the "Anna" that the first session read.
        EXPECT_EQ(writer.cellText(1, 1), c.expected);
        ASSERT_TRUE(writer.setValue(1, 2, "Herr"));
        // Saving B1 must keep the A1 that this session saw, as the check session below confirms.
        ASSERT_TRUE(writer.save()) << writer.errorMessage();
        writer.quit();
        OdsSpreadsheet check;
        ASSERT_TRUE(check.open(path, true)) << check.errorMessage();
        EXPECT_EQ(check.cellText(1, 1), c.expected);
        EXPECT_EQ(check.cellText(1, 2), "Herr");
    }
}

TEST(OdsWrite, FixtureKeepsItsOtherPartsByteForByte) {
    ScratchFolder folder;
    // A copy of the fixture is edited; the pristine fixture file is the reference for every
    // compared part.
    const std::string path = test::copyFixture(folder, "lo_formats.ods");
    OdsSpreadsheet sheet;
    ASSERT_TRUE(sheet.open(path, false)) << sheet.errorMessage();
    ASSERT_TRUE(sheet.setValue(2, 7, "Frau"));
    ASSERT_TRUE(sheet.save()) << sheet.errorMessage();
    // Only the content part may change. Each listed part must read back byte for byte as it was in
    // the fixture.
    for (const char* part : {"mimetype", "styles.xml", "settings.xml", "meta.xml", "META-INF/manifest.xml"})
        EXPECT_EQ(readZipEntry(path, part), readZipEntry(test::fixturePath("lo_formats.ods"), part)) << part;
}

TEST(OdsWrite, FailedOrRefusedSavesLoseNothing) {
    ScratchFolder folder;
    const std::string path = folder.file("liste.ods");
    test::writeOds(path, odsContent(kTable));
    const std::string before = test::readFile(path);

    // The commitCheck callback refuses the commit and fills in the error text. The save must
    // report that text, keep the file's bytes and leave nothing else in the folder.
    OdsSpreadsheet failing(OdsOptions{.commitCheck = [](const std::string&, std::string& error) {
        error = "disk full";
        return false;
    }});
    ASSERT_TRUE(failing.open(path, false)) << failing.errorMessage();
    ASSERT_TRUE(failing.setValue(1, 1, "neu"));
    EXPECT_FALSE(failing.save());
    EXPECT_NE(failing.errorMessage().find("disk full"), std::string::npos);
    EXPECT_EQ(test::readFile(path), before);
    // The folder held only the document before the save, so any second entry would be a file the
    // failed save left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1) << "temporary file left";

    OdsSpreadsheet readOnly;
    // A session opened read-only refuses both setValue and save, and the file stays unchanged.
    ASSERT_TRUE(readOnly.open(path, true));
    EXPECT_FALSE(readOnly.setValue(1, 1, "neu"));
    EXPECT_FALSE(readOnly.save());
    EXPECT_EQ(test::readFile(path), before);
}

TEST(OdsWrite, ProtectedTableRefusesItsLockedCellsOnly) {
    // A cell's style decides: its own, else its row's default, else its column's; a style without a word on
    // protection takes its parent's, and in the end the default cell style's, which locks.
    const std::string styles =
        "<office:automatic-styles>"
        "<style:style style:name=\"open\" style:family=\"table-cell\" style:parent-style-name=\"Offen\"/>"
        "<style:style style:name=\"hidden\" style:family=\"table-cell\">"
        "<style:table-cell-properties style:cell-protect=\"formula-hidden\"/></style:style>"
        "<style:style style:name=\"both\" style:family=\"table-cell\" style:parent-style-name=\"Offen\">"
        "<style:table-cell-properties style:cell-protect=\"hidden-and-protected\"/></style:style>"
        "</office:automatic-styles>";
    // Builds the content part with the given value of table:protected. Column 1 defaults to style
    // "Default" and column 2 to "open". Row 1 has cells styled "hidden", unstyled and "both". Row
    // 2 defaults to "hidden". Row 3 does not exist.
    const auto content = [&](const char* protectedValue) {
        return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                           "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
                           "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
                           "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\">") +
               styles + "<office:body><office:spreadsheet><table:table table:name=\"T\" table:protected=\"" +
               protectedValue +
               "\"><table:table-column table:default-cell-style-name=\"Default\"/>"
               "<table:table-column table:default-cell-style-name=\"open\"/>"
               "<table:table-row><table:table-cell table:style-name=\"hidden\"/><table:table-cell/>"
               "<table:table-cell table:style-name=\"both\"/></table:table-row>"
               "<table:table-row table:default-cell-style-name=\"hidden\"><table:table-cell/></table:table-row>"
               "</table:table></office:spreadsheet></office:body></office:document-content>";
    };
    // The shared styles: "Offen" turns protection off, and "Default" and the default style say
    // nothing about protection.
    const std::string commonStyles =
        "<office:document-styles xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\"><office:styles>"
        "<style:default-style style:family=\"table-cell\"/>"
        "<style:style style:name=\"Default\" style:family=\"table-cell\"/>"
        "<style:style style:name=\"Offen\" style:family=\"table-cell\" style:parent-style-name=\"Default\">"
        "<style:table-cell-properties style:cell-protect=\"none\"/></style:style>"
        "</office:styles></office:document-styles>";
    // (1,1) has "hidden", whose formula-hidden does not lock. (1,2) falls to column style "open",
    // then its parent "Offen", which is none. (1,3) has "both", which is protected. (2,1) takes
    // row 2's "hidden". (3,1) falls to column style "Default" and then to the default, which
    // locks. (3,2) falls to "open". (3,3) has no column declaration, so it falls to the locking
    // default.
    const struct {
        long long row;
        int column;
        bool writable;
    } cells[] = {{1, 1, true}, {1, 2, true}, {1, 3, false}, {2, 1, true}, {3, 1, false}, {3, 2, true}, {3, 3, false}};
    for (const char* protectedValue : {"true", "false"}) {
        SCOPED_TRACE(std::string("protected ") + protectedValue);
        ScratchFolder folder;
        const std::string path = folder.file("geschuetzt.ods");
        // The archive holds only these three parts, so styles come from just the two style sources
        // shown here.
        test::writeZip(path, {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                              {"content.xml", content(protectedValue)},
                              {"styles.xml", commonStyles}});
        OdsSpreadsheet sheet;
        ASSERT_TRUE(sheet.open(path, false)) << sheet.errorMessage();
        for (const auto& c : cells) {
            // When the table is not protected, every cell is writable whatever its style.
            const bool expected = c.writable || std::string(protectedValue) == "false";
            EXPECT_EQ(sheet.canWrite(c.row, c.column), expected) << c.row << "/" << c.column << " " << sheet.errorMessage();
            // setValue must agree with canWrite for each cell.
            EXPECT_EQ(sheet.setValue(c.row, c.column, "x"), expected) << c.row << "/" << c.column;
        }
    }
}

} // namespace
} // namespace tallivor
