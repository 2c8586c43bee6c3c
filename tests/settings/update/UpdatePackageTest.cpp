/*
 * Tests ExtractFirstEntry, which writes the first entry of an in-memory ZIP archive to a target
 * path as an owner-only executable, whatever the entry is named. Failures replace nothing and
 * leave no files, covering bad input, empty archives, a folder as the first entry, too large an
 * entry and an unwritable target.
 */
#include "settings/update/UpdatePackage.h"
#include "tests/settings/update/UpdateTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace tallivor {
namespace {

namespace fs = std::filesystem;

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// Bytes that do not compress, so that the entry's data fills most of the archive.
std::string noise(std::size_t length) {
    std::string bytes(length, '\0');
    unsigned state = 12345;
    for (char& byte : bytes) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<char>(state >> 24);
    }
    return bytes;
}

void writeFile(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

class UpdatePackageTest : public ::testing::Test {
protected:
    std::string target() const { return m_folder.path() + "Update.exe"; }

    test::ScratchFolder m_folder;
};

// 200000 bytes stays under the 1 MiB limit of 1 << 20.
TEST_F(UpdatePackageTest, ExtractsTheFirstEntryWhateverItsNameAsAnOwnerExecutable) {
    const std::string updater(200000, 'u');
    // The second entry is named Update.exe, yet its content must not be used.
    const std::string package = test::MakeZip({{"docs/readme.txt", updater}, {"Update.exe", "the second entry"}});

    const UpdateStatus status = ExtractFirstEntry(package, target(), 1 << 20);

    ASSERT_TRUE(status.ok()) << status.message();
    EXPECT_EQ(readFile(target()), updater);
    const fs::perms permissions = fs::status(target()).permissions();
    EXPECT_EQ(permissions & fs::perms::owner_all, fs::perms::owner_all);
    // Group and others get no access at all.
    EXPECT_EQ(permissions & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
    // No temporary or partial file may remain beside the target.
    EXPECT_EQ(m_folder.fileNames(), std::vector<std::string>{"Update.exe"});
}

// A failed extraction must leave the old file as it was; a successful one replaces it.
TEST_F(UpdatePackageTest, ReplacesAStaleUpdaterOnlyOnSuccess) {
    writeFile(target(), "stale");
    ASSERT_FALSE(ExtractFirstEntry("not a zip", target(), 1 << 20).ok());
    EXPECT_EQ(readFile(target()), "stale");

    ASSERT_TRUE(ExtractFirstEntry(test::MakeZip({{"x", "fresh"}}), target(), 1 << 20).ok());
    EXPECT_EQ(readFile(target()), "fresh");
}

TEST_F(UpdatePackageTest, FailsWithoutLeavingAnythingBehind) {
    const std::string good = test::MakeZip({{"Setup.bin", noise(5000)}});
    std::string damaged = good;
    // The 5000 incompressible bytes fill most of the archive, so flipping a bit in the middle
    // damages the entry's data rather than its headers.
    damaged[good.size() / 2] ^= 0x01;

    const struct {
        const char* name;
        std::string package;
        std::size_t maxBytes;
        const char* messagePart;
    } cases[] = {
        {"not a ZIP archive", "this is not a ZIP archive at all", 1 << 20, "update package"},
        {"empty input", "", 1 << 20, "update package"},
        {"truncated archive", good.substr(0, good.size() / 3), 1 << 20, "update package"},
        {"damaged entry data", damaged, 1 << 20, "update package"},
        {"archive without entries", test::MakeZip({}), 1 << 20, "empty"},
        {"first entry a folder", test::MakeZip({{"folder/", ""}, {"Setup.bin", "x"}}), 1 << 20, "not a file"},
        {"first entry too large", good, 4999, "larger than 4999"},
    };
    // For every case the folder must stay empty, so no partial file is left even when the failure
    // is found while writing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const UpdateStatus status = ExtractFirstEntry(c.package, target(), c.maxBytes);
        EXPECT_FALSE(status.ok());
        EXPECT_NE(status.message().find(c.messagePart), std::string::npos) << status.message();
        EXPECT_TRUE(m_folder.fileNames().empty());
    }
}

// The parent directory of the target does not exist, so writing fails and the message must name
// the target.
TEST_F(UpdatePackageTest, ReportsAFolderItCannotWriteTo) {
    const UpdateStatus status =
        ExtractFirstEntry(test::MakeZip({{"x", "y"}}), m_folder.path() + "missing/Update.exe", 1 << 20);
    EXPECT_FALSE(status.ok());
    EXPECT_NE(status.message().find("missing/Update.exe"), std::string::npos) << status.message();
}

} // namespace
} // namespace tallivor
