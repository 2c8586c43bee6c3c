// Runs over real .xlsx files with the embedded engine: the demo workbook is read, analysed and written in the
// three output modes, then checked through the engine and independently with openpyxl.

#include "tests/workbook/run/RunTestHost.h"
#include "workbook/engines/SpreadsheetEngines.h"
#include "workbook/run/window/ProcessingWindow.h"
#include "workbook/run/window/ResultListModel.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace tallivor {
namespace {

using test::TestRunHost;

// A is 1, so each enumerator is the 1-based column number that the engine and openpyxl both use: B
// is 2 and H is 8.
enum Column { A = 1, B, C, D, E, F, G, H };

// A cell as openpyxl sees it.
struct StoredCell {
    // The value as Python's str() prints it. Every value is compared as text, whatever type the
    // cell stores.
    std::string value;
    // The openpyxl number_format string. The in-place test expects "@", the text format, on every
    // non-empty cell from row 2 onwards in columns B to H.
    std::string numberFormat;
};
using StoredCells = std::map<std::pair<long long, int>, StoredCell>;

// Every non-empty cell of the active sheet, read by openpyxl; nullopt when openpyxl is not installed.
std::optional<StoredCells> readWithOpenpyxl(const QString& path)
{
    // Exit code 3 means openpyxl could not be imported, which the caller reports as nullopt. On
    // success the script prints one JSON array of [row, column, number_format, value] for each
    // cell whose value is not None.
    const QString script = QStringLiteral(
        "import json, sys\n"
        "try:\n"
        "    import openpyxl\n"
        "except ImportError:\n"
        "    sys.exit(3)\n"
        "sheet = openpyxl.load_workbook(sys.argv[1]).active\n"
        "json.dump([[c.row, c.column, c.number_format, str(c.value)] for r in sheet.iter_rows() for c in r\n"
        "           if c.value is not None], sys.stdout)\n");
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, path});
    // A timeout after 60 seconds, a crash or exit code 3 gives nullopt, so the caller skips. Any
    // other non-zero exit is reported as a test failure, with the script's stderr.
    if (!python.waitForFinished(60000) || python.exitStatus() != QProcess::NormalExit || python.exitCode() == 3)
        return std::nullopt;
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    StoredCells cells;
    // Fields are read by position: 0 is the row, 1 the column, 2 the format and 3 the value. If
    // the output is not a JSON array, array() is empty and an empty map is returned.
    for (const QJsonValue& entry : QJsonDocument::fromJson(python.readAllStandardOutput()).array()) {
        const QJsonArray fields = entry.toArray();
        cells[{fields[0].toInteger(), fields[1].toInt()}] = {fields[3].toString().toStdString(),
                                                             fields[2].toString().toStdString()};
    }
    return cells;
}

// The cells A..H of rows 1..lastRow as the engine shows them.
std::map<std::pair<long long, int>, std::string> readWithEngine(const std::string& path, long long lastRow)
{
    std::map<std::pair<long long, int>, std::string> cells;
    // A new embedded engine object is opened read-only, because the second argument is true. Cells
    // with empty text are left out of the map, so count() == 0 means the cell is empty.
    auto spreadsheet = CreateAutomationObject(SpreadsheetEngine::Embedded);
    EXPECT_TRUE(spreadsheet && spreadsheet->open(path, true)) << (spreadsheet ? spreadsheet->errorMessage() : "");
    for (long long row = 1; row <= lastRow; ++row) {
        for (int column = A; column <= H; ++column) {
            auto text = spreadsheet->cellText(row, column);
            if (!text.empty())
                cells[{row, column}] = std::move(text);
        }
    }
    // The engine is released once all rows have been read.
    spreadsheet->quit();
    return cells;
}

