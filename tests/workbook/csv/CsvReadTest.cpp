// Reading lists as they arrive: encodings, delimiters and quoting found from the bytes, every field as text.

#include "XlsxTestSupport.h"

#include "workbook/csv/CsvSpreadsheet.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

namespace tallivor {
namespace {

using test::ScratchFolder;

// One expected cell, addressed by 1-based row and column as cellText takes them.
struct Cell {
    long long row;
    int column;
    const char* text;
};

// What opening one byte string must find: the detected encoding, delimiter and line ending, the
// record count that lastUsedRow reports, and sample cells.
struct ReadCase {
    const char* name;
    std::string bytes;
    TextEncoding encoding;
    char delimiter;
    const char* lineEnding;
    long long lastRow;
    std::vector<Cell> cells;
};

// Binary mode lets line endings and encoded bytes reach the file exactly as given.
std::string writeBytes(const ScratchFolder& folder, const std::string& name, const std::string& bytes) {
    const std::string path = folder.file(name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// Prefixes the FF FE byte order mark and writes each 16-bit unit low byte first, so ö (U+00F6)
// becomes F6 00. A character outside the basic plane arrives as two surrogate units, four bytes.
std::string utf16le(const std::u16string& text) {
    std::string bytes = "\xFF\xFE";
    for (const char16_t unit : text)
        bytes += static_cast<char>(unit & 0xFF), bytes += static_cast<char>(unit >> 8);
    return bytes;
}

// Like utf16le, but with the FE FF mark and the high byte first, so ö becomes 00 F6.
std::string utf16be(const std::u16string& text) {
    std::string bytes = "\xFE\xFF";
    for (const char16_t unit : text)
        bytes += static_cast<char>(unit >> 8), bytes += static_cast<char>(unit & 0xFF);
    return bytes;
}

// Traced expectations: a field read past a record's end, as row 3 column 3 in the first case, is
// empty text. In the blank-lines case the records are "a;b", "", "c;d", "", ";". The last two hold
// only empty fields, so lastUsedRow is 3. An empty file still reports a semicolon, CRLF and zero
// records.
const std::vector<ReadCase>& readCases() {
    static const std::vector<ReadCase> cases = {
        {"utf8 semicolon keeps leading zeros", "Name;Nr\nHerr Hans Müller;007\nAnna;1.234,50\n", TextEncoding::Utf8,
         ';', "\n", 3, {{1, 1, "Name"}, {2, 1, "Herr Hans Müller"}, {2, 2, "007"}, {3, 2, "1.234,50"}, {3, 3, ""}}},
        {"utf8 bom comma crlf quoted", "\xEF\xBB\xBFName,Ort\r\n\"Müller, Hans\",\"Zeile\r\nzwei\"\r\n\"A \"\"B\"\"\",\r\n",
         TextEncoding::Utf8Bom, ',', "\r\n", 3,
         {{1, 1, "Name"}, {2, 1, "Müller, Hans"}, {2, 2, "Zeile\r\nzwei"}, {3, 1, "A \"B\""}, {3, 2, ""}}},
        {"windows-1252 pipe", "Name|Ort\r\nJ\xF6rg Wei\xDF|\x80-Stadt\r\n", TextEncoding::Windows1252, '|', "\r\n", 2,
         {{2, 1, "Jörg Weiß"}, {2, 2, "€-Stadt"}}},
        {"utf16le tab", utf16le(u"Name\tOrt\r\nZoë\tK\u00F6ln\r\n"), TextEncoding::Utf16LittleEndian, '\t', "\r\n", 2,
         {{2, 1, "Zoë"}, {2, 2, "Köln"}}},
        {"utf16be semicolon", utf16be(u"Name;Ort\n\U0001F600;x\n"), TextEncoding::Utf16BigEndian, ';', "\n", 2,
         {{2, 1, "\U0001F600"}, {2, 2, "x"}}},
        {"one column of names with commas", "Name\nMüller, Hans\nSchmidt, Anna\n", TextEncoding::Utf8, ';', "\n", 3,
         {{2, 1, "Müller, Hans"}, {3, 1, "Schmidt, Anna"}}},
        {"ragged comma list", "a,b,c\n1,2\n3,4,5,6\n", TextEncoding::Utf8, ',', "\n", 3, {{2, 3, ""}, {3, 4, "6"}}},
        {"semicolon wins over commas in fields", "Name;Ort\nMüller, Hans;Köln\n", TextEncoding::Utf8, ';', "\n", 2,
         {{2, 1, "Müller, Hans"}, {2, 2, "Köln"}}},
        {"blank lines count, trailing ones do not", "a;b\n\nc;d\n\n;\n", TextEncoding::Utf8, ';', "\n", 3,
         {{2, 1, ""}, {3, 2, "d"}}},
        {"no line break at the end, CR only", "a;b\rc;d", TextEncoding::Utf8, ';', "\r", 2, {{2, 2, "d"}}},
        {"text after a closing quote", "\"ab\"c;d\n", TextEncoding::Utf8, ';', "\n", 1, {{1, 1, "abc"}, {1, 2, "d"}}},
        {"quote inside an unquoted field", "O\"Neil;x\n", TextEncoding::Utf8, ';', "\n", 1, {{1, 1, "O\"Neil"}}},
        {"empty file", "", TextEncoding::Utf8, ';', "\r\n", 0, {{1, 1, ""}}},
    };
    return cases;
}

// Each case rewrites list.csv in the one scratch folder. The second argument true opens the list
// read-only.
TEST(CsvRead, EncodingDelimiterAndFields) {
    ScratchFolder folder;
    // Quoting is lenient: text after a closing quote joins the field ("ab" then c gives abc), and
    // a quote inside an unquoted field stays as a plain character.
    for (const ReadCase& c : readCases()) {
        SCOPED_TRACE(c.name);
        const std::string path = writeBytes(folder, "list.csv", c.bytes);
        CsvSpreadsheet sheet;
        ASSERT_TRUE(sheet.open(path, true)) << sheet.errorMessage();
        EXPECT_EQ(sheet.encoding(), c.encoding);
        EXPECT_EQ(sheet.dialect().delimiter, c.delimiter);
        EXPECT_EQ(sheet.dialect().lineEnding, c.lineEnding);
        EXPECT_EQ(sheet.lastUsedRow(), c.lastRow);
        for (const Cell& cell : c.cells)
            EXPECT_EQ(sheet.cellText(cell.row, cell.column), cell.text) << cell.row << "/" << cell.column;
    }
}

// The three fixtures carry the same five records in different encodings and dialects, so one set
// of expectations covers all of them. Embedded delimiters, doubled quotes, a line break inside a
// field and an empty field must survive every dialect.
TEST(CsvRead, FixturesWrittenByPythonsCsvModule) {
    const char* const fixtures[] = {"py_cp1252_semicolon.csv", "py_utf8bom_quoteall.csv", "py_utf16_tab.csv"};
    for (const char* fixture : fixtures) {
        SCOPED_TRACE(fixture);
        CsvSpreadsheet sheet;
        ASSERT_TRUE(sheet.open(test::fixturePath(fixture), true)) << sheet.errorMessage();
        EXPECT_EQ(sheet.lastUsedRow(), 5);
        EXPECT_EQ(sheet.cellText(2, 1), "Herr Jörg Weiß");
        EXPECT_EQ(sheet.cellText(2, 2), "007");
        EXPECT_EQ(sheet.cellText(3, 1), "Müller, Hans");
        EXPECT_EQ(sheet.cellText(3, 3), "Düsseldorf; Nord");
        EXPECT_EQ(sheet.cellText(4, 1), "Anna \"Anni\" Schmidt");
        EXPECT_EQ(sheet.cellText(4, 3), "Zeile eins\nZeile zwei");
        EXPECT_EQ(sheet.cellText(5, 2), "");
        EXPECT_EQ(sheet.cellText(5, 3), "€-Stadt");
    }
}

// A failed open must give a message naming both the path and the specific cause.
TEST(CsvRead, BadInputGetsAClearMessage) {
    struct BadCase {
        const char* name;
        std::string bytes;
        const char* message;
    };
    // The zip case starts with an archive signature. The odd UTF-16 case has a mark and one byte
    // left over. The lone surrogate reads as unit D800 followed by ';' (003B), which is not a low
    // surrogate.
    const BadCase cases[] = {
        {"quote does not close", "a;b\n\"offen;c\nd;e\n", "das Anf\u00FChrungszeichen, das in Zeile 2 beginnt, wird nicht geschlossen"},
        {"zip archive", std::string("PK\x03\x04\x14\0\0\0\x08\0", 10) + "xl/workbook.xml", "keine Textdatei"},
        {"nul in utf-8", std::string("a;b\n\0;c\n", 8), "keine Textdatei"},
        {"odd utf-16", "\xFF\xFE" "a", "keine Textdatei"},
        {"lone surrogate", std::string("\xFF\xFE\x00\xD8;\x00", 6), "keine Textdatei"},
    };
    ScratchFolder folder;
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = writeBytes(folder, "bad.csv", c.bytes);
        CsvSpreadsheet sheet;
        EXPECT_FALSE(sheet.open(path, false));
        EXPECT_NE(sheet.errorMessage().find("Die Arbeitsmappe " + path + " kann nicht geöffnet werden: "), std::string::npos)
            << sheet.errorMessage();
        EXPECT_NE(sheet.errorMessage().find(c.message), std::string::npos) << sheet.errorMessage();
        // lastUsedRow stays 0 after a failed open, so nothing from a half-read file is visible.
        EXPECT_EQ(sheet.lastUsedRow(), 0);
    }
    // A missing path is refused with a not-found message, even when opened read-only.
    CsvSpreadsheet sheet;
    EXPECT_FALSE(sheet.open(folder.file("fehlt.csv"), true));
    EXPECT_NE(sheet.errorMessage().find("Datei oder Ordner nicht gefunden"), std::string::npos) << sheet.errorMessage();
}

} // namespace
} // namespace tallivor
