/*
 * Tests the end of an update and the process starter. FinishUpdate deletes a leftover Update.exe
 * when no update was accepted, leaves other files alone, and may run again or find nothing without
 * failing. StartDetachedProcess starts a program with no arguments as the leader of a new session,
 * hands back its process id, and reports a path that cannot run.
 */
#include "settings/update/UpdateCheck.h"
#include "settings/update/UpdateLauncher.h"
#include "tests/settings/update/UpdateTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace tallivor {
namespace {

namespace fs = std::filesystem;

TEST(UpdateFinishTest, WithoutAnUpdateAStaleUpdaterIsDeleted) {
    const test::ScratchFolder folder;
    std::ofstream(folder.path() + "Update.exe") << "stale";
    std::ofstream(folder.path() + "other.txt") << "kept";

    // The second call sees no updater and must still leave other.txt in place.
    FinishUpdate({folder.path(), "id"}, false);
    EXPECT_EQ(folder.fileNames(), std::vector<std::string>{"other.txt"});

    FinishUpdate({folder.path(), "id"}, false);
    EXPECT_EQ(folder.fileNames(), std::vector<std::string>{"other.txt"});
}

TEST(UpdateFinishTest, AMissingUpdaterIsNotAnError) {
    const test::ScratchFolder folder;
    // Called with true and no updater present; it must neither fail nor create files.
    FinishUpdate({folder.path(), "id"}, true);
    EXPECT_TRUE(folder.fileNames().empty());
}

// Not the updater: a script of the test's own shows that a started program runs in a session of its own.
TEST(UpdateLauncherTest, StartsAProgramInASessionOfItsOwnWithoutArguments) {
    const test::ScratchFolder folder;
    const std::string script = folder.path() + "probe.sh";
    const std::string report = folder.path() + "report.txt";
    // The probe writes its argument count and field six of its /proc stat line, which is its
    // session id. It writes to a ".part" file first and renames it at the end, so the report
    // appears only once complete.
    std::ofstream(script) << "#!/bin/sh\necho \"$# $(cut -d' ' -f6 /proc/$$/stat)\" > '" << report << ".part'\n"
                          << "mv '" << report << ".part' '" << report << "'\n";
    fs::permissions(script, fs::perms::owner_all);

    pid_t processId = 0;
    const UpdateStatus status = StartDetachedProcess(script, processId);
    ASSERT_TRUE(status.ok()) << status.message();
    int exitStatus = 0;
    // waitpid works here because the started program is a direct child of the test process.
    ASSERT_EQ(::waitpid(processId, &exitStatus, 0), processId);
    EXPECT_TRUE(WIFEXITED(exitStatus) && WEXITSTATUS(exitStatus) == 0);

    std::ifstream in(report);
    int argumentCount = -1;
    pid_t session = 0;
    in >> argumentCount >> session;
    EXPECT_EQ(argumentCount, 0);
    // A process that leads its own session has a session id equal to its process id.
    EXPECT_EQ(session, processId) << "the program must lead a new session";
    // The session must also differ from the test process's own session.
    EXPECT_NE(session, ::getsid(0));
}

TEST(UpdateLauncherTest, ReportsAProgramThatCannotStart) {
    const test::ScratchFolder folder;
    const std::string notExecutable = folder.path() + "plain.txt";
    std::ofstream(notExecutable) << "text";

    // A missing path and a file without execute permission must both fail, and the message must
    // name the path.
    for (const std::string& path : {folder.path() + "missing", notExecutable}) {
        SCOPED_TRACE(path);
        pid_t processId = 0;
        const UpdateStatus status = StartDetachedProcess(path, processId);
        EXPECT_FALSE(status.ok());
        EXPECT_NE(status.message().find(path), std::string::npos) << status.message();
    }
}

} // namespace
} // namespace tallivor
