// Batch runs through the real program: "batch" and a configuration file on the command line, no display, the
// user's own settings out of reach.

#include "settings/TextTable.h"
#include "workbook/engines/SpreadsheetEngines.h"
#include "workbook/run/window/RunMessages.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tallivor {
namespace {

// A text of the table as a console line shows it: line breaks become blanks.
std::string oneLine(const std::string& text)
{
    return OneConsoleLine(text);
}

class RunBatchTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(directory.isValid());
        workbookPath = directory.filePath(QStringLiteral("demo.xlsx"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(TALLIVOR_DEMO_WORKBOOK), workbookPath));
        QFile::setPermissions(workbookPath, QFile::ReadOwner | QFile::WriteOwner);
    }

    // The demo configuration with its workbook line pointing at path.
    QString writeConfiguration(const QString& path)
    {
        QFile demo(QStringLiteral(TALLIVOR_DEMO_CONFIGURATION));
        EXPECT_TRUE(demo.open(QIODevice::ReadOnly));
        QByteArray content = demo.readAll();
        const qsizetype start = content.indexOf("ExcelFile = ");
        const qsizetype end = content.indexOf("\r\n", start);
        EXPECT_TRUE(start >= 0 && end > start);
        content.replace(start, end - start, "ExcelFile = " + path.toUtf8());
        const QString configuration = directory.filePath(QStringLiteral("run.tlvcfg"));
        QFile file(configuration);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return configuration;
    }

    // Runs the program in batch mode; false when it did not end in time.
    bool runBatch(const QString& configuration)
    {
        const QString home = directory.filePath(QStringLiteral("home"));
        const QString runtime = directory.filePath(QStringLiteral("runtime"));
        QDir().mkpath(home);
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        environment.insert(QStringLiteral("TMPDIR"), directory.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(TALLIVOR_EXECUTABLE), {QStringLiteral("batch"), configuration});
        if (!program.waitForFinished(60000)) {
            program.kill();
            program.waitForFinished();
            return false;
        }
        errors = program.readAllStandardError().toStdString();
        return true;
    }

    std::string cell(long long row, int column)
    {
        auto spreadsheet = CreateAutomationObject(SpreadsheetEngine::Embedded);
        EXPECT_TRUE(spreadsheet->open(workbookPath.toStdString(), true)) << spreadsheet->errorMessage();
        return spreadsheet->cellText(row, column);
    }

    QTemporaryDir directory;
    QString workbookPath;
    QProcess program;
    std::string errors;
};

TEST_F(RunBatchTest, WritesTheResultsAndEndsWithExitCodeZero)
{
    ASSERT_TRUE(runBatch(writeConfiguration(workbookPath)));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << errors;
    const struct {
        long long row;
        int column;
        std::string text;
    } expected[] = {
        {1, 2, "Geschlecht"}, {2, 1, "Herr Dr. Hans Müller"}, {2, 2, "M"}, {2, 3, "Sehr geehrter Herr"},
        {2, 4, "Hans"}, {2, 5, "Müller"}, {2, 6, "Dr."}, {2, 7, "Herr"}, {3, 3, "Sehr geehrte Frau"},
        {11, 5, "O'Neil"}, {14, 3, ""},
    };
    for (const auto& e : expected)
        EXPECT_EQ(cell(e.row, e.column), e.text) << "row " << e.row << " column " << e.column;
}

TEST_F(RunBatchTest, FailuresWarnOnStderrAndEndWithExitCodeOne)
{
    const QString corrupt = directory.filePath(QStringLiteral("corrupt.xlsx"));
    QFile file(corrupt);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("this is not a workbook");
    file.close();
    struct Case {
        const char* name;
        QString workbook;
        const char* textKey;
    } cases[] = {
        {"missing workbook", directory.filePath(QStringLiteral("missing.xlsx")), "TXT00070"},
        {"workbook that cannot be opened", corrupt, "TXT00081"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(runBatch(writeConfiguration(c.workbook))) << "the program must not wait for anybody";
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 1);
        EXPECT_NE(errors.find(oneLine(Text(c.textKey))), std::string::npos) << errors;
        EXPECT_NE(errors.find(Text("TXT00001")), std::string::npos) << errors;
    }
}

} // namespace
} // namespace tallivor
