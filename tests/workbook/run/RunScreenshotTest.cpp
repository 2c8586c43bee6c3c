// Not a check: with TALLIVOR_SCREENSHOT set to a file name, shows the processing window after reading the demo
// workbook, with «Kim Lee» corrected by hand and the gender's source shown, and saves a picture of it there (run
// under Xvfb for a real window).

#include "tests/workbook/run/RunTestHost.h"
#include "workbook/run/window/ProcessingWindow.h"
#include "workbook/run/window/ResultListModel.h"

#include <QFile>
#include <QPixmap>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tallivor {
namespace {

TEST(RunScreenshot, ProcessingWindowAfterARun)
{
    const QString target = qEnvironmentVariable("TALLIVOR_SCREENSHOT");
    if (target.isEmpty())
        GTEST_SKIP() << "set TALLIVOR_SCREENSHOT to a file name to take the picture";

    QTemporaryDir directory;
    const QString workbook = directory.filePath(QStringLiteral("demo.xlsx"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TALLIVOR_DEMO_WORKBOOK), workbook));
    QFile::setPermissions(workbook, QFile::ReadOwner | QFile::WriteOwner);

    test::TestRunHost host;
    host.options.inputPath = workbook.toStdString();
    host.options.headerRow = true;
    host.options.columnGender = 2;
    host.options.columnAddress = 3;
    host.options.columnFirst = 4;
    host.options.columnLast = 5;
    host.options.columnTitle = 6;
    host.options.columnPraefix = 7;
    host.options.columnSuffix = 8;
    host.options.columnSalutationLine = 9;
    host.mainWindow()->show();
    host.controller->StartRun();
    ProcessingWindow* window = host.controller->processingWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(test::TestRunHost::waitFor([window] { return window->writeEnabled(); }));
    const auto& rows = window->resultList().rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].cellText == "Kim Lee") {
            window->resultList().setGender({static_cast<int>(i)}, "F");
            window->selectRow(i);
        }
    }
    window->setSourceShown(true);
    test::TestRunHost::waitFor([] { return false; }, 300);
    ASSERT_TRUE(window->grab().save(target));
}

} // namespace
} // namespace tallivor
