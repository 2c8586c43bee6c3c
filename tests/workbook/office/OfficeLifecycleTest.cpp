// The office process: it ends with quit() and after a start that fails, and it takes every process it started
// and its private profile with it; an office that dies is reported and replaced at the next open.
#include "tests/workbook/office/OfficeTestSupport.h"
#include "workbook/office/OfficeSpreadsheet.h"
#include "workbook/xlsx/XlsxSpreadsheet.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace tallivor {
namespace {

class OfficeLifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Every test in this fixture is skipped when the support code reports a reason the office
        // is not available.
        if (const std::string reason = test::officeMissingReason(); !reason.empty())
            GTEST_SKIP() << reason;
        ASSERT_TRUE(m_folder.ready());
    }

    // A start script that never opens its pipe: it records its process group, starts a child and waits.
    std::string silentProgram() {
        const std::string script = m_folder.file("silent-office.sh");
        // The script writes its shell's process id to the "group" file, starts a background sleep
        // and waits for it, so it neither exits on its own nor answers.
        std::ofstream(script) << "#!/bin/sh\necho $$ > '" << m_folder.file("group") << "'\nsleep 60 &\nwait\n";
        ::chmod(script.c_str(), 0755);
        return script;
    }

    // Reads the id the silent script wrote; this returns 0 if the script never ran.
    pid_t recordedGroup() {
        pid_t group = 0;
        std::ifstream(m_folder.file("group")) >> group;
        return group;
    }

    test::OfficeFixtureFolder m_folder;
};

TEST_F(OfficeLifecycleTest, QuitEndsTheWholeOfficeAndSavesNothing) {
    const std::string path = m_folder.copy("shown.xlsx", "unsaved.xlsx");
    OfficeSpreadsheet engine;
    // Constructing the engine starts no office; the process group stays 0 until the first open.
    EXPECT_EQ(engine.processGroup(), 0) << "the office starts with the first workbook only";
    ASSERT_TRUE(engine.open(path, false)) << engine.errorMessage();
    const pid_t group = engine.processGroup();
    ASSERT_GT(group, 0);
    EXPECT_TRUE(ProcessGroupAlive(group));
    ASSERT_TRUE(engine.setValue(1, 1, "ungespeichert"));

    // Quit must end the whole group without saving the change. A second quit must do no harm, and
    // writes after quit must fail.
    engine.quit();
    EXPECT_FALSE(ProcessGroupAlive(group));
    EXPECT_EQ(engine.processGroup(), 0);
    engine.quit();
    EXPECT_FALSE(engine.setValue(1, 1, "x"));

    XlsxSpreadsheet embedded;
    // The workbook is read back without an office, so the check does not depend on the engine that
    // was just ended.
    ASSERT_TRUE(embedded.open(path, true)) << embedded.errorMessage();
    EXPECT_EQ(embedded.cellText(1, 1), "Herr Dr. Hans Müller");
    // A lock file left next to the workbook would show the office did not close the document
    // cleanly.
    EXPECT_FALSE(std::filesystem::exists(m_folder.file(".~lock.unsaved.xlsx#"))) << "lock file left behind";
}

