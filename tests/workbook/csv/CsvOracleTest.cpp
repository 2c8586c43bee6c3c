// Real readers read back what the engine wrote into a list: python's csv module with the file's own dialect, and
// LibreOffice importing it (slow: one conversion, with a long timeout).

#include "XlsxTestSupport.h"

#include "workbook/csv/CsvSpreadsheet.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>

namespace tallivor {
namespace {

using test::ScratchFolder;

struct Written {
    long long row;
    int column;
    const char* text;
};

// A result writing into columns D to F, a row beyond the end, and values that need quoting.
const Written kWritten[] = {
    {2, 4, "M"},    {2, 5, "Sehr geehrter Herr"}, {2, 6, "Jörg"},     {3, 4, "M"},
    {3, 5, "Müller"}, {4, 6, "Anna \"Anni\""},   {5, 4, "0815"},     {5, 6, "Semikolon; und, Komma"},
    {8, 1, "neue Zeile"}, {4, 5, "Zeile\nzwei"},
};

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

std::string quoteJson(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            out += '\\', out += c;
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out + "\"";
}

// Checks a list against the written cells and the fixture's untouched ones; prints the differences.
constexpr const char* kCheckScript = R"PY(
import sys, json, csv
path, encoding, delimiter, expected_path = sys.argv[1:5]
expected = json.load(open(expected_path, encoding="utf-8"))
rows = list(csv.reader(open(path, encoding=encoding, newline=""), delimiter=delimiter))
problems = []
def cell(r, c):
    return rows[r - 1][c - 1] if r <= len(rows) and c <= len(rows[r - 1]) else None
for r, c, text in expected:
    if cell(r, c) != text:
        problems.append("%d/%d: %r, not %r" % (r, c, cell(r, c), text))
for r, c, text in [(1, 1, "Name"), (2, 1, "Herr Jörg Weiß"), (2, 2, "007"), (3, 3, "Düsseldorf; Nord"),
                   (4, 3, "Zeile eins\nZeile zwei"), (5, 3, "€-Stadt")]:
    if cell(r, c) != text:
        problems.append("untouched %d/%d: %r" % (r, c, cell(r, c)))
print("\n".join(problems))
)PY";

class CsvOracle : public ::testing::Test {
protected:
    void SetUp() override {
        m_path = test::copyFixture(m_folder, "py_cp1252_semicolon.csv");
        CsvSpreadsheet sheet;
        ASSERT_TRUE(sheet.open(m_path, false)) << sheet.errorMessage();
        for (const Written& cell : kWritten) {
            ASSERT_TRUE(sheet.setTextFormat(cell.row, cell.column)) << sheet.errorMessage();
            ASSERT_TRUE(sheet.setValue(cell.row, cell.column, cell.text)) << sheet.errorMessage();
        }
        ASSERT_TRUE(sheet.save()) << sheet.errorMessage();
        std::string expected = "[";
        for (const Written& cell : kWritten)
            expected += std::string(expected.size() > 1 ? "," : "") + "[" + std::to_string(cell.row) + "," +
                        std::to_string(cell.column) + "," + quoteJson(cell.text) + "]";
        std::ofstream(m_folder.file("expected.json")) << expected << "]";
        std::ofstream(m_folder.file("check.py")) << kCheckScript;
    }

    // Runs the check script on a list; empty output means every cell was found.
    void check(const std::string& path, const std::string& encoding, const std::string& delimiter) {
        std::string output;
        const int status = run("'" + std::string(TALLIVOR_PYTHON) + "' '" + m_folder.file("check.py") + "' '" +
                                   path + "' " + encoding + " '" + delimiter + "' '" + m_folder.file("expected.json") +
                                   "'",
                               output);
        EXPECT_EQ(status, 0) << output;
        EXPECT_EQ(output, "\n") << output;
    }

    ScratchFolder m_folder;
    std::string m_path;
};

TEST_F(CsvOracle, PythonReadsTheListInItsOwnDialect) {
    if (std::string(TALLIVOR_PYTHON).empty())
        GTEST_SKIP() << "python3 is not installed";
    check(m_path, "cp1252", ";");
}

TEST_F(CsvOracle, LibreOfficeImportsTheWrittenList) {
    const std::string soffice = TALLIVOR_SOFFICE;
    if (soffice.empty() || ::access(soffice.c_str(), X_OK) != 0 || std::string(TALLIVOR_PYTHON).empty())
        GTEST_SKIP() << "LibreOffice is not installed";
    // Import as Windows-1252 with semicolons and every column as text; export as UTF-8 with commas.
    const std::string outFolder = m_folder.file("out");
    std::string output;
    const std::string command =
        "'" + soffice + "' -env:UserInstallation=file://" + m_folder.file("profile") +
        " --headless --infilter='CSV:59,34,1,1,1/2/2/2/3/2/4/2/5/2/6/2' --convert-to 'csv:Text - txt - csv "
        "(StarCalc):44,34,76,1' --outdir '" + outFolder + "' '" + m_path + "'";
    ASSERT_EQ(run(command, output), 0) << output;
    check(outFolder + "/py_cp1252_semicolon.csv", "utf-8", ",");
}

} // namespace
} // namespace tallivor
