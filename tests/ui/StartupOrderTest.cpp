// The start-up steps in their order, interactive and in batch mode, up to the event loop.
#include "tests/ui/UiTestSupport.h"

#include "ui/ControlNumbers.h"
#include "ui/StartProgram.h"
#include "ui/UiText.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLocale>
#include <QThread>

namespace tallivor::test {
namespace {

const std::vector<std::string> ExpectedOrder{
    "InitialiseProcess",  "BuildTextTable",          "PrepareFingerprint",
    "CreateFontsLogoCursor", "BuildNameVocabulary",  "ReadCommandLine",
    "CheckSingleInstance", "InstallFatalErrorReport", "PrepareFolders",
    "CheckScreen",        "LoadNormalizeFunction",   "OpenMainWindow",
    "RestoreMainWindow",  "InstallMessageHook",      "LoadSettings",
    "RepaintMainWindow",  "DetectSpreadsheetApplication", "LoadFirstNameDatabase",
    "AcceptDroppedFiles", "ApplyCommandLineConfiguration", "StartBatchRun",
    "RunEventLoop"};

// Runs start-up with the given parameters, recording the steps, and stops before the named one.
std::vector<std::string> startUntil(StartContext& context, const QStringList& parameters, std::string_view stopAt) {
    std::vector<std::string> steps;
    context.parameters = parameters;
    context.dialogs = std::make_unique<FakeDialogs>();
    const std::optional<int> early = RunStartSteps(context, [&](std::string_view step) {
        if (step == stopAt) return false;
        steps.emplace_back(step);
        return true;
    });
    EXPECT_FALSE(early.has_value());
    return steps;
}

TEST(StartupOrder, StepsRunInTheirFixedOrder) {
    std::vector<std::string> all;
    for (const StartStep& step : StartSteps()) all.emplace_back(step.name);
    EXPECT_EQ(all, ExpectedOrder);

    StartContext context;
    const std::vector<std::string> ran = startUntil(context, {}, "RunEventLoop");
    EXPECT_EQ(ran, std::vector<std::string>(ExpectedOrder.begin(), ExpectedOrder.end() - 1));

    MainWindow& window = *context.program->window();
    EXPECT_FALSE(window.isMinimized());
    EXPECT_EQ(window.statusField(2), UiText("TXT00046"));
    EXPECT_TRUE(window.control(control::StartButton)->isEnabled());
    // The table is decoded on a second thread: its count appears once the event loop turns.
    QDeadlineTimer deadline(30000);
    while (window.statusField(1).isEmpty() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    EXPECT_TRUE(window.statusField(1).endsWith(" " + UiText("TXT00100")));
    // The count with German digit grouping: "189.752 Vornamen geladen".
    const QString count = window.statusField(1).section(' ', 0, 0);
    EXPECT_GT(QLocale(QLocale::German).toInt(count), 999) << count.toStdString();
    EXPECT_TRUE(count.contains(QLatin1Char('.'))) << count.toStdString();
    EXPECT_GT(context.program->database().size(), 0u);
    EXPECT_TRUE(window.acceptDrops());
    EXPECT_FALSE(context.program->batchMode());
}

TEST(StartupOrder, BatchStaysMinimisedAndAppliesTheCommandLineConfiguration) {
    QTemporaryDir dir;
    const QString config = dir.filePath("auftrag." + UiText("Config_Ext"));
    QFile file(config);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\xEF\xBB\xBF\r\nExcelFile = /auftrag.xlsx\r\nExcelOutput = 1\r\nExcelOutputFile = /ziel.xlsx\r\n");
    file.close();

    StartContext context;
    startUntil(context, {"\"BATCH\"", "\t" + config + "\t"}, "StartBatchRun");
    ASSERT_TRUE(context.program);
    EXPECT_TRUE(context.program->batchMode());
    EXPECT_TRUE(context.program->window()->isMinimized());
    EXPECT_EQ(context.program->runOptions().inputPath, "/auftrag.xlsx");
    EXPECT_EQ(context.program->runOptions().outputPath, "/ziel.xlsx");
    // A run that comes before the decoded table waits for it, and the count is shown at once.
    EXPECT_GT(context.program->firstNames().size(), 0u);
    EXPECT_GT(QLocale(QLocale::German).toInt(context.program->window()->statusField(1).section(' ', 0, 0)), 0);
}

TEST(StartupOrder, BatchParameterIsFoundInAnyLetterCase) {
    EXPECT_TRUE(HasBatchParameter({" Batch "}));
    EXPECT_TRUE(HasBatchParameter({"x.tlvcfg", "\"batch\""}));
    EXPECT_FALSE(HasBatchParameter({"batches", "-batch"}));
}

} // namespace
} // namespace tallivor::test
