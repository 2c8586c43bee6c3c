// After our engine writes and saves, real clients read the workbook back: openpyxl and LibreOffice see the
// written values as text cells, and everything else as it was.

#include "XlsxTestSupport.h"

#include "workbook/xlsx/XlsxSpreadsheet.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <vector>

namespace tallivor {
namespace {

using test::copyFixture;
using test::ScratchFolder;

// A cell written in SetUp. reference is for openpyxl and row/column (1-based) are for the engine
// and the CSV lookup, so both must name the same cell.
struct Written {
    const char* reference;
    long long row;
    int column;
    const char* text;
};

// Seven text columns (G to M) as a result writing fills them, a new row, and a styled cell overwritten.
const Written kWritten[] = {
    {"G1", 1, 7, "M"},          {"H1", 1, 8, "Sehr geehrter Herr"}, {"I1", 1, 9, "Hans"},
    {"J1", 1, 10, "Müller"},    {"K1", 1, 11, "Dr."},               {"L1", 1, 12, "Herr"},
    {"M1", 1, 13, "Jr."},       {"G2", 2, 7, "007"},                {"H2", 2, 8, "O'Neil"},
    {"I2", 2, 9, "A & <B> \"C\""}, {"J2", 2, 10, "  Leerzeichen "}, {"K2", 2, 11, "Zeile\nzwei"},
    {"G12", 12, 7, "neue Zeile"}, {"A12", 12, 1, "1234"},            {"F3", 3, 6, "neu"},
    {"B5", 5, 2, "0042"},
};

// Runs the command through the shell with stderr merged into output, so a failure's messages reach
// the assertion text. Returns -1 when no pipe opens, otherwise pclose's wait status, which is 0 on
// success.
int run(const std::string& command, std::string& output) {
    output.clear();
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return -1;
    std::array<char, 4096> buffer;
    std::size_t got;
    // Reads 4096-byte chunks until fread returns 0 at end of output.
    while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        output.append(buffer.data(), got);
    return ::pclose(pipe);
}

// Only quote, backslash and newline are escaped; e.g. "Zeile\nzwei" becomes "Zeile\\nzwei". Other
// control characters pass through unchanged.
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

// Rows of a CSV text with quoted fields (which may hold line breaks).
std::vector<std::vector<std::string>> parseCsv(const std::string& text) {
    // Starts with one empty row, so the first field has a row to go into.
    std::vector<std::vector<std::string>> rows(1);
    std::string field;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // A doubled quote inside a quoted field is one literal quote; the second is skipped.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
                field += '"', ++i;
            else if (c == '"')
                quoted = false;
            else
                field += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            rows.back().push_back(field);
            field.clear();
        } else if (c == '\n') {
            rows.back().push_back(field);
            field.clear();
            rows.emplace_back();
        } else if (c != '\r') {
            field += c;
        }
    }
    if (!field.empty() || !rows.back().empty())
        rows.back().push_back(field);
    if (rows.back().empty())
        rows.pop_back();
    return rows;
}

class XlsxRoundTrip : public ::testing::Test {
protected:
    // Each test writes into a fresh copy, so the committed fixture stays unchanged. Every cell
    // gets the text format and then its value, and the checks later expect type "s" and format
    // "@".
    void SetUp() override {
        m_path = copyFixture(m_folder, "opx_formats.xlsx");
        XlsxSpreadsheet sheet;
        ASSERT_TRUE(sheet.open(m_path, false)) << sheet.errorMessage();
        for (const Written& cell : kWritten) {
            ASSERT_TRUE(sheet.setTextFormat(cell.row, cell.column)) << sheet.errorMessage();
            ASSERT_TRUE(sheet.setValue(cell.row, cell.column, cell.text)) << sheet.errorMessage();
        }
        ASSERT_TRUE(sheet.save()) << sheet.errorMessage();
    }

    ScratchFolder m_folder;
    std::string m_path;
};