// The SHA-256 of the whole file. Tests compare it before and after a run to show that the file was
// not changed at all.
QByteArray fileDigest(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

class RunWorkbookTest : public testing::Test {
protected:
    // Each test works on a copy in its own temporary directory, so writes never reach the shared
    // demo workbook. demoBefore is read from the original demo. It is the reference for every cell
    // a run must leave alone.
    void SetUp() override
    {
        ASSERT_TRUE(directory.isValid());
        inputPath = copyDemo("names.xlsx");
        host.options.inputPath = inputPath.toStdString();
        host.options.headerRow = true;
        host.options.columnGender = B;
        host.options.columnAddress = C;
        host.options.columnFirst = D;
        host.options.columnLast = E;
        host.options.columnTitle = F;
        host.options.columnPraefix = G;
        host.options.columnSuffix = H;
        // Only rows 1 to 40 are read. Every row checked later lies within them.
        demoBefore = readWithEngine(TALLIVOR_DEMO_WORKBOOK, 40);
        // Guards the fixture: the tests below assume the demo's first name sits at row 2, column
        // A.
        ASSERT_EQ(demoBefore[std::make_pair(2LL, int(A))], "Herr Dr. Hans Müller");
    }

    QString copyDemo(const QString& name)
    {
        const QString path = directory.filePath(name);
        EXPECT_TRUE(QFile::copy(QStringLiteral(TALLIVOR_DEMO_WORKBOOK), path));
        // QFile::copy keeps the source's permissions. Owner write access is set so that writing in
        // place and saving can succeed.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }

    // Reads and writes as the user would: Start, the timer, the write button, No to the open question.
    void run()
    {
        // The answers are used in the order the questions are asked. Exactly one question is
        // expected here.
        host.answers = {false};
        host.controller->StartRun();
        ASSERT_NE(host.controller->processingWindow(), nullptr);
        // waitFor returns once the write button is enabled, which is when the list of results is
        // ready. The rows are taken from the list before the click, as the window showed them.
        ASSERT_TRUE(TestRunHost::waitFor([this] { return host.controller->processingWindow()->writeEnabled(); }));
        rows = host.controller->processingWindow()->resultList().rows();
        host.controller->processingWindow()->writeButton().click();
        // Exactly one message is expected. rfind(prefix, 0) == 0 is a starts-with test: the text
        // must begin with the success prefix and end with TXT00127 after a blank line.
        ASSERT_EQ(host.shown.size(), 1u);
        EXPECT_EQ(host.shown[0].text.rfind("Geschrieben und gespeichert: ", 0), 0u) << host.shown[0].text;
        EXPECT_TRUE(host.shown[0].text.ends_with("\n\n" + Text("TXT00127"))) << host.shown[0].text;
    }

    // Every written cell of the target holds what the list row says, in the columns chosen; where the row has
    // nothing to write, the cell is as it was before.
    void expectRowWritten(const std::map<std::pair<long long, int>, std::string>& target, long long targetRow,
                          const ResultRow& row)
    {
        SCOPED_TRACE(testing::Message() << "list row of sheet row " << row.row << " «" << row.cellText
                                        << "» in target row " << targetRow);
        // A cell missing from the map reads as the empty string, which matches readWithEngine
        // leaving empty cells out.
        const auto cellOf = [targetRow](const std::map<std::pair<long long, int>, std::string>& cells, int column) {
            const auto found = cells.find({targetRow, column});
            return found == cells.end() ? std::string() : found->second;
        };
        // An empty written value means the cell must equal the demo's cell at the same target row
        // and column. This works because every target is a copy of the demo.
        const auto expectCell = [&](int column, std::string_view written) {
            EXPECT_EQ(cellOf(target, column), written.empty() ? cellOf(demoBefore, column) : std::string(written))
                << "column " << column;
        };
        expectCell(B, row.gender);
        // The address is derived from the gender. M gives "Sehr geehrter Herr", F gives "Sehr
        // geehrte Frau", and any other value, including "?" and the empty string, gives "Hallo".
        expectCell(C, row.gender == "M" ? "Sehr geehrter Herr" : row.gender == "F" ? "Sehr geehrte Frau" : "Hallo");
        // Indices 0 to 4 go to columns D to H, which are first, last, title, prefix and suffix as
        // set in SetUp. For example, "Hans ⁞ Müller ⁞ Dr. ⁞ Herr" puts Hans in D, Müller in E, Dr.
        // in F and Herr in G, and leaves H as it was.
        const auto parts = SplitParts(row.parts);
        for (int part = 0; part < 5; ++part)
            expectCell(D + part, parts[static_cast<std::size_t>(part)]);
    }

    // Removed with its contents when the test ends.
    QTemporaryDir directory;
    QString inputPath;
    TestRunHost host;
    // The list rows captured by run(), just before writing.
    std::vector<ResultRow> rows;
    std::map<std::pair<long long, int>, std::string> demoBefore;
};

// The same runs through each engine the program offers; the office engine where it is installed.
class RunWorkbookEngineTest : public RunWorkbookTest, public testing::WithParamInterface<SpreadsheetEngine> {
protected:
    void SetUp() override
    {
        // Checked before the base SetUp, so an unavailable engine costs no copying or reading.
        if (!IsSpreadsheetEngineAvailable(GetParam()))
            GTEST_SKIP() << "this spreadsheet engine is not available here";
        // Set before the base SetUp, so the host is configured with this engine before any run
        // starts.
        host.engine = GetParam();
        RunWorkbookTest::SetUp();
    }
};

INSTANTIATE_TEST_SUITE_P(Engines, RunWorkbookEngineTest,
                         testing::Values(SpreadsheetEngine::Embedded, SpreadsheetEngine::Office),
                         [](const testing::TestParamInfo<SpreadsheetEngine>& info) {
                             // Gives the instances readable name suffixes instead of parameter
                             // indices.
                             return info.param == SpreadsheetEngine::Office ? "Office" : "Embedded";
                         });

TEST_P(RunWorkbookEngineTest, WritesIntoTheInputWorkbookInPlace)
{
    run();
    // With the header row ticked, the demo gives 27 list rows, starting at sheet row 2.
    ASSERT_EQ(rows.size(), 27u);
    EXPECT_EQ(rows.front().row, 2);
    EXPECT_EQ(rows.front().cellText, "Herr Dr. Hans Müller");
    EXPECT_EQ(rows.front().gender, "M");
    // Parts are separated by " ⁞ " and ordered first, last, title, prefix. A trailing empty suffix
    // is not shown.
    EXPECT_EQ(rows.front().parts, "Hans \u205E Müller \u205E Dr. \u205E Herr");

    const auto after = readWithEngine(inputPath.toStdString(), 40);
    // The header row and the names stay as they were.
    for (int column = A; column <= H; ++column)
        EXPECT_EQ(after.at({1, column}), demoBefore.at({1, column}));
    for (const auto& row : rows) {
        // Column A holds the input names. It must be unchanged and must equal the text of the list
        // row.
        EXPECT_EQ(after.count({row.row, A}) ? after.at({row.row, A}) : "", row.cellText);
        if (row.cellText.empty()) {
            for (int column = B; column <= H; ++column)
                EXPECT_EQ(after.count({row.row, column}), 0u) << "an empty name writes nothing";
        } else {
            expectRowWritten(after, row.row, row);
        }
    }

    // openpyxl checks the saved file independently of any engine. The skip comes after the engine
    // checks, so it drops only this part of the test.
    const auto stored = readWithOpenpyxl(inputPath);
    if (!stored)
        GTEST_SKIP() << "openpyxl is not installed";
    EXPECT_EQ(stored->at({2, B}).value, "M");
    EXPECT_EQ(stored->at({2, E}).value, "Müller");
    for (const auto& [cell, content] : *stored) {
        if (cell.first >= 2 && cell.second >= B) {
            EXPECT_EQ(content.numberFormat, "@") << "row " << cell.first << " column " << cell.second;
        }
        // The name column is also compared through openpyxl, against what the engine read from the
        // demo.
        if (cell.first >= 2 && cell.second == A) {
            EXPECT_EQ(content.value, demoBefore.at(cell));
        }
    }
}

TEST_P(RunWorkbookEngineTest, ProtectedSheetIsRefusedBeforeAnythingIsWritten)
{
    // Every cell locked, as a sheet is when it is protected and no format unlocks cells: the warning of locked
    // cells, no report of success, and the file as it was.
    for (const char* fixture : {"xw_all_locked.xlsx", "lo_all_locked.ods"}) {
        SCOPED_TRACE(fixture);
        const QString path = directory.filePath(QString::fromLatin1(fixture));
        const QString fixturePath = QStringLiteral(TALLIVOR_TEST_DATA) + QLatin1Char('/') + QString::fromLatin1(fixture);
        ASSERT_TRUE(QFile::copy(fixturePath, path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        const QByteArray before = fileDigest(path);
        host.options.inputPath = path.toStdString();
        host.shown.clear();
        host.controller->StartRun();
        ASSERT_NE(host.controller->processingWindow(), nullptr);
        ASSERT_TRUE(TestRunHost::waitFor([this] { return host.controller->processingWindow()->writeEnabled(); }));
        // Each fixture gives two list rows.
        EXPECT_EQ(host.controller->processingWindow()->resultList().rows().size(), 2u);
        host.controller->processingWindow()->writeButton().click();
        ASSERT_EQ(host.shown.size(), 1u);
        // A warning, not a question. Its detail mentions "gesperrt", meaning locked.
        EXPECT_FALSE(host.shown[0].question);
        EXPECT_EQ(host.shown[0].text, Text("TXT00800"));
        EXPECT_NE(host.shown[0].detail.find("gesperrt"), std::string::npos) << host.shown[0].detail;
        // The file must be byte-for-byte what it was before.
        EXPECT_EQ(fileDigest(path), before);
        // Nothing was written: once the protection is lifted, writing may be tried again.
        EXPECT_TRUE(host.controller->processingWindow()->writeEnabled());
        host.controller->CloseProcessingWindow();
    }
}

TEST_P(RunWorkbookEngineTest, WritesIntoASecondWorkbookAndLeavesTheInputAlone)
{
    // The output is also a copy of the demo, so rows keep their sheet row numbers and untouched
    // cells can be compared with demoBefore.
    const QString outputPath = copyDemo("output.xlsx");
    const QByteArray inputDigest = fileDigest(inputPath);
    // Output mode 1 writes into outputPath at the rows as read.
    host.options.outputMode = 1;
    host.options.outputPath = outputPath.toStdString();
    // The selection gives four list rows: 2, 3, 4 and 12.
    host.options.rowSelection = "2-4, 12";
    run();

    EXPECT_EQ(fileDigest(inputPath), inputDigest);
    ASSERT_EQ(rows.size(), 4u);
    const auto after = readWithEngine(outputPath.toStdString(), 40);
    for (const auto& row : rows)
        expectRowWritten(after, row.row, row);
    // Rows outside the selection are untouched.
    for (int column = B; column <= H; ++column)
        EXPECT_EQ(after.count({5, column}), 0u);
}

TEST_P(RunWorkbookEngineTest, NumbersTargetRowsConsecutively)
{
    const QString outputPath = copyDemo("output.xlsx");
    // Output mode 2 writes into outputPath and numbers the target rows consecutively.
    host.options.outputMode = 2;
    host.options.outputPath = outputPath.toStdString();
    host.options.rowSelection = "12-16";
    // Rows 12 to 16 give five list rows. Index 2 is sheet row 14, which is empty.
    run();

    // Sheet row 14 is empty: it uses up no target row.
    ASSERT_EQ(rows.size(), 5u);
    ASSERT_EQ(rows[2].cellText, "");
    const auto after = readWithEngine(outputPath.toStdString(), 40);
    // The header-row box is ticked: the target's heading row stays, numbering starts below it.
    long long target = 2;
    // Only non-empty rows take a target row: 12 goes to 2, 13 to 3, 15 to 4 and 16 to 5. Row 6
    // therefore stays empty, as the last check requires.
    for (const auto& row : rows) {
        if (!row.cellText.empty())
            expectRowWritten(after, target++, row);
    }
    for (int column = A; column <= H; ++column)
        EXPECT_EQ(after.at({1, column}), demoBefore.at({1, column})) << "column " << column;
    EXPECT_EQ(after.count({6, B}), 0u);
}

TEST_F(RunWorkbookTest, CancelWhileWritingKeepsTheRowsWrittenSoFar)
{
    // Escape arrives while the fourth list row is being written; the cancel question is answered Yes.
    class EscapeAtRow : public Spreadsheet {
    public:
        EscapeAtRow(std::unique_ptr<Spreadsheet> engine, QObject* window) : m_engine(std::move(engine)), m_window(window) {}
        void chooseSheet(std::string name) override { m_engine->chooseSheet(std::move(name)); }
        bool open(const std::string& path, bool readOnly) override { return m_engine->open(path, readOnly); }
        bool sheetMissing() const override { return m_engine->sheetMissing(); }
        std::vector<std::string> sheetNames() override { return m_engine->sheetNames(); }
        long long lastUsedRow() override { return m_engine->lastUsedRow(); }
        bool isReadOnly() override { return m_engine->isReadOnly(); }
        std::string cellText(long long row, int column) override { return m_engine->cellText(row, column); }
        bool setTextFormat(long long row, int column) override { return m_engine->setTextFormat(row, column); }
        bool setValue(long long row, int column, std::string_view value) override
        {
            // Row 5 is the fourth list row, because rows start at 2. The key event is posted, not
            // sent, so it reaches the window only when the event loop runs it.
            if (row == 5 && column == B)
                QCoreApplication::postEvent(m_window, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
            return m_engine->setValue(row, column, value);
        }
        bool save() override { return m_engine->save(); }
        void quit() override { m_engine->quit(); }
        const std::string& errorMessage() const override { return m_engine->errorMessage(); }

    private:
        std::unique_ptr<Spreadsheet> m_engine;
        QObject* m_window;
    };

    host.controller->StartRun();
    ProcessingWindow* window = host.controller->processingWindow();
    ASSERT_TRUE(TestRunHost::waitFor([window] { return window->writeEnabled(); }));
    // Installed after reading has finished, so only the engine objects the controller creates from
    // now on, such as the one for writing, are wrapped.
    host.controller->setSpreadsheetFactory(
        [window] { return std::make_unique<EscapeAtRow>(CreateAutomationObject(SpreadsheetEngine::Embedded), window); });
    // Yes to the cancel question.
    host.answers = {true};
    window->writeButton().click();

    // The cancel question comes first, then the summary that four rows were written and saved.
    ASSERT_EQ(host.messageTexts(),
              (std::vector<std::string>{Text("TXT00122"),
                                        "Abgebrochen: 4 von 26 Zeilen wurden geschrieben und gespeichert."}));
    const auto after = readWithEngine(inputPath.toStdString(), 40);
    const auto& listRows = window->resultList().rows();
    for (std::size_t i = 0; i < 4; ++i)
        expectRowWritten(after, listRows[i].row, listRows[i]);
    // Every column the run writes, B to H, stays empty in rows 6 to 26.
    for (long long row = 6; row <= 26; ++row) {
        for (int column = B; column <= H; ++column)
            EXPECT_EQ(after.count({row, column}), 0u) << "row " << row;
    }
}

} // namespace
} // namespace tallivor
