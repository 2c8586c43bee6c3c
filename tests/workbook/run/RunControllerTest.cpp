/*
 * Exercises the run controller end to end against a fake workbook and a recording test host, and
 * also checks the processing window's layout, its column-width functions, the console-line helper
 * and the editing of read results. The fixture writes a non-empty input file into a temporary
 * folder, sets the column options and makes the controller create every spreadsheet through the
 * fixture's fake workbook. Tests call StartRun, then ReadWorkbook, then WriteResults, the order
 * the window's start timer and write button follow. The host records each message it shows,
 * answers questions from a queue, and counts exit codes and focus requests, so each test can check
 * what a user or a batch caller would have seen.
 */
#include "workbook/run/window/RunController.h"

#include "tests/workbook/run/FakeSpreadsheet.h"
#include "tests/workbook/run/RunTestHost.h"
#include "workbook/run/window/ProcessingWindow.h"
#include "workbook/run/window/ResultListModel.h"
#include "workbook/run/window/ColumnWidths.h"
#include "settings/startup/WindowPlacement.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QPointer>
#include <QHeaderView>
#include <QTreeView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

namespace tallivor {
namespace {

using test::FakeWorkbook;
using test::TestRunHost;

// Shared fixture: one host, one fake workbook and one temporary folder per test, with a valid
// configuration that reads names from column 1 and writes to columns 2 to 5.
class RunControllerTest : public testing::Test {
protected:
    // The fake sheet has names in rows 1, 2 and 4 and an empty row 3 under lastUsedRow 4, so a
    // full read yields four rows, one of them empty; the interactive test expects exactly that
    // count in its status line.
    void SetUp() override
    {
        // Without a usable temporary folder no input file can be written, so the setup stops here.
        ASSERT_TRUE(directory.isValid());
        // The content only has to be non-empty: the start checks refuse an empty input file, as
        // the first test shows.
        inputPath = writeFile("names.xlsx", "not empty");
        host.options.inputPath = inputPath;
        host.options.nameColumn = 1;
        host.options.columnGender = 2;
        host.options.columnAddress = 3;
        host.options.columnFirst = 4;
        host.options.columnLast = 5;
        // The factory captures this, not the workbook, so a test that assigns a fresh FakeWorkbook
        // to the member is still served by it on the next create().
        host.controller->setSpreadsheetFactory([this] { return workbook.create(); });
        workbook.lastUsedRow = 4;
        workbook.cells = {{{1, 1}, "Herr Hans Müller"}, {{2, 1}, "Frau Anna Schmidt"}, {{4, 1}, "Kim O'Neil"}};
    }

