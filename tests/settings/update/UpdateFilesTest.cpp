/*
 * Tests the folder and file helpers that the update check relies on. SecureUpdateFolder accepts a
 * real directory owned by the running user and removes write access for group and others while
 * keeping every other bit. It refuses links, plain files, missing paths and directories of another
 * user. CreateForWriting will not follow a symbolic link, and ReadWholeFile fails once a file
 * exceeds its byte bound.
 */
#include "settings/update/UpdateFiles.h"
#include "tests/settings/update/UpdateTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace tallivor {
namespace {

namespace fs = std::filesystem;

class UpdateFolderTest : public ::testing::Test {
protected:
    // Scratch paths end in '/', so a name can be appended directly.
    std::string folder(const std::string& name) const { return m_scratch.path() + name; }

    test::ScratchFolder m_scratch;
};

// In each case only the group and other write bits are dropped. Read, execute and the sticky bit
// stay as they were.
TEST_F(UpdateFolderTest, OwnFolderIsAcceptedAndClosedToOthers) {
    const struct {
        const char* name;
        fs::perms before;
        fs::perms after;
    } cases[] = {
        {"private", fs::perms::owner_all, fs::perms::owner_all},
        {"readable by all", fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read,
         fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read},
        {"writable by all", fs::perms::all, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                                fs::perms::others_read | fs::perms::others_exec},
        {"sticky and writable by the group", fs::perms::owner_all | fs::perms::group_all | fs::perms::sticky_bit,
         fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::sticky_bit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder(c.name);
        fs::create_directory(path);
        // Sets the starting mode explicitly so the process umask does not alter it.
        fs::permissions(path, c.before);

        // Passed with a trailing '/', the form the update code uses for its folder.
        const UpdateStatus status = SecureUpdateFolder(path + "/");

        EXPECT_TRUE(status.ok()) << status.message();
        EXPECT_EQ(fs::status(path).permissions(), c.after);
    }
}

// A link to a directory and a plain file are refused with the same wording; a missing path gets
// its own message.
TEST_F(UpdateFolderTest, RefusesWhatIsNotAFolderOfItsOwn) {
    fs::create_directory(folder("real"));
    fs::create_directory_symlink(folder("real"), folder("link"));
    std::ofstream(folder("file")) << "x";

    const struct {
        const char* name;
        std::string path;
        const char* messagePart;
    } cases[] = {
        {"link to a folder", folder("link") + "/", "not a folder of its own"},
        {"file", folder("file") + "/", "not a folder of its own"},
        {"missing", folder("missing") + "/", "missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const UpdateStatus status = SecureUpdateFolder(c.path);
        EXPECT_FALSE(status.ok());
        EXPECT_NE(status.message().find(c.messagePart), std::string::npos) << status.message();
    }
}

TEST_F(UpdateFolderTest, RefusesTheFolderOfAnotherUser) {
    // Changing a directory's owner needs root, so the test is skipped otherwise.
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root can hand a folder to another user";
    }
    const std::string path = folder("foreign");
    fs::create_directory(path);
    // Hands the directory to an id other than root's own, so the owner differs from the effective
    // user.
    ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);

    const UpdateStatus status = SecureUpdateFolder(path + "/");

    EXPECT_FALSE(status.ok());
    EXPECT_NE(status.message().find("another user"), std::string::npos) << status.message();
}

// A symbolic link is placed where the helper would create its file; creation must fail instead of
// writing through the link.
TEST_F(UpdateFolderTest, FilesAreNotWrittenThroughALink) {
    std::ofstream(folder("target.txt")) << "keep me";
    fs::create_symlink(folder("target.txt"), folder("tempinfo.txt"));

    FileDescriptor file;
    const UpdateStatus status = CreateForWriting(folder("tempinfo.txt"), file);

    EXPECT_FALSE(status.ok());
    EXPECT_NE(status.message().find("tempinfo.txt"), std::string::npos) << status.message();
    std::string content;
    // The link target still holds its original text, so nothing was truncated or written.
    ASSERT_TRUE(ReadWholeFile(folder("target.txt"), 100, content).ok());
    EXPECT_EQ(content, "keep me");
}

// The bound is inclusive: 101 bytes read fine with a bound of 101 and fail with a bound of 100.
TEST_F(UpdateFolderTest, ReadingStopsAtTheBound) {
    std::ofstream(folder("answer.txt")) << std::string(101, 'x');
    std::string content;
    EXPECT_TRUE(ReadWholeFile(folder("answer.txt"), 101, content).ok());
    EXPECT_EQ(content.size(), 101u);
    const UpdateStatus status = ReadWholeFile(folder("answer.txt"), 100, content);
    EXPECT_FALSE(status.ok());
    EXPECT_NE(status.message().find("larger than 100 bytes"), std::string::npos) << status.message();
}

} // namespace
} // namespace tallivor
