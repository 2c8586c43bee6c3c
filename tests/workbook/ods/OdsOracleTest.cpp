// LibreOffice opens a document the engine wrote and shows the written cells as text, and the untouched ones as
// they were (slow: one conversion, with a long timeout).

#include "OdsTestSupport.h"

#include "workbook/ods/OdsSpreadsheet.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <vector>

namespace tallivor {
namespace {

// A cell the first test writes and expects back from LibreOffice; row and column count from 1, so
// column 7 is G.
struct Written {
    long long row;
    int column;
    const char* text;
};

// A result writing into columns G to M, a value over a number, leading zeros, quotes and a line break.
const Written kWritten[] = {
    {1, 7, "M"},       {1, 8, "Sehr geehrter Herr"}, {1, 9, "Hans"},   {1, 10, "Müller"}, {2, 7, "007"},
    {2, 8, "O'Neil"},  {2, 9, "A & <B> \"C\""},      {2, 10, "  Leerzeichen "}, {2, 11, "Zeile\nzwei"},
    {12, 7, "neue Zeile"}, {5, 2, "0042"},           {3, 6, "neu"},
};

// Besides the mimetype, it lists exactly the two parts the second test writes, content.xml and
// settings.xml, under the spreadsheet media type.
const char* const kManifest =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:"
    "opendocument:xmlns:manifest:1.0\" manifest:version=\"1.3\"><manifest:file-entry manifest:full-path=\"/\" "
    "manifest:media-type=\"application/vnd.oasis.opendocument.spreadsheet\"/><manifest:file-entry "
    "manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/><manifest:file-entry "
    "manifest:full-path=\"settings.xml\" manifest:media-type=\"text/xml\"/></manifest:manifest>";

// Runs a shell command with standard error merged into the output, which the caller prints on
// failure. Returns -1 when the pipe cannot be opened; otherwise it returns pclose's wait status,
// which is 0 only when the command exited with 0.
int run(const std::string& command, std::string& output) {
    output.clear();
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return -1;
    std::array<char, 4096> buffer;
    std::size_t got;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        output.append(buffer.data(), got);
    return ::pclose(pipe);
}

// The fields of a comma-separated export whose quoted fields may hold line breaks.
std::vector<std::vector<std::string>> splitExport(const std::string& text) {
    // The list starts with one empty row so that the first field has a row to land in.
    std::vector<std::vector<std::string>> rows(1);
    std::string field;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Inside quotes, a doubled quote is one literal quote and the second is skipped: "a""b"
        // yields a"b.
        if (quoted && c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
            field += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && (c == ',' || c == '\n')) {
            rows.back().push_back(field);
            field.clear();
            if (c == '\n')
                rows.emplace_back();
        } else if (quoted || c != '\r') {
            field += c;
        }
    }
    // The last field is added only when the row has fields or text, so "a,b\n" ends in an empty
    // last row instead of a row holding one empty field.
    if (!rows.back().empty() || !field.empty())
        rows.back().push_back(field);
    return rows;
}

TEST(OdsOracle, LibreOfficeReadsTheWrittenCells) {
    // The path comes from a build-time macro; without an executable at that path the test is
    // skipped, not failed.
    const std::string soffice = TALLIVOR_SOFFICE;
    if (soffice.empty() || ::access(soffice.c_str(), X_OK) != 0)
        GTEST_SKIP() << "LibreOffice is not installed";
    test::ScratchFolder folder;
    const std::string path = test::copyFixture(folder, "lo_formats.ods");
    {
        OdsSpreadsheet sheet;
        ASSERT_TRUE(sheet.open(path, false)) << sheet.errorMessage();
        for (const Written& cell : kWritten) {
            // Each cell gets the text format before its value, and the export must give the
            // strings exactly, including "007" and "0042" with their leading zeros.
            ASSERT_TRUE(sheet.setTextFormat(cell.row, cell.column)) << sheet.errorMessage();
            ASSERT_TRUE(sheet.setValue(cell.row, cell.column, cell.text)) << sheet.errorMessage();
        }
        ASSERT_TRUE(sheet.save()) << sheet.errorMessage();
    }
    // A private profile, so that parallel test runs do not share LibreOffice's user folder.
    std::string output;
    const std::string command = "'" + soffice + "' -env:UserInstallation=file://" + folder.file("profile") +
                                " --headless --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,"
                                "false,false,false,2' --outdir '" + folder.path().string() + "' '" + path + "'";
    ASSERT_EQ(run(command, output), 0) << output;
    // The test looks up the export under the document's name joined with the table's name,
    // "Namen".
    const std::string csv = test::readFile(folder.file("lo_formats-Namen.csv"));
    ASSERT_FALSE(csv.empty()) << output;
    const auto rows = splitExport(csv);
    for (const Written& cell : kWritten) {
        SCOPED_TRACE(std::to_string(cell.row) + "/" + std::to_string(cell.column));
        // Rows and fields count from 1 here and from 0 in the export, so the size checks keep row
        // - 1 and column - 1 in range.
        ASSERT_GE(rows.size(), static_cast<std::size_t>(cell.row));
        const auto& row = rows[static_cast<std::size_t>(cell.row - 1)];
        ASSERT_GE(row.size(), static_cast<std::size_t>(cell.column));
        EXPECT_EQ(row[static_cast<std::size_t>(cell.column - 1)], cell.text);
    }
    EXPECT_EQ(rows[0][0], "Herr Hans Müller");
    // Untouched cells come through as the document holds them: B1 is 1234.5 here, while the
    // engine's own cellText shows it as "1,234.50".
    EXPECT_EQ(rows[0][1], "1234.5");
    EXPECT_EQ(rows[5][1], "TRUE");
    EXPECT_EQ(rows[0][3], "verbunden");
    EXPECT_EQ(rows[7][0], "007");
}

// Rows of every shape, written: LibreOffice shows what the engine reads back (the cell a merge covers is left
// out: it is hidden there).
TEST(OdsOracle, LibreOfficeReadsRowsOfEveryShape) {
    const std::string soffice = TALLIVOR_SOFFICE;
    if (soffice.empty() || ::access(soffice.c_str(), X_OK) != 0)
        GTEST_SKIP() << "LibreOffice is not installed";
    const test::RowShapes shapes = test::rowShapes();
    test::ScratchFolder folder;
    const std::string path = folder.file("formen.ods");
    // LibreOffice loads a package only with its manifest.
    test::writeZip(path, {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                          {"META-INF/manifest.xml", kManifest},
                          {"content.xml", test::odsContent(shapes.table)},
                          {"settings.xml", test::odsSettings("Formen")}});
    {
        OdsSpreadsheet sheet;
        ASSERT_TRUE(sheet.open(path, false)) << sheet.errorMessage();
        for (const auto& write : shapes.writes)
            ASSERT_TRUE(sheet.setValue(write.row, write.column, write.text)) << sheet.errorMessage();
        ASSERT_TRUE(sheet.save()) << sheet.errorMessage();
    }
    std::string output;
    const std::string command = "'" + soffice + "' -env:UserInstallation=file://" + folder.file("profile") +
                                " --headless --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76,1' --outdir '" +
                                folder.path().string() + "' '" + path + "'";
    ASSERT_EQ(run(command, output), 0) << output;
    const std::string csv = test::readFile(folder.file("formen.csv"));
    ASSERT_FALSE(csv.empty()) << output;
    const auto rows = splitExport(csv);
    // Every cell from 1/1 to lastRow/lastColumn is compared, 20 by 10 for these shapes, including
    // the cells no write touched.
    for (long long row = 1; row <= shapes.lastRow; ++row) {
        for (int column = 1; column <= shapes.lastColumn; ++column) {
            // This is the covered cell of row 6, into which the writes put "bedeckt".
            if (row == 6 && column == 2)
                continue;
            SCOPED_TRACE(std::to_string(row) + "/" + std::to_string(column));
            const auto index = static_cast<std::size_t>(row - 1);
            // A row or field the export leaves out compares as empty text; the conditional yields
            // a temporary whose lifetime the reference extends.
            const auto& fields = index < rows.size() ? rows[index] : std::vector<std::string>();
            const auto field = static_cast<std::size_t>(column - 1);
            // A tab does not reach LibreOffice's comma-separated text.
            std::string expected = shapes.expected(row, column);
            // For cell 8/2, the written "B7 & <x>\t  y " is expected as "B7 & <x>  y ".
            std::erase(expected, '\t');
            EXPECT_EQ(field < fields.size() ? fields[field] : std::string(), expected);
        }
    }
}

} // namespace
} // namespace tallivor