    // Writes the file into the temporary folder and returns its path even if opening failed; the
    // EXPECT marks the test failed but lets it go on. QFile closes and flushes when it goes out of
    // scope.
    std::string writeFile(const QString& name, const QByteArray& content)
    {
        QFile file(directory.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return directory.filePath(name).toStdString();
    }

    // Dereferences without a check, so callers must first make sure the controller holds a window.
    ProcessingWindow& window() { return *host.controller->processingWindow(); }

    // Opens the window and reads, as the timer would.
    void startAndRead()
    {
        host.controller->StartRun();
        // A fatal assertion in a helper returns only from the helper, so the calling test carries
        // on after it.
        ASSERT_NE(host.controller->processingWindow(), nullptr);
        host.controller->ReadWorkbook();
    }

    // Members are destroyed in reverse order, so the host and its controller go before the fake
    // workbook that the factory refers to, and the folder with the input file goes last.
    QTemporaryDir directory;
    std::string inputPath;
    FakeWorkbook workbook;
    TestRunHost host;
};

// Each case names an input or output that the start checks must refuse before any window opens, in
// interactive and in batch mode.
TEST_F(RunControllerTest, StartChecksRefuseMissingOrEmptyWorkbooks)
{
    // A zero-byte file counts as empty and must be refused like a missing one.
    const std::string emptyPath = writeFile("empty.xlsx", "");
    struct Case {
        const char* name;
        std::string input;
        int outputMode;
        std::string output;
        const char* textKey;
        bool inputFocused;
    } cases[] = {
        {"missing input", directory.filePath("missing.xlsx").toStdString(), 0, "", "TXT00070", true},
        {"empty input", emptyPath, 0, "", "TXT00070", true},
        {"input is a folder", directory.path().toStdString(), 0, "", "TXT00070", true},
        {"mode 1 without output", inputPath, 1, "", "TXT00071", false},
        {"mode 2 with empty output", inputPath, 2, emptyPath, "TXT00071", false},
    };
    for (bool batch : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (batch ? " (batch)" : ""));
            // A fresh host per case keeps messages, focus counts and exit codes from piling up
            // across cases; its options start from their defaults except for the fields set here.
            TestRunHost checkHost;
            checkHost.batch = batch;
            checkHost.options.inputPath = c.input;
            checkHost.options.outputMode = c.outputMode;
            checkHost.options.outputPath = c.output;
            checkHost.controller->StartRun();
            EXPECT_EQ(checkHost.controller->processingWindow(), nullptr);
            ASSERT_EQ(checkHost.shown.size(), 1u);
            EXPECT_EQ(checkHost.shown[0].title, Text("TXT00001"));
            EXPECT_EQ(checkHost.shown[0].text, Text(c.textKey));
            // Exactly one of the two fields gets focus: the input field for input problems, the
            // output field for output problems.
            EXPECT_EQ(checkHost.inputFocused, c.inputFocused ? 1 : 0);
            EXPECT_EQ(checkHost.outputFocused, c.inputFocused ? 0 : 1);
            // An unattended run that cannot start must end, and say so in its exit code.
            EXPECT_EQ(checkHost.exitCodes, batch ? std::vector<int>{1} : std::vector<int>{});
        }
    }
}

// Walks one interactive run from opening through reading and writing to closing, checking title,
// buttons, timer and texts at each state.
TEST_F(RunControllerTest, InteractiveRunGoesThroughTheWindowStates)
{
    host.controller->StartRun();
    ASSERT_NE(host.controller->processingWindow(), nullptr);
    EXPECT_TRUE(window().isVisible());
    // The window belongs to the main window and stays in front of it.
    EXPECT_EQ(window().parentWidget(), host.mainWindow());
    EXPECT_EQ(window().windowType(), Qt::Dialog);
    // The title is the state's text, an en dash and the input's file name; later states swap only
    // the first part.
    EXPECT_EQ(window().windowTitle().toStdString(), Text("TXT02630") + " \u2013 names.xlsx");
    // Writing stays off until a read has produced rows.
    EXPECT_FALSE(window().writeEnabled());
    EXPECT_TRUE(window().startTimerActive());
    EXPECT_EQ(window().startTimerInterval(), ProcessingWindow::StartTimerInterval);
    EXPECT_EQ(window().cancelCaption().toStdString(), Text("TXT00073"));
    EXPECT_EQ(window().windowModality(), Qt::WindowModal);

    // The start timer leads to reading through the event table.
    ASSERT_TRUE(TestRunHost::waitFor([this] { return window().writeEnabled(); }));
    // All four rows up to lastUsedRow are listed, the empty row 3 included; rows()[2] is that row,
    // with an empty cell text.
    EXPECT_EQ(window().resultList().rowCount(), 4);
    EXPECT_EQ(window().resultList().rows()[2].cellText, "");
    EXPECT_EQ(window().windowTitle().toStdString(), Text("TXT00123") + " \u2013 names.xlsx");
    EXPECT_EQ(window().statusText(), QString::fromUtf8("Gelesen: 4 Zeilen \u2013 1 ohne Geschlecht, 1 leer."));
    EXPECT_EQ(window().readingProgress(), 100);
    // The busy cursor is set only while a step runs, so it must be off once reading is done.
    EXPECT_FALSE(host.busyCursor);
    EXPECT_TRUE(host.shown.empty());

    // The queued answer is for the question that follows a successful write; false declines it and
    // keeps the window open.
    host.answers = {false};
    window().writeButton().click();
    // Gender lands in column 2, the salutation line in column 3 and the last name in column 5; the
    // empty row 3 writes nothing.
    EXPECT_EQ(workbook.savedCell(1, 2), "M");
    EXPECT_EQ(workbook.savedCell(2, 3), "Sehr geehrte Frau");
    EXPECT_EQ(workbook.savedCell(4, 5), "O'Neil");
    EXPECT_EQ(workbook.savedCell(3, 3), "");
    EXPECT_FALSE(window().writeEnabled());
    EXPECT_EQ(window().writingProgress(), 100);
    EXPECT_EQ(window().cancelCaption().toStdString(), Text("TXT00124"));
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_TRUE(host.shown[0].question);
    EXPECT_EQ(host.shown[0].title, Text("TXT00013"));
    // Three rows had a name, and the range runs from the first to the last row read, 1 to 4,
    // although row 3 was skipped.
    EXPECT_EQ(host.shown[0].text,
              "Geschrieben und gespeichert: 3 Zeilen in names.xlsx, Zeile 1 bis 4.\n\n" + Text("TXT00127"));
    EXPECT_EQ(window().windowTitle().toStdString(), Text("TXT02635") + " \u2013 names.xlsx");
    EXPECT_EQ(window().statusText(), QString::fromUtf8("Geschrieben und gespeichert: 3 Zeilen in names.xlsx."));

    // Writing happens once per window.
    host.controller->WriteResults();
    // A second call must not save again; saveCount still counts the first write.
    EXPECT_EQ(workbook.saveCount, 1);

    // After writing, the cancel button closes the window and ends the run.
    window().cancelButton().click();
    EXPECT_EQ(host.controller->processingWindow(), nullptr);
    EXPECT_FALSE(host.controller->runOpen());

    // A new run opens a new window with an empty list.
    host.controller->StartRun();
    ASSERT_NE(host.controller->processingWindow(), nullptr);
    // The previous run's rows must not carry over into the new window.
    EXPECT_EQ(window().resultList().rowCount(), 0);
    EXPECT_FALSE(window().writeEnabled());
}

// The run must write with the settings it read with, even if the host's options change between
// reading and writing.
TEST_F(RunControllerTest, WritingGoesWhereTheRunReadWhateverTheMainWindowShowsLater)
{
    startAndRead();
    // A configuration handed over meanwhile names another workbook, other columns and other texts.
    host.options.inputPath = writeFile("other.xlsx", "other");
    host.options.outputMode = 1;
    host.options.outputPath = host.options.inputPath;
    host.options.columnGender = 7;
    host.options.columnAddress = 8;
    host.options.phrases.male = u"Lieber Herr";
    host.answers = {false};
    // The changed options name another file, columns 7 and 8 and another male phrase; none of them
    // may take effect.
    host.controller->WriteResults();

    const std::string opened = "open " + inputPath + " rw";
    // The fake workbook logs each open; the original input must have been opened for reading and
    // writing.
    EXPECT_NE(std::find(workbook.log.begin(), workbook.log.end(), opened), workbook.log.end());
    EXPECT_EQ(workbook.savedCell(1, 2), "M");
    // The original male salutation is written, not the replacement phrase set after reading.
    EXPECT_EQ(workbook.savedCell(1, 3), "Sehr geehrter Herr");
    EXPECT_EQ(workbook.savedCell(1, 7), "");
    EXPECT_EQ(workbook.savedCell(1, 8), "");
    // The controller reports the path the run started with, so it holds its own copy of the
    // options.
    EXPECT_EQ(host.controller->options().inputPath, inputPath);
}

// A cancel request during reading asks first; Yes stops after the current row, No reads on to the
// end.
TEST_F(RunControllerTest, CancelDuringReadingByEscapeOrCancelButton)
{
    struct Case {
        const char* name;
        bool escape;
        bool answer;
        int rows;
        QString caption;
    } cases[] = {
        {"Escape, Yes", true, true, 2, QString::fromStdString(Text("TXT00124"))},
        {"cancel button, Yes", false, true, 2, QString::fromStdString(Text("TXT00124"))},
        {"cancel button, No", false, false, 4, QString::fromStdString(Text("TXT00073"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Closes the previous case's window so that StartRun opens a new one for this case.
        host.controller->CloseProcessingWindow();
        host.shown.clear();
        // The one queued answer is for the cancel question.
        host.answers = {c.answer};
        host.controller->StartRun();
        ProcessingWindow* opened = host.controller->processingWindow();
        ASSERT_NE(opened, nullptr);
        // The hook runs as each row is read; at row 2 it posts Escape or queues a click, so the
        // request reaches the window only when reading lets events through.
        workbook.onCellRead = [&c, opened](long long row) {
            if (row != 2)
                return;
            if (c.escape) {
                QCoreApplication::postEvent(opened, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
            } else {
                QMetaObject::invokeMethod(&opened->cancelButton(), &QPushButton::click, Qt::QueuedConnection);
            }
        };
        // Reading runs synchronously here; the posted event is handled inside it.
        host.controller->ReadWorkbook();
        // Clears the hook so later reads in this test do not fire a cancel.
        workbook.onCellRead = nullptr;

        ASSERT_EQ(host.shown.size(), 1u);
        EXPECT_EQ(host.shown[0].title, Text("TXT00073"));
        EXPECT_EQ(host.shown[0].text, Text("TXT00122"));
        // The question may not close the window: the click was the step's cancel request, nothing more.
        ASSERT_EQ(host.controller->processingWindow(), opened);
        // Yes keeps the two rows read so far; No lets all four be read.
        EXPECT_EQ(window().resultList().rowCount(), c.rows);
        // After Yes the button shows the caption it also shows after a finished write; after No it
        // still shows the cancel caption.
        EXPECT_EQ(window().cancelCaption(), c.caption);
        // Even a cancelled read leaves writing on, so the rows already read can be written.
        EXPECT_TRUE(window().writeEnabled());
    }
}

// With ten identical rows and a cancel at row 4, the status line and the later report must both
// say how far reading got.
TEST_F(RunControllerTest, CancelledReadingSaysHowFarItGotAndTheReportNamesTheRowsWritten)
{
    workbook.lastUsedRow = 10;
    for (long long row = 1; row <= 10; ++row)
        workbook.cells[{row, 1}] = "Herr Hans Meier";
    host.controller->StartRun();
    ProcessingWindow* opened = host.controller->processingWindow();
    // The queued click is handled while row 4 is being read, so four of the ten rows are kept.
    workbook.onCellRead = [opened](long long row) {
        if (row == 4)
            QMetaObject::invokeMethod(&opened->cancelButton(), &QPushButton::click, Qt::QueuedConnection);
    };
    host.answers = {true};
    host.controller->ReadWorkbook();
    workbook.onCellRead = nullptr;

    EXPECT_EQ(window().statusText(),
              QString::fromUtf8("Gelesen: 4 von 10 Zeilen (abgebrochen) \u2013 0 ohne Geschlecht."));
    EXPECT_EQ(window().windowTitle().toStdString(), Text("TXT02631") + " \u2013 names.xlsx");
    // The cancel button now closes the window, so its caption changes.
    EXPECT_EQ(window().cancelCaption(), QString::fromUtf8("Schlie\u00DFen"));
    ASSERT_TRUE(window().writeEnabled());

    // This false answers the question after writing; shown[0] is still the cancel question from
    // reading, so the report is shown[1].
    host.answers = {false};
    host.controller->WriteResults();
    ASSERT_EQ(host.shown.size(), 2u);
    EXPECT_EQ(host.shown[1].text, "Geschrieben und gespeichert: 4 Zeilen in names.xlsx, Zeile 1 bis 4.\n"
                                  "Das Lesen war abgebrochen worden: Zeilen nach Zeile 4 wurden weder gelesen noch "
                                  "geschrieben.\n\n" + Text("TXT00127"));
    // Row 4 was the last row read and is written; row 5 was never read and stays empty.
    EXPECT_EQ(workbook.savedCell(4, 2), "M");
    EXPECT_EQ(workbook.savedCell(5, 2), "");
}

// In every state outside a running step, Escape and the close box must end the run as the cancel
// button does.
TEST_F(RunControllerTest, CloseBoxAndEscapeActAsTheCancelButtonInEveryState)
{
    // sendEvent delivers the key press synchronously, so the window has reacted when press()
    // returns.
    const auto escape = [](QWidget* target) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &press);
    };
    const auto closeBox = [](QWidget* target) { target->close(); };
    const struct {
        const char* name;
        std::function<void(QWidget*)> press;
        bool read, write, failRead;
    } cases[] = {
        {"close box before reading", closeBox, false, false, false},
        {"Escape before reading", escape, false, false, false},
        {"close box after reading", closeBox, true, false, false},
        {"Escape after reading", escape, true, false, false},
        {"close box after writing", closeBox, true, true, false},
        {"Escape after writing", escape, true, true, false},
        {"close box after a failed reading", closeBox, true, false, true},
        {"Escape after a failed reading", escape, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Makes opening the workbook fail for the cases that test a failed reading.
        workbook.failOpen = c.failRead;
        host.shown.clear();
        // Declines the question after writing, so the window is still open when the key or close
        // box is used.
        host.answers = {false};
        host.controller->StartRun();
        ProcessingWindow* opened = host.controller->processingWindow();
        ASSERT_NE(opened, nullptr);
        if (c.read)
            host.controller->ReadWorkbook();
        if (c.write)
            host.controller->WriteResults();
        c.press(opened);
        // The controller forgets the window at once; the object itself may go later, so the
        // guarded pointer below is awaited rather than checked at once.
        EXPECT_EQ(host.controller->processingWindow(), nullptr);
        EXPECT_TRUE(TestRunHost::waitFor([opened = QPointer<ProcessingWindow>(opened)] { return opened.isNull(); }));
    }
    // Resets the failure flag so the reads in the second loop succeed.
    workbook.failOpen = false;

    // While a step runs, either is the step's cancel request: the question comes, and No goes on.
    for (const bool useEscape : {false, true}) {
        SCOPED_TRACE(useEscape ? "Escape while reading" : "close box while reading");
        host.shown.clear();
        host.answers = {false};
        host.controller->StartRun();
        ProcessingWindow* opened = host.controller->processingWindow();
        // Posts the key or a close event during row 2, so it is handled while reading still runs.
        workbook.onCellRead = [opened, useEscape](long long row) {
            if (row != 2)
                return;
            if (useEscape)
                QCoreApplication::postEvent(opened, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
            else
                QCoreApplication::postEvent(opened, new QCloseEvent);
        };
        host.controller->ReadWorkbook();
        workbook.onCellRead = nullptr;
        // Only the cancel question is shown; the No answer lets reading finish without a further
        // message.
        EXPECT_EQ(host.messageTexts(), std::vector<std::string>{Text("TXT00122")});
        ASSERT_EQ(host.controller->processingWindow(), opened);
        // No means all four rows are read, and the window must survive the request.
        EXPECT_EQ(window().resultList().rowCount(), 4);
        // Closes this window so the next iteration starts cleanly.
        host.controller->CloseProcessingWindow();
    }
}

// A row selection that cannot be parsed stops the run before any workbook is opened; the detail
// names the typed part and why it fails.
TEST_F(RunControllerTest, RowSelectionThatCannotMeanWhatWasTypedIsNamedBeforeReading)
{
    const struct {
        const char* typed;
        const char* detail;
    } cases[] = {
        {"abc", "\u00ABabc\u00BB ist weder eine Zeilennummer noch ein Bereich wie 3-5."},
        {"2, 5-2", "Der Bereich \u00AB5-2\u00BB endet vor seinem Anfang; gemeint ist wohl \u00AB2-5\u00BB."},
        {"0", "Eine Zeile 0 gibt es nicht (\u00AB0\u00BB): Die erste Zeile ist 1."},
    };
    for (const bool batch : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.typed << (batch ? " (batch)" : ""));
            TestRunHost checkHost;
            checkHost.batch = batch;
            // Copies the fixture's valid options so that only the row selection is wrong.
            checkHost.options = host.options;
            checkHost.options.rowSelection = c.typed;
            // A separate, empty fake workbook whose log must stay empty proves that no spreadsheet
            // was created or opened.
            FakeWorkbook untouched;
            checkHost.controller->setSpreadsheetFactory([&untouched] { return untouched.create(); });
            checkHost.controller->StartRun();
            EXPECT_EQ(checkHost.controller->processingWindow(), nullptr);
            ASSERT_EQ(checkHost.shown.size(), 1u);
            EXPECT_EQ(checkHost.shown[0].text, Text("TXT02653"));
            EXPECT_EQ(QString::fromStdString(checkHost.shown[0].detail), QString::fromUtf8(c.detail));
            // Focus goes to the row selection field, where the mistake is.
            EXPECT_EQ(checkHost.rowSelectionFocused, 1);
            EXPECT_EQ(checkHost.exitCodes, batch ? std::vector<int>{1} : std::vector<int>{});
            EXPECT_TRUE(untouched.log.empty());
        }
    }
}

// Escape during writing asks first; Yes stops the write but saves the rows already written.
TEST_F(RunControllerTest, CancelDuringWritingSavesWhatWasWritten)
{
    startAndRead();
    ProcessingWindow* opened = &window();
    QString captionWhileWriting;
    // The hook runs after each row's values are written; it records the caption seen while writing
    // and posts Escape after row 1.
    workbook.onValueWritten = [opened, &captionWhileWriting](long long row) {
        captionWhileWriting = opened->cancelCaption();
        if (row == 1)
            QCoreApplication::postEvent(opened, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    };
    host.answers = {true};
    host.controller->WriteResults();

    // Of the three rows with a name, one was written before the cancel; the bar does not claim more.
    ASSERT_EQ(host.messageTexts(),
              (std::vector<std::string>{Text("TXT00122"),
                                        "Abgebrochen: 1 von 3 Zeilen wurden geschrieben und gespeichert."}));
    EXPECT_TRUE(host.shown[1].information);
    // Cancelling still saves once, so the rows written before the cancel are kept.
    EXPECT_EQ(workbook.saveCount, 1);
    // Row 1's first name was written; row 2 was reached only after the cancel and stays empty.
    EXPECT_EQ(workbook.savedCell(1, 4), "Hans");
    EXPECT_EQ(workbook.savedCell(2, 4), "");
    EXPECT_LT(window().writingProgress(), 100);
    // While writing the button cancels, and says so; afterwards it closes the window.
    EXPECT_EQ(captionWhileWriting.toStdString(), Text("TXT00073"));
    EXPECT_EQ(window().cancelCaption().toStdString(), Text("TXT00124"));
}

// A failed open, a read-only target or a failed save shows an error, saves nothing and asks no
// question; interactively the write button stays on, in batch the run ends with exit code 1.
TEST_F(RunControllerTest, WritingFailuresKeepTheWriteButtonAndAskNothing)
{
    struct Case {
        const char* name;
        bool readOnly, failSave, failOpen;
        const char* textKey;
    } cases[] = {
        {"open fails", false, false, true, "TXT00081"},
        {"read-only target", true, false, false, "TXT00125"},
        {"save fails", false, true, false, "TXT00138"},
    };
    for (bool batch : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (batch ? " (batch)" : ""));
            // Closes the previous case's window and resets the host so each case starts from the
            // same state.
            host.controller->CloseProcessingWindow();
            // Reading runs interactively in every case; batch is switched on only after reading,
            // so it affects only how the failed write ends.
            host.batch = false;
            host.shown.clear();
            host.exitCodes.clear();
            // A fresh fake workbook drops the previous case's saves and failure flags; the factory
            // still reaches it through the fixture.
            workbook = FakeWorkbook{};
            workbook.lastUsedRow = 1;
            workbook.cells[{1, 1}] = "Anna Schmidt";
            startAndRead();
            host.batch = batch;
            // The failures are set after reading so that only the write meets them.
            workbook.readOnly = c.readOnly;
            workbook.failSave = c.failSave;
            workbook.failOpen = c.failOpen;
            host.controller->WriteResults();

            ASSERT_EQ(host.shown.size(), 1u) << "no open question after a failure";
            EXPECT_EQ(host.shown[0].title, Text("TXT00001"));
            EXPECT_EQ(host.shown[0].text, Text(c.textKey));
            EXPECT_EQ(workbook.saveCount, 0);
            if (batch) {
                EXPECT_EQ(host.exitCodes, std::vector<int>{1});
                // A failed batch write ends the run and closes the window.
                EXPECT_EQ(host.controller->processingWindow(), nullptr);
            } else {
                EXPECT_TRUE(window().writeEnabled());
                // The caption must not switch to the after-writing one, since nothing was written.
                EXPECT_NE(window().cancelCaption().toStdString(), Text("TXT00124"));
            }
        }
    }
}

// When reading cannot open the workbook or no spreadsheet can be created, an error is shown and
// writing stays off.
TEST_F(RunControllerTest, ReadingFailuresLeaveTheWriteButtonOff)
{
    workbook.failOpen = true;
    startAndRead();
    ASSERT_EQ(host.messageTexts(), std::vector<std::string>{Text("TXT00081")});
    // The detail of the open error names the input file.
    EXPECT_NE(host.shown[0].detail.find("names.xlsx"), std::string::npos);
    EXPECT_FALSE(window().writeEnabled());
    EXPECT_EQ(window().windowTitle().toStdString(), Text("TXT02633") + " \u2013 names.xlsx");
    // The spreadsheet is told to quit once even though opening failed.
    EXPECT_EQ(workbook.quitCount, 1);

    host.controller->CloseProcessingWindow();
    host.shown.clear();
    // A factory that returns no spreadsheet makes reading fail with a different message.
    host.controller->setSpreadsheetFactory([] { return std::unique_ptr<Spreadsheet>(); });
    startAndRead();
    EXPECT_EQ(host.messageTexts(), std::vector<std::string>{Text("TXT00077")});
    EXPECT_FALSE(window().writeEnabled());
}

// When no row in the read range has a name, reading reports it and nothing can be written.
TEST_F(RunControllerTest, ReadingWithoutANameSaysSoAndOffersNoWrite)
{
    struct Case {
        const char* name;
        std::string rowSelection;
        std::map<std::pair<long long, int>, std::string> cells;
        bool batch;
    } cases[] = {
        {"selection matches no row", "50-60", workbook.cells, false},
        {"empty name column", "", {{{1, 2}, "elsewhere"}}, false},
        {"empty name column, batch", "", {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestRunHost caseHost;
        caseHost.batch = c.batch;
        caseHost.options = host.options;
        caseHost.options.rowSelection = c.rowSelection;
        FakeWorkbook caseWorkbook;
        caseWorkbook.lastUsedRow = 4;
        caseWorkbook.cells = c.cells;
        caseHost.controller->setSpreadsheetFactory([&caseWorkbook] { return caseWorkbook.create(); });
        caseHost.controller->StartRun();
        ASSERT_NE(caseHost.controller->processingWindow(), nullptr);
        caseHost.controller->ReadWorkbook();
        EXPECT_EQ(caseHost.messageTexts(), std::vector<std::string>{Text("TXT00701")});
        if (c.batch) {
            // Nothing to write is a failed batch run, and the workbook is not touched.
            ASSERT_TRUE(TestRunHost::waitFor([&caseHost] { return !caseHost.exitCodes.empty(); }));
            EXPECT_EQ(caseHost.exitCodes, std::vector<int>{1});
        } else {
            // Interactively the notice is informational, not an error.
            EXPECT_TRUE(caseHost.shown[0].information);
            EXPECT_FALSE(caseHost.controller->processingWindow()->writeEnabled());
        }
        EXPECT_EQ(caseWorkbook.saveCount, 0);
    }
}

// The list puts each part of a result row into its own column and grows with the window, and its
// headings fit when there is room.
TEST(ProcessingWindowTest, ListGrowsWithTheWindowAndShowsEachPartInItsColumn)
{
    QWidget owner;
    ProcessingWindow window(&owner, DefaultProcessingFonts());
    // After the gender letter and newline come the parts in the order of columns 3 to 7; the last
    // argument is the salutation line, which the second row lacks.
    window.resultList().append({MakeResultRow(7, "Herr Dr. Hans M\xC3\xBCller Jr.", "M\nHans \xE2\x81\x9E M\xC3\xBCller \xE2\x81\x9E Dr. \xE2\x81\x9E Herr \xE2\x81\x9E Jr.",
                                              "Sehr geehrter Herr Dr. M\xC3\xBCller"),
                                MakeResultRow(8, "Anna", "F\nAnna")});
    const ResultListModel& list = window.resultList();
    // Only nine columns are checked below; the tenth is the source column, hidden until asked for.
    ASSERT_EQ(list.columnCount(), 10); // the tenth, where the gender came from, shows when asked for
    const char* expected[][9] = {
        {"7", "Herr Dr. Hans M\xC3\xBCller Jr.", "M", "Hans", "M\xC3\xBCller", "Dr.", "Herr", "Jr.", "Sehr geehrter Herr Dr. M\xC3\xBCller"},
        {"8", "Anna", "F", "Anna", "", "", "", "", ""},
    };
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 9; ++column) {
            SCOPED_TRACE(testing::Message() << "row " << row << ", column " << column);
            EXPECT_EQ(list.data(list.index(row, column)).toString(), QString::fromUtf8(expected[row][column]));
        }
    }
    // The geometry is measured only once the window is shown and laid out.
    window.show();
    const QRect listBefore = window.listView().geometry();
    const QRect cancelBefore = window.cancelButton().geometry();
    // The captions fit their buttons.
    EXPECT_GE(window.writeButton().width(), window.writeButton().sizeHint().width());
    // The write button must end left of the cancel button, so the two do not overlap.
    EXPECT_LT(window.writeButton().geometry().right(), cancelBefore.left());
    window.resize(window.width() + 200, window.height() + 100);
    QCoreApplication::processEvents();
    // The list takes all the extra width and height, while the cancel button moves by the same
    // amount and keeps its size.
    EXPECT_EQ(window.listView().geometry().size(), listBefore.size() + QSize(200, 100));
    EXPECT_EQ(window.cancelButton().geometry().topLeft(), cancelBefore.topLeft() + QPoint(200, 100));

    // With room enough no heading is cut off.
    window.resize(2500, window.height());
    QCoreApplication::processEvents();
    const QFontMetrics header(window.listView().header()->font());
    for (int column = 0; column < 9; ++column) {
        const QString title = list.headerData(column, Qt::Horizontal).toString();
        EXPECT_GT(window.listView().columnWidth(column), header.horizontalAdvance(title)) << title.toStdString();
        // Each heading also serves as its own tooltip.
        EXPECT_EQ(list.headerData(column, Qt::Horizontal, Qt::ToolTipRole).toString(), title);
    }
}

// ColumnWidthsWithin keeps the natural widths while they fit and otherwise caps the widest columns
// at a common width, never going below the minimum.
TEST(ProcessingWindowTest, ColumnsShareTheWidthLongestFirst)
{
    // The natural widths add up to 1020.
    const std::vector<int> natural{40, 300, 60, 120, 500};
    const std::vector<int> minimum{30, 80, 50, 60, 90};
    const struct {
        const char* name;
        int available;
        std::vector<int> widths;
    } cases[] = {
        {"room for all", 1100, natural},
        {"the two longest give way alike", 780, {40, 280, 60, 120, 280}},
        {"the longest alone gives way", 900, {40, 300, 60, 120, 380}},
        {"the cap's rounding goes to the cut columns", 781, {40, 281, 60, 120, 280}},
        {"down to the headings, then scrolling", 100, minimum},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<int> widths = ColumnWidthsWithin(natural, minimum, c.available);
        EXPECT_EQ(widths, c.widths);
    }
}

// ResultColumnWidths first trims headings that are wider than their content, then trims content,
// with 40 as the least width of any column.
TEST(ProcessingWindowTest, HeadingsGiveWayBeforeTheTextsTheUserChecks)
{
    // Row, cell text, gender: a one-letter gender under a long heading, a long cell text under a short one.
    const std::vector<int> headings{50, 90, 100};
    // Each column needs the larger of heading and content: 50, 400 and 100, together 550.
    const std::vector<int> contents{30, 400, 20};
    const struct {
        const char* name;
        int available;
        std::vector<int> widths;
    } cases[] = {
        {"room for all", 600, {50, 400, 100}},
        {"the longest heading is cut first", 520, {50, 400, 70}},
        {"headings down to their texts", 480, {40, 400, 40}},
        {"then the texts", 300, {40, 220, 40}},
        {"down to the least width", 60, {40, 40, 40}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ResultColumnWidths(headings, contents, 40, c.available), c.widths);
    }
}

// At 1000 pixels the columns fit the list without sideways scrolling; a cut text shows whole in
// its tooltip, and a text that fits has none.
TEST(ProcessingWindowTest, ColumnsFitTheListAndCutTextsShowWholeInATooltip)
{
    QWidget owner;
    ProcessingWindow window(&owner, DefaultProcessingFonts());
    const std::string longName =
        "Prof. Dr. Maria-Magdalena Theodora Freifrau von und zu Hohenzollern-Sigmaringen-Brandenburg";
    window.resultList().append(
        {MakeResultRow(2, longName, "F\nMaria-Magdalena Theodora \xE2\x81\x9E Hohenzollern-Sigmaringen-Brandenburg",
                       "Sehr geehrte Frau Prof. Dr. Freifrau von und zu Hohenzollern-Sigmaringen-Brandenburg"),
         MakeResultRow(3, "Anna", "F\nAnna")});
    window.resize(1000, 500);
    window.show();
    QCoreApplication::processEvents();
    const QTreeView& list = window.listView();
    // The widths of all columns together must not exceed the viewport, or the list would scroll
    // sideways.
    int total = 0;
    for (int column = 0; column < ResultListModel::ColumnCount; ++column)
        total += list.columnWidth(column);
    EXPECT_LE(total, list.viewport()->width()) << "no scrolling sideways";
    const ResultListModel& model = window.resultList();
    // Short columns stay whole; the long texts are cut and show whole in their tooltips.
    EXPECT_EQ(window.toolTipAt(model.index(0, 0)), QString());
    EXPECT_EQ(window.toolTipAt(model.index(0, 2)), QString());
    EXPECT_EQ(window.toolTipAt(model.index(1, 1)), QString());
    EXPECT_EQ(window.toolTipAt(model.index(0, 1)), QString::fromStdString(longName));

    // Given room, every text shows whole.
    window.resize(3000, 500);
    QCoreApplication::processEvents();
    for (int column = 0; column < ResultListModel::ColumnCount; ++column)
        EXPECT_EQ(window.toolTipAt(model.index(0, column)), QString()) << column;
}

// On a screen smaller than the window would like, the window opens over its owner, widens for long
// rows as far as the screen allows, and keeps the frame on screen.
TEST(ProcessingWindowTest, OpensWholeOnASmallScreenOverItsOwner)
{
    // The offscreen screen (800 x 600) is smaller than the window wants, as 1366 x 768 at 1.5 is.
    const QRect available = AvailableScreenArea(nullptr);
    QWidget owner;
    // Puts the owner at the top-left of the available area, so the window opening over it starts
    // near the screen's edge.
    owner.setGeometry(available.x(), available.y(), 500, 300);
    owner.show();
    ProcessingWindow window(&owner, DefaultProcessingFonts());
    window.showOverOwner();
    // Starts narrow, so that widening for the rows added next can be seen.
    window.resize(300, window.height());
    // The rows arrive once the window shows: it widens for them, as far as the screen allows.
    window.resultList().append({MakeResultRow(2, std::string(200, 'x'), "F\nAnna", std::string(120, 'y'))});
    EXPECT_GT(window.width(), 300);
    // The window's geometry excludes the frame, so an assumed frame size is added before checking
    // that it fits the available area.
    const QRect frame(window.pos(), window.size() + AssumedFrameExtra());
    EXPECT_TRUE(available.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                           << frame.height();
    EXPECT_LE(window.minimumWidth(), window.width());
    // The maximize and close buttons must stay in the title bar so the user can still enlarge or
    // close it.
    EXPECT_TRUE(window.windowFlags() & Qt::WindowMaximizeButtonHint) << "it can grow";
    EXPECT_TRUE(window.windowFlags() & Qt::WindowCloseButtonHint);
}

// Each caption the cancel button can show has an access letter that differs from the write
// button's.
TEST(ProcessingWindowTest, ButtonsHaveAccessLettersThatDifferInEveryCaption)
{
    QWidget owner;
    ProcessingWindow window(&owner, DefaultProcessingFonts());
    // Returns the lowercased letter after the first ampersand, or a null char when there is none
    // or the ampersand is the last character.
    const auto letterOf = [](const QString& caption) {
        const qsizetype at = caption.indexOf(QLatin1Char('&'));
        return at >= 0 && at + 1 < caption.size() ? caption.at(at + 1).toLower() : QChar();
    };
    const QChar write = letterOf(window.writeButton().text());
    ASSERT_FALSE(write.isNull());
    for (const char* key : {"TXT00073", "TXT00124"}) {
        SCOPED_TRACE(key);
        window.setCancelCaption(QString::fromStdString(Text(key)));
        const QChar cancel = letterOf(window.cancelButton().text());
        ASSERT_FALSE(cancel.isNull());
        EXPECT_NE(cancel, write);
        EXPECT_EQ(window.cancelCaption().toStdString(), Text(key)) << "the caption is read back without its mark";
    }
}

// OneConsoleLine turns a message into one line: each line break becomes a space, runs of white
// space shrink to one, ends are trimmed, and empty stays empty.
TEST(RunMessagesTest, ConsoleLinesAreOneCleanLine)
{
    const struct {
        const char* text;
        const char* line;
    } cases[] = {
        {"Die Arbeitsmappe fehlt.\r\nBitte w\xC3\xA4hlen Sie eine.", "Die Arbeitsmappe fehlt. Bitte w\xC3\xA4hlen Sie eine."},
        {"Zeile eins\nZeile zwei", "Zeile eins Zeile zwei"},
        {"  doppelt  \r\n\r\n  Leerraum \r\n", "doppelt Leerraum"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(OneConsoleLine(c.text), c.line);
    }
}

// Cancelling before the start timer fires closes the window, and reading never starts.
TEST_F(RunControllerTest, CancelBeforeTheTimerClosesWithoutReading)
{
    host.controller->StartRun();
    window().cancelButton().click();
    EXPECT_EQ(host.controller->processingWindow(), nullptr);
    // The predicate never holds, so this only lets the event loop run for the given span; a timer
    // that survived the cancel would fire in that time and open the workbook.
    TestRunHost::waitFor([] { return false; }, 800);
    EXPECT_TRUE(workbook.log.empty());
}

// A batch run reads, writes, saves and ends with exit code 0 without showing the window or any
// message.
TEST_F(RunControllerTest, BatchRunReadsWritesAndEndsWithoutShowingAnything)
{
    host.batch = true;
    host.controller->StartRun();
    ASSERT_NE(host.controller->processingWindow(), nullptr);
    EXPECT_FALSE(window().isVisible());
    // The main window stays enabled, since a hidden modal window would otherwise block it.
    EXPECT_TRUE(host.mainWindow()->isEnabled());
    // Nobody watches a batch run: reading starts with the first turn of the event loop.
    EXPECT_TRUE(window().startTimerActive());
    EXPECT_EQ(window().startTimerInterval(), 0);

    // Reading and writing run from the event loop, so the test waits for the exit code.
    ASSERT_TRUE(TestRunHost::waitFor([this] { return !host.exitCodes.empty(); }));
    EXPECT_EQ(host.exitCodes, std::vector<int>{0});
    EXPECT_EQ(host.controller->processingWindow(), nullptr);
    EXPECT_TRUE(host.shown.empty());
    EXPECT_EQ(workbook.savedCell(1, 2), "M");
    EXPECT_EQ(workbook.savedCell(2, 4), "Anna");
}

// Names spread over four input columns are joined, and both the salutation line and the recipient
// line are written.
TEST_F(RunControllerTest, BatchRunOfNamesInSeparateColumnsWritesBothLines)
{
    host.batch = true;
    host.options.nameFormat = 4;
    host.options.inputColumns = {1, 2, 3, 4};
    host.options.columnGender = 5;
    // Zero switches a column off: no address, first name or last name column is written here.
    host.options.columnAddress = 0;
    host.options.columnFirst = 0;
    host.options.columnLast = 0;
    host.options.columnSalutationLine = 6;
    host.options.columnRecipientLine = 7;
    host.options.salutationName = SalutationName::FirstName;
    // Three phrases are given, and row 1's female salutation uses the second; with
    // SalutationName::FirstName it is followed by the first name.
    host.options.phrases = {u"Lieber", u"Liebe", u"Hallo"};
    host.options.recipientWords = {u"Mr", u"Ms"};
    workbook.lastUsedRow = 2;
    workbook.cells = {{{1, 1}, "Frau"}, {{1, 2}, "Dr."}, {{1, 3}, "Anna"}, {{1, 4}, "von der Heide"},
                      {{2, 1}, "Familie"}, {{2, 4}, "Weber"}};
    host.controller->StartRun();
    ASSERT_TRUE(TestRunHost::waitFor([this] { return !host.exitCodes.empty(); }));
    EXPECT_EQ(host.exitCodes, std::vector<int>{0});
    EXPECT_EQ(workbook.savedCell(1, 5), "F");
    // Row 1 gets the female phrase and first name, and its recipient line adds the title to the
    // full name.
    EXPECT_EQ(workbook.savedCell(1, 6), "Liebe Anna");
    EXPECT_EQ(workbook.savedCell(1, 7), "Ms Dr. Anna von der Heide");
    // For row 2, which has only the word in column 1 and a last name, the salutation is not built
    // from the given phrases.
    EXPECT_EQ(workbook.savedCell(2, 6), "Sehr geehrte Familie Weber");
    EXPECT_EQ(workbook.savedCell(2, 7), "Familie Weber");
    // The columns read keep what they held.
    EXPECT_EQ(workbook.savedCell(1, 4), "von der Heide");
}

// A batch run with separate name columns is refused before any workbook is opened when there is
// neither a first nor a last name column, or when an output column lies on an input column.
TEST_F(RunControllerTest, SeparateColumnsWithoutFirstOrLastNameOrOverTheNamesAreRefused)
{
    const struct {
        const char* name;
        InputColumns columns;
        int recipientLine;
        std::string message;
    } cases[] = {
        {"neither first nor last name", {1, 2, 0, 0}, 7, Text("TXT00802") + "\r\n" + Text("TXT01007") + ": " + Text("TXT00803")},
        {"recipient line over the titles", {1, 2, 3, 4}, 2,
         Text("TXT00806") + "\r\n" + Text("TXT01000") + ": Spalte B enthält Namen (" + Text("TXT01003") + ")\r\n" +
             Text("TXT00809")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestRunHost batchHost;
        batchHost.batch = true;
        batchHost.options = host.options;
        batchHost.options.nameFormat = 4;
        batchHost.options.inputColumns = c.columns;
        batchHost.options.columnGender = 0;
        batchHost.options.columnAddress = 0;
        batchHost.options.columnFirst = 0;
        batchHost.options.columnLast = 0;
        batchHost.options.columnRecipientLine = c.recipientLine;
        FakeWorkbook untouched;
        batchHost.controller->setSpreadsheetFactory([&untouched] { return untouched.create(); });
        batchHost.controller->StartRun();
        EXPECT_EQ(batchHost.exitCodes, std::vector<int>{1});
        EXPECT_EQ(batchHost.messageTexts(), std::vector<std::string>{c.message});
        // The untouched workbook's empty log shows that nothing was opened.
        EXPECT_TRUE(untouched.log.empty());
    }
}

// A batch run whose reading fails shows the open error, saves nothing and ends with exit code 1.
TEST_F(RunControllerTest, BatchRunWhoseReadingFailsEndsWithExitCodeOne)
{
    host.batch = true;
    workbook.failOpen = true;
    host.controller->StartRun();
    ASSERT_TRUE(TestRunHost::waitFor([this] { return !host.exitCodes.empty(); }));
    EXPECT_EQ(host.exitCodes, std::vector<int>{1});
    EXPECT_EQ(host.messageTexts(), std::vector<std::string>{Text("TXT00081")});
    EXPECT_EQ(workbook.saveCount, 0);
}

// While a step runs, mouse input meant for the main window is dropped, so a click there cannot
// start anything else.
TEST_F(RunControllerTest, InputToOtherWindowsIsDroppedWhileAStepRuns)
{
    // A button in the main window that counts its clicks.
    QPushButton otherButton(host.mainWindow());
    otherButton.setGeometry(0, 0, 100, 30);
    int clicks = 0;
    QObject::connect(&otherButton, &QPushButton::clicked, [&clicks] { ++clicks; });
    host.mainWindow()->show();

    // Posts a press and a release at a point inside the button, the two events a real click
    // delivers.
    const auto postClick = [&otherButton] {
        const QPointF inside(10, 10);
        for (auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QCoreApplication::postEvent(&otherButton, new QMouseEvent(type, inside, otherButton.mapToGlobal(inside),
                                                                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
        }
    };
    // The click is posted while row 1 is read, so it is processed during the reading step.
    workbook.onCellRead = [&postClick](long long row) {
        if (row == 1)
            postClick();
    };
    startAndRead();
    EXPECT_EQ(clicks, 0);
    // Reading still completes all four rows; only the click was dropped.
    EXPECT_EQ(window().resultList().rowCount(), 4);

    // Outside a step the same click gets through, so the check above is not vacuous.
    postClick();
    QCoreApplication::processEvents();
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace tallivor

namespace tallivor {
namespace {

// Output columns that would overwrite names or share a column are not refused interactively;
// writing asks, and only a yes writes.
TEST_F(RunControllerTest, ColumnsThatWouldOverwriteDataAskBeforeWriting)
{
    // Gender goes into column 1, the names column, and the last name into column 4, the first name
    // column.
    host.options.columnGender = 1; // the names column
    host.options.columnLast = 4;   // shared with the first names
    startAndRead();
    ASSERT_TRUE(window().writeEnabled());
    EXPECT_TRUE(host.shown.empty()) << "reading loses nothing and asks nothing";

    // «Abbrechen»: nothing is written and the button stays on for another try.
    host.answers = {false};
    host.controller->WriteResults();
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_TRUE(host.shown[0].question);
    EXPECT_NE(host.shown[0].text.find(Text("TXT00806")), std::string::npos);
    EXPECT_NE(host.shown[0].text.find(Text("TXT00110")), std::string::npos) << host.shown[0].text;
    EXPECT_EQ(workbook.saveCount, 0);
    EXPECT_TRUE(window().writeEnabled());

    // «Trotzdem schreiben»: the user decided.
    host.answers = {true, false};
    host.controller->WriteResults();
    EXPECT_EQ(workbook.saveCount, 1);
    // The gender now replaces the name in column 1 of row 1.
    EXPECT_EQ(workbook.savedCell(1, 1), "M");
}

// In batch mode the same column clashes end the run with exit code 1 before any workbook is
// opened.
TEST_F(RunControllerTest, BatchRunWithColumnsThatCannotBeRightEndsBeforeReading)
{
    const struct {
        const char* name;
        int nameColumn, gender, address;
        const char* textKey;
    } cases[] = {
        {"no names column", 0, 2, 3, "TXT00802"},
        {"address column not in the list", 1, 2, -1, "TXT00802"},
        {"gender into the names", 1, 1, 3, "TXT00806"},
        {"gender and address together", 1, 2, 2, "TXT00806"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestRunHost batchHost;
        batchHost.batch = true;
        batchHost.options = host.options;
        batchHost.options.nameColumn = c.nameColumn;
        batchHost.options.columnGender = c.gender;
        batchHost.options.columnAddress = c.address;
        FakeWorkbook untouched;
        batchHost.controller->setSpreadsheetFactory([&untouched] { return untouched.create(); });
        batchHost.controller->StartRun();
        EXPECT_EQ(batchHost.controller->processingWindow(), nullptr);
        EXPECT_EQ(batchHost.exitCodes, std::vector<int>{1});
        ASSERT_EQ(batchHost.shown.size(), 1u);
        // rfind at position 0 checks that the message starts with the expected text.
        EXPECT_EQ(batchHost.shown[0].text.rfind(Text(c.textKey), 0), 0u) << batchHost.shown[0].text;
        EXPECT_TRUE(untouched.log.empty());
    }
}

// A formula cell without a computed value is reported after reading, and a locked cell refuses the
// write without saving.
TEST_F(RunControllerTest, ReadingTellsOfFormulasWithoutAResultAndLockedCellsRefuseWriting)
{
    // Row 3's name cell is a formula without a result; row 2's gender cell, column 2, is locked.
    workbook.uncomputed = {{3, 1}};
    workbook.locked = {{2, 2}};
    startAndRead();
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_FALSE(host.shown[0].question);
    // The notice is not a question and begins with the count of affected cells.
    EXPECT_EQ(host.shown[0].text.find("In 1 "), 0u) << host.shown[0].text;

    host.controller->WriteResults();
    ASSERT_EQ(host.shown.size(), 2u);
    EXPECT_EQ(host.shown[1].text, Text("TXT00800"));
    // The detail names the locked cell as the reason.
    EXPECT_NE(host.shown[1].detail.find("locked"), std::string::npos);
    EXPECT_EQ(workbook.saveCount, 0);
}

} // namespace
} // namespace tallivor

namespace tallivor {
namespace {

// Reads three rows whose first name is the same and checks changes made by hand in the list: keys,
// undo, filters and remembered first names.
class ResultEditingTest : public RunControllerTest {
protected:
    void SetUp() override
    {
        // The base setup sets the options and the factory; then the sheet is replaced and read.
        RunControllerTest::SetUp();
        // «Kim» is a name of both sexes in the table.
        workbook.lastUsedRow = 3;
        // Kim O'Neil and Kim Park have no word that settles the gender, so they are the two
        // uncertain rows; Herr Kim Berg gets male from its salutation word.
        workbook.cells = {{{1, 1}, "Kim O'Neil"}, {{2, 1}, "Kim Park"}, {{3, 1}, "Herr Kim Berg"}};
        startAndRead();
    }

    // Selects the rows of the list as it shows them and types a key on it.
    void typeOnRows(std::initializer_list<int> shown, const QString& key)
    {
        QTreeView& list = window().listView();
        list.selectionModel()->clear();
        for (const int row : shown)
            list.selectionModel()->select(list.model()->index(row, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // Sets the current index without changing the selection just made, so the key acts on all
        // selected rows.
        list.selectionModel()->setCurrentIndex(list.model()->index(*shown.begin(), 0), QItemSelectionModel::NoUpdate);
        // The key code is 0: only the typed text matters to the list.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, key);
        QCoreApplication::sendEvent(&list, &press);
    }

    // Indexes the model's rows, not the view's, so it is unaffected by filtering.
    const ResultRow& row(std::size_t i) { return window().resultList().rows()[i]; }
};

// A letter key sets the gender of every selected row; each change is a step that undo reverses,
// and after writing the list cannot be changed.
TEST_F(ResultEditingTest, KeysSetTheGenderOfTheSelectedRowsAndUndoTakesItBack)
{
    EXPECT_EQ(window().countsText(), QStringLiteral("Personen: 0 ohne Geschlecht, 2 unsicher \u2013 0 von Hand geändert"));
    const struct {
        const char* key;
        const char* gender;
    } keys[] = {{"w", "F"}, {"M", "M"}, {"f", "F"}, {"?", "?"}, {"x", "?"}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.key);
        typeOnRows({0, 1}, QString::fromLatin1(k.key));
        EXPECT_EQ(row(0).gender, k.gender);
        EXPECT_EQ(row(1).gender, k.gender);
    }
    // Row 2 was never selected and keeps its male gender.
    EXPECT_EQ(row(2).gender, "M");
    typeOnRows({0}, QStringLiteral("W"));
    EXPECT_EQ(row(0).salutation, "Sehr geehrte Frau O'Neil");
    EXPECT_TRUE(row(0).edited);
    // Both rows changed by hand count as edited, and none is uncertain any more.
    EXPECT_EQ(window().countsText(), QStringLiteral("Personen: 0 ohne Geschlecht, 0 unsicher \u2013 2 von Hand geändert"));

    // Each change is undone on its own, the last first.
    window().undoButton().click();
    EXPECT_EQ(row(0).gender, "?");
    EXPECT_EQ(row(1).gender, "?");
    window().undo();
    EXPECT_EQ(row(0).gender, "F");

    // A part edited in the list changes the lines; what is written is what the list shows.
    ResultListModel& model = window().resultList();
    // FirstPartColumn + 1 is the column after the first name, which holds Park; editing it
    // rebuilds the salutation line.
    EXPECT_TRUE(model.setData(model.index(1, ResultListModel::FirstPartColumn + 1), QStringLiteral("Parker")));
    EXPECT_EQ(row(1).salutation, "Sehr geehrte Frau Parker");
    host.dispatchControlEvent(100);
    // The saved cells show the edited state: the gender from the last undo and the edited last
    // name.
    EXPECT_EQ((workbook.saved[{1, 2}]), "F");
    EXPECT_EQ((workbook.saved[{2, 3}]), "Sehr geehrte Frau");
    EXPECT_EQ((workbook.saved[{2, 5}]), "Parker");
    // Written, the list no longer changes.
    typeOnRows({0}, QStringLiteral("M"));
    EXPECT_EQ(row(0).gender, "F");
    EXPECT_FALSE(window().undoButton().isEnabled());
}

// The only-uncertain filter shows the uncertain rows and keeps a corrected row until the filter is
// switched again; the source column tells where each gender came from.
TEST_F(ResultEditingTest, OnlyUncertainRowsShowAndStayWhileBeingCorrected)
{
    // The view's model sits between view and list and carries the filter; rowCount here counts the
    // rows shown.
    QAbstractItemModel& shown = *window().listView().model();
    EXPECT_EQ(shown.rowCount(), 3);
    window().onlyUncertainBox().click();
    ASSERT_EQ(shown.rowCount(), 2);
    EXPECT_EQ(shown.index(1, ResultListModel::CellColumn).data().toString(), QStringLiteral("Kim Park"));
    // View row 1 is Kim Park, model row 1, so the typed m shows in row(1).
    typeOnRows({1}, QStringLiteral("m"));
    EXPECT_EQ(row(1).gender, "M");
    EXPECT_EQ(shown.rowCount(), 2) << "a corrected row stays until the switch is used again";
    window().setOnlyUncertainRows(false);
    // Switching the filter off and on again drops the row that is no longer uncertain.
    window().setOnlyUncertainRows(true);
    EXPECT_EQ(shown.rowCount(), 1);

    // The source column is hidden until its box is ticked.
    EXPECT_TRUE(window().listView().isColumnHidden(ResultListModel::SourceColumn));
    window().sourceBox().click();
    EXPECT_FALSE(window().listView().isColumnHidden(ResultListModel::SourceColumn));
    // Row 2's gender came from its salutation word, while row 1's was set by hand.
    EXPECT_EQ(window().resultList().index(2, ResultListModel::SourceColumn).data().toString(),
              QStringLiteral("Anredewort"));
    EXPECT_EQ(window().resultList().index(1, ResultListModel::SourceColumn).data().toString(),
              QStringLiteral("von Hand"));
}

// Remembering a first name hands it to the host's own list and applies it to the other uncertain
// rows with that name, as one step that undo can take back.
TEST_F(ResultEditingTest, RememberedFirstNameGoesToTheOwnListAndTheOtherRows)
{
    typeOnRows({0}, QStringLiteral("w"));
    window().rememberButton().click();
    ASSERT_EQ(host.remembered.size(), 1u);
    // Row 0 was set to F, so Kim is remembered as female.
    EXPECT_EQ(host.remembered[0], (OwnFirstName{"Kim", 'F'}));
    EXPECT_EQ(row(1).gender, "F");
    EXPECT_EQ(row(1).salutation, "Sehr geehrte Frau Park");
    EXPECT_EQ(row(1).genderSource, GenderSource::OwnList);
    // Row 2's male gender came from its salutation word and is not overruled.
    EXPECT_EQ(row(2).gender, "M") << "a salutation word is not overruled";
    EXPECT_TRUE(window().statusText().contains(QStringLiteral("1 weitere")));
    // The other rows' change is undone on its own.
    window().undo();
    EXPECT_EQ(row(1).gender, "?");
    EXPECT_EQ(row(0).gender, "F");

    // When the host fails to store the name, an error with its reason is shown and no row changes.
    host.rememberError = "Datenträger voll";
    window().rememberButton().click();
    ASSERT_FALSE(host.shown.empty());
    EXPECT_EQ(host.shown.back().text, Text("TXT03317"));
    EXPECT_EQ(host.shown.back().detail, "Datenträger voll");
    EXPECT_EQ(row(1).gender, "?");
}

} // namespace
} // namespace tallivor
