// The ui tests' main: a home and runtime folder of their own, so that no test touches the user's settings or a
// running instance; the text table; an offscreen application. With "--screenshot <png>" it saves a picture of
// the main window instead (run under a display, e.g. xvfb-run).
#include "settings/TextTable.h"
#include "tests/ui/UiTestSupport.h"

#include <QApplication>
#include <QDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::string makeSandbox() {
    char pattern[] = "/tmp/tallivor-ui-tests-XXXXXX";
    const char* dir = mkdtemp(pattern);
    if (!dir) std::abort();
    const std::string root = dir;
    const auto set = [&](const char* name, const std::string& sub) {
        const std::string path = root + "/" + sub;
        QDir().mkpath(QString::fromStdString(path));
        setenv(name, path.c_str(), 1);
    };
    set("HOME", "home");
    set("XDG_CONFIG_HOME", "home/.config");
    set("XDG_DATA_HOME", "home/.local/share");
    set("XDG_CACHE_HOME", "home/.cache");
    set("XDG_DOCUMENTS_DIR", "home/Documents");
    set("TMPDIR", "tmp");
    set("XDG_RUNTIME_DIR", "runtime");
    QFile::setPermissions(QString::fromStdString(root + "/runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return root;
}

} // namespace

int main(int argc, char** argv) {
    const bool screenshot = argc == 3 && std::strcmp(argv[1], "--screenshot") == 0;
    if (!screenshot) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const std::string sandbox = makeSandbox();
    tallivor::BuildTextTable();
    QApplication application(argc, argv);
    if (screenshot) return tallivor::test::SaveMainWindowScreenshot(QString::fromLocal8Bit(argv[2]));
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    QDir(QString::fromStdString(sandbox)).removeRecursively();
    return result;
}
