// Writing into lists: the file keeps its encoding, byte order mark, delimiter, line breaks and quoting; records
// that were not written stay byte for byte; a save that cannot be done leaves the file as it was.

#include "XlsxTestSupport.h"

#include "workbook/csv/CsvSpreadsheet.h"
#include "workbook/csv/CsvTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace tallivor {
namespace {

using test::readFile;
using test::ScratchFolder;

// One write: the 1-based row and column and the text set there, applied in the order listed.
struct Write {
    long long row;
    int column;
    const char* text;
};

// The file's bytes before, the writes, and the exact bytes expected after the save.
struct WriteCase {
    const char* name;
    std::string before;
    std::vector<Write> writes;
    std::string after;
};

// Binary mode leaves CR, LF and single-byte encodings untouched.
std::string writeBytes(const ScratchFolder& folder, const std::string& name, const std::string& bytes) {
    const std::string path = folder.file(name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

TEST(CsvWrite, SavedBytesKeepTheFilesStyle) {
    // In the first case the list grows to three columns. The header gets an empty third field
    // ("Name;Nr;"), row 3 keeps its empty second field (";;Sehr geehrter Herr"), and ä is stored
    // as the Windows-1252 byte E4. A value holding the delimiter, a quote or a line break is
    // quoted with inner quotes doubled: x, "y" becomes "x, ""y""". In a file that quotes every
    // field, the new value is quoted too.
    const WriteCase cases[] = {
        {"german export widened to three columns",
         "Name;Nr\r\nJ\xF6rg;007\r\n\"M\xFCller; Hans\";\r\n",
         {{2, 3, "Männlich"}, {3, 3, "Sehr geehrter Herr"}},
         "Name;Nr;\r\nJ\xF6rg;007;M\xE4nnlich\r\n\"M\xFCller; Hans\";;Sehr geehrter Herr\r\n"},
        {"value needing quotes", "a,b\nc,d\n", {{2, 2, "x, \"y\""}, {1, 1, "Zeile\nzwei"}},
         "\"Zeile\nzwei\",b\nc,\"x, \"\"y\"\"\"\n"},
        {"quote-everything file with byte order mark", "\xEF\xBB\xBF\"a\",\"b\"\n\"c\",\"d\"\n", {{2, 2, "Frau"}},
         "\xEF\xBB\xBF\"a\",\"b\"\n\"c\",\"Frau\"\n"},
        {"rows added after a last line without break", "a;b\nc;d", {{4, 1, "neu"}},
         "a;b\nc;d\n;\nneu;"},
        {"rows added after a last line break", "a;b\r\n", {{2, 2, "x"}}, "a;b\r\n;x\r\n"},
        {"untouched odd records stay as they were", "\"a\"b;\"c\"\"\";\n x ; y \n", {{2, 2, "neu"}},
         "\"a\"b;\"c\"\"\";\n x ;neu\n"},
        {"mixed line breaks kept", "a;b\r\nc;d\ne;f\r\n", {{2, 1, "C"}}, "a;b\r\nC;d\ne;f\r\n"},
        {"tab list", "a\tb\nc\td\n", {{1, 2, "x\ty"}}, "a\t\"x\ty\"\nc\td\n"},
        {"written twice, last value stays", "a;b\n", {{1, 2, "eins"}, {1, 2, "zwei"}}, "a;zwei\n"},
    };
    // Rows added past the end are padded with empty records of the list's width (";"). A missing
    // final line break stays missing after the last new row, and each record keeps its own line
    // break. In an untouched odd record only the rewritten field changes, so " x " keeps its
    // spaces.
    ScratchFolder folder;
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = writeBytes(folder, "list.csv", c.before);
        CsvSpreadsheet sheet;
        ASSERT_TRUE(sheet.open(path, false)) << sheet.errorMessage();
        for (const Write& write : c.writes) {
            ASSERT_TRUE(sheet.setTextFormat(write.row, write.column)) << sheet.errorMessage();
            ASSERT_TRUE(sheet.setValue(write.row, write.column, write.text)) << sheet.errorMessage();
            // cellText returns the new value at once, before any save.
            EXPECT_EQ(sheet.cellText(write.row, write.column), write.text);
        }
        ASSERT_TRUE(sheet.save()) << sheet.errorMessage();
        EXPECT_EQ(readFile(path), c.after);
    }
}

TEST(CsvWrite, Utf16ListStaysUtf16WithItsByteOrderMark) {
    ScratchFolder folder;
    // These bytes read "N;x\n" in UTF-16LE behind the FF FE mark.
    const std::string path = writeBytes(folder, "list.csv", std::string("\xFF\xFEN\0;\0x\0\n\0", 10));
    CsvSpreadsheet sheet;
    ASSERT_TRUE(sheet.open(path, false)) << sheet.errorMessage();
    ASSERT_TRUE(sheet.setValue(1, 2, "Ö€"));
    ASSERT_TRUE(sheet.save()) << sheet.errorMessage();
    // Ö (U+00D6) is written D6 00 and € (U+20AC) AC 20, with the mark kept in front. setValue
    // succeeds here without a prior setTextFormat.
    EXPECT_EQ(readFile(path), std::string("\xFF\xFEN\0;\0\xD6\0\xAC\x20\n\0", 12));
}

// ß fits Windows-1252, so the write to C2 is accepted. Ł (U+0141) does not fit, so setValue for D2
// fails with the character and the encoding named.
TEST(CsvWrite, CharacterOutsideWindows1252LeavesTheFileUnchanged) {
    ScratchFolder folder;
    const std::string before = "Name;Nr\r\nJ\xF6rg;1\r\n";
    const std::string path = writeBytes(folder, "list.csv", before);
    CsvSpreadsheet sheet;
    ASSERT_TRUE(sheet.open(path, false)) << sheet.errorMessage();
    EXPECT_TRUE(sheet.setValue(2, 3, "Weiß"));
    EXPECT_FALSE(sheet.setValue(2, 4, "Łukasz"));
    EXPECT_NE(sheet.errorMessage().find("\"Ł\" (U+0141) l\u00E4sst sich in der Kodierung der Datei nicht speichern: Windows-1252"),
              std::string::npos)
        << sheet.errorMessage();
    // The later save still fails, names cell D2 and leaves the file's bytes as they were, so the
    // accepted C2 value is not written either.
    EXPECT_FALSE(sheet.save());
    EXPECT_NE(sheet.errorMessage().find("Zelle D2"), std::string::npos) << sheet.errorMessage();
    EXPECT_EQ(readFile(path), before);
}

TEST(CsvWrite, FailedOrRefusedSavesLoseNothing) {
    ScratchFolder folder;
    const std::string before = "a;b\n";
    const std::string path = writeBytes(folder, "list.csv", before);

    // commitCheck receives the path and an error string. Returning false stops the save, and its
    // text reaches errorMessage.
    CsvSpreadsheet failing(CsvOptions{.commitCheck = [](const std::string&, std::string& error) {
        error = "disk full";
        return false;
    }});
    ASSERT_TRUE(failing.open(path, false)) << failing.errorMessage();
    ASSERT_TRUE(failing.setValue(1, 1, "x"));
    EXPECT_FALSE(failing.save());
    EXPECT_NE(failing.errorMessage().find("disk full"), std::string::npos);
    EXPECT_EQ(readFile(path), before);
    // Only list.csv may remain in the folder: the refused save must not leave a temporary file
    // beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1) << "temporary file left";

    // Opened with true, the list refuses both writes and saves.
    CsvSpreadsheet readOnly;
    ASSERT_TRUE(readOnly.open(path, true));
    EXPECT_TRUE(readOnly.isReadOnly());
    EXPECT_FALSE(readOnly.setValue(1, 1, "x"));
    EXPECT_FALSE(readOnly.save());

    // A lock file of an office application makes the list read-only, as for workbooks.
    writeBytes(folder, ".~lock.list.csv#", "x");
    // Although opened for writing, the list comes up read-only because of the lock file, and its
    // bytes stay untouched.
    CsvSpreadsheet locked;
    ASSERT_TRUE(locked.open(path, false));
    EXPECT_TRUE(locked.isReadOnly());
    EXPECT_EQ(readFile(path), before);
}

// Saving through a link writes the target's content and leaves link.csv a symbolic link.
TEST(CsvWrite, SaveThroughASymbolicLinkKeepsTheLink) {
    ScratchFolder folder;
    const std::string target = writeBytes(folder, "real.csv", "a;b\n");
    const std::string link = folder.file("link.csv");
    std::filesystem::create_symlink(target, link);
    CsvSpreadsheet sheet;
    ASSERT_TRUE(sheet.open(link, false)) << sheet.errorMessage();
    ASSERT_TRUE(sheet.setValue(1, 2, "c"));
    ASSERT_TRUE(sheet.save()) << sheet.errorMessage();
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(readFile(target), "a;c\n");
}

// Changes kept packed per record must read and write back the same whatever the order: fields rewritten many
// times, records written backwards (which leaves replaced text behind until it is compacted), empty texts.
TEST(CsvWrite, ManyChangesInAnyOrderReadAndWriteBackAsTheLastOneSaid) {
    // Drives CsvTable directly, without the spreadsheet layer: parse, setCell, cell, lastUsedRow
    // and serialize.
    CsvTable table;
    std::string error;
    ASSERT_TRUE(table.parse("Name;Nr\nx;1\n", error)) << error;
    constexpr long long rows = 3000;
    // textOf(5, 1, 0) is "0", then 200 'b' ('a' + 1), then "5". In round 2, column 2 is the empty
    // string, so the last write to that field clears it.
    const auto textOf = [](long long row, int column, int round) {
        return round == 2 && column == 2 ? std::string() :
                                           std::to_string(round) + std::string(200, 'a' + column) + std::to_string(row);
    };
    // Rows run from 3000 down to 2, with columns in the order 3, 1, 2, three times over, so every
    // field is replaced twice before it gets its final text.
    for (int round = 0; round < 3; ++round)
        for (long long row = rows; row >= 2; --row)
            for (const int column : {3, 1, 2})
                table.setCell(row, column, textOf(row, column, round));
    EXPECT_EQ(table.lastUsedRow(), rows);
    // The header gains an empty third field, and row 2's original "x;1" is wholly replaced.
    std::string expected = "Name;Nr;\n";
    for (long long row = 2; row <= rows; ++row) {
        for (const int column : {1, 2, 3}) {
            EXPECT_EQ(table.cell(row, column), textOf(row, column, 2));
            expected += textOf(row, column, 2) + (column < 3 ? ";" : "\n");
        }
    }
    // serialize must give the final texts in row and column order, whatever order they were
    // written in.
    EXPECT_EQ(table.serialize(), expected);
}

// A list longer than a sheet is read and written to its last record: records past a sheet's last row once
// read as empty and could not be written, so a long list's run left them without results and said nothing.
TEST(CsvWrite, ListLongerThanASheetIsReadAndWrittenWhole) {
    ScratchFolder folder;
    // The list has two records past kMaxSheetRow, the last one being "z", so the test passes only
    // if records beyond a sheet's row limit are read and written.
    const long long records = kMaxSheetRow + 2;
    std::string bytes;
    // Each record takes two bytes: "a" or "z" plus a line feed.
    bytes.reserve(static_cast<std::size_t>(records) * 2);
    for (long long row = 1; row <= records; ++row)
        bytes += row == records ? "z\n" : "a\n";
    const std::string path = writeBytes(folder, "long.csv", bytes);

    CsvSpreadsheet list;
    ASSERT_TRUE(list.open(path, false)) << list.errorMessage();
    EXPECT_EQ(list.lastUsedRow(), records);
    EXPECT_EQ(list.cellText(records, 1), "z");
    ASSERT_TRUE(list.setValue(records, 2, "F")) << list.errorMessage();
    ASSERT_TRUE(list.save()) << list.errorMessage();
    // The list is quit before the file is read back.
    list.quit();

    const std::string saved = readFile(path);
    // These are the last seven bytes. The record before the last gained an empty second field
    // ("a;") once the list widened to two columns, and the last reads "z;F".
    EXPECT_EQ(saved.substr(saved.size() - 7), "a;\nz;F\n");
}

} // namespace
} // namespace tallivor