TEST_F(OfficeLifecycleTest, AnOfficeThatDiesIsReportedAndTheNextOpenStartsANewOne) {
    const std::string path = m_folder.copy("shown.xlsx", "killed.xlsx");
    OfficeSpreadsheet engine;
    ASSERT_TRUE(engine.open(path, false)) << engine.errorMessage();
    const pid_t group = engine.processGroup();
    ASSERT_GT(group, 0);
    // A negative id sends SIGKILL to every process in the group. The loop below waits at most 100
    // × 50 ms = 5 s for the group to die.
    ASSERT_EQ(::kill(-group, SIGKILL), 0);
    for (int i = 0; i < 100 && ProcessGroupAlive(group); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The bridge may write its next request before it has noticed the closed pipe: that write must fail, not end
    // the program (it did, now and then, on a loaded machine).
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ::close(ends[0]);
    // Writing to a pipe whose read end is closed must return -1 with EPIPE; this process must not
    // end by SIGPIPE.
    EXPECT_EQ(::write(ends[1], "x", 1), -1);
    EXPECT_EQ(errno, EPIPE);
    ::close(ends[1]);

    EXPECT_EQ(engine.cellText(1, 1), "");
    EXPECT_NE(engine.errorMessage().find("unerwartet beendet"), std::string::npos) << engine.errorMessage();
    // setValue still succeeds after the office died, but the save fails and reports the death.
    EXPECT_TRUE(engine.setValue(1, 1, "verloren"));
    EXPECT_FALSE(engine.save());
    EXPECT_NE(engine.errorMessage().find("unerwartet beendet"), std::string::npos) << engine.errorMessage();

    // The next open must start a new office in a new process group.
    ASSERT_TRUE(engine.open(path, true)) << engine.errorMessage();
    EXPECT_NE(engine.processGroup(), group);
    EXPECT_EQ(engine.cellText(1, 1), "Herr Dr. Hans Müller");
    const pid_t restarted = engine.processGroup();
    engine.quit();
    EXPECT_FALSE(ProcessGroupAlive(restarted));
}

TEST_F(OfficeLifecycleTest, AStartThatFailsLeavesNoProcessAndNoProfile) {
    // TMPDIR points to an empty folder, so any profile a failed start leaves behind shows up as an
    // entry. The old value is restored at the end.
    const std::string tmp = m_folder.file("tmp");
    std::filesystem::create_directory(tmp);
    const char* oldTmp = std::getenv("TMPDIR");
    const std::string savedTmp = oldTmp ? oldTmp : "";
    ::setenv("TMPDIR", tmp.c_str(), 1);

    struct Case {
        const char* name;
        std::string program;
        const char* message;
    };
    // The three ways a start can fail: a script that never answers within the 1500 ms timeout, a
    // program that exits at once, and a path with no program. Each has its own message, which must
    // also name the workbook.
    for (const Case& c : {Case{"never answers", silentProgram(), "hat nicht innerhalb von"},
                          Case{"ends at once", "/bin/false", "hat sich beim Start beendet"},
                          Case{"not there", m_folder.file("no-office"), "kann nicht gestartet werden"}}) {
        SCOPED_TRACE(c.name);
        OfficeOptions options;
        options.launch.program = c.program;
        options.startTimeout = std::chrono::milliseconds(1500);
        OfficeSpreadsheet engine(options);
        EXPECT_FALSE(engine.open(m_folder.file("names.ods"), true));
        EXPECT_NE(engine.errorMessage().find(c.message), std::string::npos) << engine.errorMessage();
        EXPECT_NE(engine.errorMessage().find("names.ods"), std::string::npos) << engine.errorMessage();
        EXPECT_EQ(engine.processGroup(), 0);
        EXPECT_TRUE(std::filesystem::is_empty(tmp)) << "the private profile was left behind";
    }
    // The silent script was the one case that got to run. The process whose id it recorded must be
    // gone, so the failed start also ended the script's background child.
    const pid_t group = recordedGroup();
    ASSERT_GT(group, 0);
    EXPECT_FALSE(ProcessGroupAlive(group)) << "the start script's child outlived the failed start";

    if (oldTmp)
        ::setenv("TMPDIR", savedTmp.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
}

// A program that dies without ending its office (a crash, kill -9) must not leave the office running nor its
// profile behind.
TEST_F(OfficeLifecycleTest, TheOfficeEndsWhenTheProgramIsKilled) {
    // A separate TMPDIR for the helper's office, so its profile can be seen while the office runs
    // and checked after the helper dies.
    const std::string tmp = m_folder.file("orphan-tmp");
    std::filesystem::create_directory(tmp);
    int output[2];
    ASSERT_EQ(::pipe(output), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The helper's stdout goes to the pipe; it writes the office's process group there as a
    // decimal number.
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    const std::string helper = TALLIVOR_ORPHAN_HELPER;
    const std::string program = silentProgram();
    const std::string tmpVariable = "TMPDIR=" + tmp;
    char* argv[] = {const_cast<char*>(helper.c_str()), const_cast<char*>(program.c_str()), nullptr};
    // The helper gets only TMPDIR and a minimal PATH, nothing from this test's environment.
    char* envp[] = {const_cast<char*>(tmpVariable.c_str()), const_cast<char*>("PATH=/usr/bin:/bin"), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(::posix_spawn(&pid, helper.c_str(), &actions, nullptr, argv, envp), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(output[1]);
    char line[32] = {};
    const ssize_t got = ::read(output[0], line, sizeof line - 1);
    ::close(output[0]);
    ASSERT_GT(got, 0) << "the helper did not start an office";
    const pid_t group = std::atoi(line);
    ASSERT_GT(group, 0);
    EXPECT_TRUE(ProcessGroupAlive(group));
    EXPECT_FALSE(std::filesystem::is_empty(tmp)) << "the profile should exist while the office runs";

    // Killing the helper with SIGKILL gives it no chance to end its office. The loop waits up to
    // 200 × 50 ms = 10 s for the group to die and the profile to be removed.
    ASSERT_EQ(::kill(pid, SIGKILL), 0);
    int status = 0;
    ::waitpid(pid, &status, 0);
    for (int i = 0; i < 200 && (ProcessGroupAlive(group) || !std::filesystem::is_empty(tmp)); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(ProcessGroupAlive(group)) << "the office outlived the program that started it";
    EXPECT_TRUE(std::filesystem::is_empty(tmp)) << "the private profile was left behind";
}

} // namespace
} // namespace tallivor
