/*
 * Tests the settings file in layers: SettingsFile::parse reads hand-edited bytes leniently,
 * ParseSettingsInteger and integer() turn values into numbers, and FormatSettingsFile,
 * WriteSettingsFile and CopySettingsFile put bytes on disk. The SettingsFolder fixture gives each
 * disk test its own temporary folder, and its files() listing lets a test check that no temporary
 * file is left behind. Failures are forced with real conditions, such as a file where a folder
 * must be, a folder where a file must be, a file size limit or a named pipe, and the tests check
 * that the old file or folder survives each of them.
 */
#include "settings/SettingsFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tallivor;
namespace fs = std::filesystem;

namespace {

// A fresh folder per test, removed afterwards.
class SettingsFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the unique name into the array itself, so the pattern must be a writable
        // buffer; a failed ASSERT here keeps the test body from running.
        char pattern[] = "/tmp/tallivor-settings-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_folder = pattern;
    }
    void TearDown() override
    {
        // Owner rights go back on first so remove_all can enter the folder whatever mode it was
        // left in; the error_code overloads keep cleanup from throwing.
        std::error_code ignored;
        fs::permissions(m_folder, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(m_folder, ignored);
    }

    std::string path(const std::string& name) const { return (m_folder / name).string(); }

    static void put(const std::string& file, std::string_view bytes)
    {
        std::ofstream out(file, std::ios::binary);
        out << bytes;
    }

    static std::string get(const std::string& file)
    {
        // Reads the whole file as bytes; a missing file gives the empty string.
        std::ifstream in(file, std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        return content.str();
    }

    // Names of the files in the folder, to see that no temporary file was left behind.
    std::vector<std::string> files() const
    {
        std::vector<std::string> names;
        for (const auto& item : fs::directory_iterator(m_folder)) {
            names.push_back(item.path().filename().string());
        }
        // Sorted so tests can compare against a fixed list whatever order the directory yields.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path m_folder;
};

// Hand-edited files: how the tolerant reader sees a key in each of them.
struct ReadCase {
    const char* name;
    std::string bytes;
    const char* key;
    const char* expected; // nullptr: the key is not seen
};

class SettingsReader : public ::testing::TestWithParam<ReadCase> {};

TEST_P(SettingsReader, ReadsHandEditedFiles)
{
    const ReadCase& c = GetParam();
    const SettingsFile file = SettingsFile::parse(c.bytes);
    // A found key must give its value instead of the default; a key not seen must give back
    // exactly the default.
    if (c.expected) {
        EXPECT_TRUE(file.contains(c.key));
        EXPECT_EQ(file.text(c.key, "default"), c.expected);
    } else {
        EXPECT_FALSE(file.contains(c.key));
        EXPECT_EQ(file.text(c.key, "default"), "default");
    }
}

// Each case is named by its name field, which gtest accepts only as letters, digits and
// underscores. The Latin1WithoutBom case reads bytes that are not UTF-8 as Latin-1, and the two
// group cases show that a key after a [Group] line is not seen while one before it is.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsReader,
    ::testing::Values(
        ReadCase{"WrittenForm", "\xEF\xBB\xBF\r\nAddressMale = Sehr geehrter Herr\r\n", "AddressMale",
                 "Sehr geehrter Herr"},
        ReadCase{"Utf8WithBom", "\xEF\xBB\xBF\r\nAddressFemale = Sehr geehrte Frau Müller\r\n", "AddressFemale",
                 "Sehr geehrte Frau Müller"},
        ReadCase{"Latin1WithoutBom", "AddressMale = Gr\xFC\xDF Gott\r\n", "AddressMale", "Grüß Gott"},
        ReadCase{"LowerCaseKey", "addressmale = Hallo Herr\r\n", "AddressMale", "Hallo Herr"},
        ReadCase{"FirstOfTwoEqualKeysCounts", "ColumnGender = 3\r\nCOLUMNGENDER = 5\r\n", "ColumnGender", "3"},
        ReadCase{"KeyAfterGroupIsNotSeen", "ExcelFile = a.xlsx\r\n[Group]\r\nColumnGender = 4\r\n", "ColumnGender",
                 nullptr},
        ReadCase{"KeyBeforeGroupIsSeen", "ExcelFile = a.xlsx\r\n[Group]\r\nColumnGender = 4\r\n", "ExcelFile",
                 "a.xlsx"},
        ReadCase{"BlanksAndTabsAroundKeyAndValue", " \t ExcelFile \t=\t  /home/a b/x.xlsx \t \r\n", "ExcelFile",
                 "/home/a b/x.xlsx"},
        ReadCase{"CrOnlyLineEnds", "ExcelFile = a.xlsx\rColumnNames = 7\rExcelOutput = 2", "ColumnNames", "7"},
        ReadCase{"LfOnlyLineEnds", "ExcelFile = a.xlsx\nColumnNames = 7\n", "ColumnNames", "7"},
        ReadCase{"CommentLineIsSkipped", "; ExcelFile = old.xlsx\r\nExcelFile = new.xlsx\r\n", "ExcelFile",
                 "new.xlsx"},
        ReadCase{"IndentedCommentIsSkipped", "  ; ColumnNames = 9\r\n", "ColumnNames", nullptr},
        ReadCase{"ValueMayHoldEquals", "AddressUnknown = a = b\r\n", "AddressUnknown", "a = b"},
        ReadCase{"EmptyValue", "ExcelRowNumbers =\r\n", "ExcelRowNumbers", ""},
        ReadCase{"LineWithoutEqualsIsIgnored", "ExcelFile\r\nExcelFile = b.xlsx\r\n", "ExcelFile", "b.xlsx"},
        ReadCase{"EmptyFile", "", "ExcelFile", nullptr}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST(SettingsInteger, ReadsTheLeadingDecimalNumber)
{
    // The value is read as a leading decimal number: blanks before it are skipped, a sign must
    // touch the digits, reading stops at the first non-digit, and values out of range clamp to
    // INT_MAX or INT_MIN, so "3.9" gives 3, "0x10" gives 0 and "- 3" gives 0.
    const std::vector<std::pair<std::string, int>> cases = {
        {"0", 0},     {"12", 12},   {"12abc", 12}, {"abc", 0},        {"", 0},
        {" 7", 7},    {"-3", -3},   {"+4", 4},     {"- 3", 0},        {"3.9", 3},
        {"0x10", 0},  {"007", 7},   {"99999999999", INT_MAX},          {"-99999999999", INT_MIN},
    };
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(value);
        EXPECT_EQ(ParseSettingsInteger(value), expected);
    }
}

TEST(SettingsInteger, MissingKeyGivesTheDefaultAndNonNumericGivesZero)
{
    const SettingsFile file = SettingsFile::parse("ColumnGender = none\r\nColumnAddress = 4\r\n");
    // A key that is present but not numeric gives 0, not the default; only a missing key gives the
    // default 9.
    EXPECT_EQ(file.integer("ColumnGender", 9), 0);
    EXPECT_EQ(file.integer("ColumnAddress", 9), 4);
    EXPECT_EQ(file.integer("ColumnFirst", 9), 9);
}

// Many keys read as few do: each key once, the first of equal keys (letter case ignored) wins, order kept.
TEST(SettingsReader, ManyKeysKeepTheFirstOfEqualKeys)
{
    std::string bytes;
    for (int i = 0; i < 50000; ++i) {
        bytes += "Key" + std::to_string(i) + " = " + std::to_string(i) + "\r\n";
    }
    // KEY7 and key49999 repeat an early key and the very last key in other letter cases, so both
    // ends of the lookup are tried.
    bytes += "KEY7 = late\r\nkey49999 = late\r\n";
    const SettingsFile file = SettingsFile::parse(bytes);
    ASSERT_EQ(file.entries().size(), 50000u);
    EXPECT_EQ(file.text("key7"), "7");
    EXPECT_EQ(file.text("KEY49999"), "49999");
    // The last entry keeps the spelling it was first written with, not the later key49999.
    EXPECT_EQ(file.entries().back().first, "Key49999");
    EXPECT_FALSE(file.contains("Key50000"));
}

TEST(SettingsWriter, FormatsBomCrLfAndKeyValueLinesInOrder)
{
    const SettingsEntries entries = {{"ExcelFile", "/home/anna/Kunden.xlsx"}, {"ColumnNames", "3"},
                                     {"AddressMale", "Sehr geehrter Herr"}, {"ExcelRowNumbers", ""}};
    // An empty value still gets the blank after the equals sign, and an empty list gives just the
    // BOM and one empty line.
    EXPECT_EQ(FormatSettingsFile(entries), "\xEF\xBB\xBF\r\n"
                                           "ExcelFile = /home/anna/Kunden.xlsx\r\n"
                                           "ColumnNames = 3\r\n"
                                           "AddressMale = Sehr geehrter Herr\r\n"
                                           "ExcelRowNumbers = \r\n");
    EXPECT_EQ(FormatSettingsFile({}), "\xEF\xBB\xBF\r\n");
}

TEST(SettingsWriter, LineBreaksInsideAValueCannotForgeAKey)
{
    const std::string bytes = FormatSettingsFile({{"ExcelFile", "a.xlsx\r\nColumnGender = 5"}});
    const SettingsFile file = SettingsFile::parse(bytes);
    EXPECT_FALSE(file.contains("ColumnGender"));
    // The CR and the LF each come back as a blank, hence two blanks, so the value stays on one
    // line and no second key appears.
    EXPECT_EQ(file.text("ExcelFile"), "a.xlsx  ColumnGender = 5");
}

TEST_F(SettingsFolder, WrittenFileReadsBackAndLatin1IsRewrittenAsUtf8)
{
    const std::string file = path("Settings.ini");
    // \xE4 is not UTF-8 on its own, so the file is read as Latin-1, and "ColumnNames=2" without
    // blanks is read as well.
    put(file, "AddressFemale = Sehr geehrte Frau B\xE4r\r\nColumnNames=2\r\n");
    const SettingsFile handEdited = SettingsFile::read(file);
    ASSERT_EQ(handEdited.text("AddressFemale"), "Sehr geehrte Frau Bär");

    ASSERT_TRUE(WriteSettingsFile(file, handEdited.entries()));
    // Written back, the text is UTF-8 with a BOM and every line takes the "key = value" form;
    // reading it again gives the same entries, and the folder holds no temporary file.
    EXPECT_EQ(get(file), "\xEF\xBB\xBF\r\nAddressFemale = Sehr geehrte Frau B\xC3\xA4r\r\nColumnNames = 2\r\n");
    const SettingsFile again = SettingsFile::read(file);
    EXPECT_EQ(again.entries(), handEdited.entries());
    EXPECT_EQ(files(), std::vector<std::string>{"Settings.ini"});
}

TEST_F(SettingsFolder, MissingOrUnreadableFileGivesDefaults)
{
    std::string problem = "stale";
    // The initial "stale" shows that read clears the problem text when the file simply does not
    // exist.
    EXPECT_TRUE(SettingsFile::read(path("none.ini"), &problem).entries().empty());
    EXPECT_EQ(problem, "") << "a settings file that does not exist yet is no problem";
    fs::create_directory(path("folder.ini"));
    EXPECT_TRUE(SettingsFile::read(path("folder.ini"), &problem).entries().empty());
    EXPECT_NE(problem.find("folder.ini"), std::string::npos) << problem;
    EXPECT_EQ(SettingsFile::read(path("none.ini")).text("AddressUnknown", "Hallo"), "Hallo");
}

// A file of megabytes is no settings file: it is refused whole, never half read, and never copied over settings.
TEST_F(SettingsFolder, OversizedFileIsRefusedWithAReason)
{
    const std::string huge = path("huge.tlvcfg");
    std::string bytes = "ColumnNames = 3\r\n";
    // Lines are added until the text passes MaximumSettingsFileSize, so the file is over the limit
    // by less than one line.
    while (bytes.size() <= MaximumSettingsFileSize) {
        bytes += "Key" + std::to_string(bytes.size()) + " = value\r\n";
    }
    put(huge, bytes);
    std::string problem;
    EXPECT_TRUE(SettingsFile::read(huge, &problem).entries().empty());
    EXPECT_NE(problem.find("huge.tlvcfg"), std::string::npos) << problem;
    EXPECT_NE(problem.find("MB"), std::string::npos) << problem;

    put(path("Settings.ini"), "old");
    std::string error;
    EXPECT_FALSE(CopySettingsFile(huge, path("Settings.ini"), &error));
    EXPECT_NE(error.find("huge.tlvcfg"), std::string::npos) << error;
    EXPECT_EQ(get(path("Settings.ini")), "old");
}

TEST_F(SettingsFolder, ReplacedFileKeepsItsPermissions)
{
    const std::string file = path("Settings.ini");
    put(file, "old");
    // Mode 0600 set before the write must survive it; masking with perms::all compares only the
    // read, write and execute bits.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(WriteSettingsFile(file, {{"ColumnNames", "1"}}));
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

// Writers that cannot write: each must report failure, leave the old file as it was and leave no temporary file.
TEST_F(SettingsFolder, FailedWriteLeavesTheOldFileIntact)
{
    const std::string old = "\xEF\xBB\xBF\r\nExcelFile = keep.xlsx\r\n";
    // The value is 4096 bytes, so the written file is far above the 100-byte size limit set below.
    const SettingsEntries entries = {{"ExcelFile", std::string(4096, 'n')}};

    SCOPED_TRACE("parent is a regular file");
    put(path("plain"), old);
    std::string error;
    // A path that runs through a regular file cannot be created; the error must name the full
    // target path.
    EXPECT_FALSE(WriteSettingsFile(path("plain") + "/Settings.ini", entries, &error));
    EXPECT_NE(error.find(path("plain") + "/Settings.ini"), std::string::npos) << error;
    EXPECT_EQ(get(path("plain")), old);

    SCOPED_TRACE("target is a folder");
    fs::create_directory(path("Settings.ini"));
    EXPECT_FALSE(WriteSettingsFile(path("Settings.ini"), entries, &error));
    EXPECT_TRUE(fs::is_directory(path("Settings.ini")));
    // Only the folder and the first file are present: no temporary file survives the failed write.
    EXPECT_EQ(files(), (std::vector<std::string>{"Settings.ini", "plain"}));

    SCOPED_TRACE("the disk fills up while writing");
    const std::string file = path("System.ini");
    put(file, old);
    struct rlimit saved {};
    // RLIMIT_FSIZE caps file size at 100 bytes for this process; SIGXFSZ is ignored so crossing
    // the limit makes the write fail instead of killing the test.
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 100;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The call runs alone between setting and restoring the limit, so no check or later write in
    // this process meets the 100-byte cap.
    const bool written = WriteSettingsFile(file, entries, &error);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(written);
    // The old System.ini is unchanged and no temporary file is left in the folder.
    EXPECT_EQ(get(file), old);
    EXPECT_EQ(files(), (std::vector<std::string>{"Settings.ini", "System.ini", "plain"}));
}

TEST_F(SettingsFolder, CopyRefusesASourceThatIsNotARegularFile)
{
    // A device or a named pipe dropped as a configuration file must neither hang nor be read forever.
    const std::string pipe = path("pipe.tlvcfg");
    // A named pipe with no writer would block a plain open for reading, and /dev/zero never ends,
    // so the copy must refuse them without reading them.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    put(path("Settings.ini"), "old");
    for (const std::string& source : {std::string("/dev/zero"), pipe, m_folder.string()}) {
        SCOPED_TRACE(source);
        std::string error;
        EXPECT_FALSE(CopySettingsFile(source, path("Settings.ini"), &error));
        EXPECT_NE(error.find(source), std::string::npos) << error;
        EXPECT_EQ(get(path("Settings.ini")), "old");
        EXPECT_TRUE(SettingsFile::read(source).entries().empty());
    }
}

TEST_F(SettingsFolder, CopyReplacesTheTargetOrLeavesItAlone)
{
    const std::string from = path("Team.tlvcfg");
    const std::string to = path("Settings.ini");
    put(from, "\xEF\xBB\xBF\r\nColumnNames = 5\r\n");
    put(to, "old");
    ASSERT_TRUE(CopySettingsFile(from, to));
    // A successful copy makes the target byte for byte equal to the source.
    EXPECT_EQ(get(to), get(from));

    std::string error;
    EXPECT_FALSE(CopySettingsFile(path("missing.tlvcfg"), to, &error));
    EXPECT_NE(error.find("missing.tlvcfg"), std::string::npos) << error;
    EXPECT_EQ(get(to), get(from));
    EXPECT_FALSE(CopySettingsFile(from, path("nofolder") + "/x.ini", &error));
    // A target in a folder that does not exist fails too, and neither failure leaves a file
    // behind.
    EXPECT_EQ(files(), (std::vector<std::string>{"Settings.ini", "Team.tlvcfg"}));
}

} // namespace