// Skips unless the configured Python can import openpyxl.
TEST_F(XlsxRoundTrip, OpenpyxlSeesTextCellsAndEverythingElseUnchanged) {
    const std::string python = TALLIVOR_PYTHON;
    std::string output;
    if (python.empty() || run("'" + python + "' -c 'import openpyxl'", output) != 0)
        GTEST_SKIP() << "openpyxl is not installed";

    std::string expected = "{";
    for (const Written& cell : kWritten)
        expected += std::string(expected.size() > 1 ? "," : "") + quoteJson(cell.reference) + ":" + quoteJson(cell.text);
    expected += "}";
    const std::string expectedPath = m_folder.file("expected.json");
    std::ofstream(expectedPath) << expected;
    const std::string script = m_folder.file("check.py");
    std::ofstream(script) << R"PY(
import sys, json, datetime
from openpyxl import load_workbook
path, expected = sys.argv[1], json.load(open(sys.argv[2], encoding="utf-8"))
wb = load_workbook(path)
problems = []
def check(what, ok):
    if not ok:
        problems.append(what)
check("active sheet " + wb.active.title, wb.active.title == "Namen")
ws = wb["Namen"]
for ref, value in expected.items():
    c = ws[ref]
    check("%s value %r" % (ref, c.value), c.value == value)
    check("%s type %s" % (ref, c.data_type), c.data_type == "s")
    check("%s format %s" % (ref, c.number_format), c.number_format == "@")
f3 = ws["F3"]
check("F3 font", f3.font.b and f3.font.color.rgb == "00FF0000")
check("F3 fill", f3.fill.fgColor.rgb == "00FFFF00")
check("F3 border", f3.border.bottom.style == "double" and f3.border.left.style == "thin")
check("F3 alignment", f3.alignment.horizontal == "center")
check("B1", ws["B1"].value == 1234.5 and ws["B1"].number_format == "#,##0.00")
check("B3", ws["B3"].value == datetime.datetime(2024, 3, 15) and ws["B3"].number_format == "dd.mm.yyyy")
check("B6", ws["B6"].value is True)
check("C1 formula %r" % ws["C1"].value, ws["C1"].value == "=B1*2")
check("C2 formula", ws["C2"].value == "=SUM(B1:B2)")
check("merged", "D1:E2" in [str(r) for r in ws.merged_cells.ranges])
check("comment", ws["A1"].comment is not None and ws["A1"].comment.text.startswith("Kommentar"))
check("defined name", "Liste" in [d.name for d in wb.defined_names.definedName])
check("first sheet", wb["Erste"]["A1"].value == "nur auf Blatt eins" and wb["Erste"]["B2"].value == 3.5)
check("A8", ws["A8"].value == "007")
print("\n".join(problems))
)PY";
    // The script prints its problems joined by newlines, so a clean run prints the empty join plus
    // print's newline, which is exactly "\n".
    const int status = run("'" + python + "' '" + script + "' '" + m_path + "' '" + expectedPath + "'", output);
    EXPECT_EQ(status, 0) << output;
    EXPECT_EQ(output, "\n") << output;
}

// Converts the saved workbook to CSV with LibreOffice and compares the written cells and some
// unwritten ones.
TEST_F(XlsxRoundTrip, LibreOfficeReadsTheWrittenValues) {
    const std::string soffice = TALLIVOR_SOFFICE;
    if (soffice.empty() || ::access(soffice.c_str(), X_OK) != 0)
        GTEST_SKIP() << "LibreOffice is not installed";
    // A private profile, so that parallel test runs do not share LibreOffice's user folder.
    const std::string profile = m_folder.file("profile");
    std::string output;
    const std::string command = "'" + soffice + "' -env:UserInstallation=file://" + profile +
                                " --headless --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,"
                                "false,false,false,2' --outdir '" + m_folder.path().string() + "' '" + m_path + "'";
    ASSERT_EQ(run(command, output), 0) << output;
    // The CSV for the sheet Namen is read; a missing file reads as empty and fails the next
    // assertion with LibreOffice's output.
    const std::string csv = test::readFile(m_folder.file("opx_formats-Namen.csv"));
    ASSERT_FALSE(csv.empty()) << output;
    const auto rows = parseCsv(csv);
    for (const Written& cell : kWritten) {
        SCOPED_TRACE(cell.reference);
        // Checks that the row and column exist before indexing, turning 1-based positions into
        // 0-based indexes.
        ASSERT_GE(rows.size(), static_cast<std::size_t>(cell.row));
        const auto& row = rows[static_cast<std::size_t>(cell.row - 1)];
        ASSERT_GE(row.size(), static_cast<std::size_t>(cell.column));
        // A text cell keeps its leading zeros: "007" read as a number would come back as "7".
        EXPECT_EQ(row[static_cast<std::size_t>(cell.column - 1)], cell.text);
    }
    // Unwritten cells keep their values: rows[0][1] is B1 and rows[5][1] is B6.
    EXPECT_EQ(rows[0][0], "Herr Hans Müller");
    EXPECT_EQ(rows[0][1], "1234.5");
    EXPECT_EQ(rows[5][1], "TRUE");
    EXPECT_EQ(rows[0][3], "verbunden");
}

} // namespace
} // namespace tallivor
