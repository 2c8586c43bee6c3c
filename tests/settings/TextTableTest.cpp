/*
 * Tests the program's text table and the tools for its source files. Stored entries hold texts
 * enciphered with EncipherText under kTextTableKey; BuildTextTable fills the table once for the
 * fixture and Text looks a text up by its exact key. The helpers entry and completeSource build
 * lines in the stored form, so ParseTextSource, SetTextEntry and CheckTextSources are tested on
 * made-up sources as well as on the embedded ones. CheckTextSources takes a constants source and
 * an interface source and returns problem messages, none for a sound pair.
 */
#include "settings/RC4unicode_customized.h"
#include "settings/TextTable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace tallivor;

namespace {

class TextTableTest : public ::testing::Test {
protected:
    // Runs once before the first test of this fixture, so the table is built once for all of them;
    // the plain TEST cases below do not rely on it.
    static void SetUpTestSuite() { BuildTextTable(); }
};

std::string entry(std::string_view key, std::string_view plain)
{
    // Gives the line as the stored sources hold it, the text enciphered under the table key, so
    // tests can build and compare whole sources.
    return FormatTextEntry(key, EncipherText(plain, kTextTableKey));
}

// A complete pair of sources with every expected key, for the checker's cases.
std::string completeSource(std::span<const std::string_view> keys)
{
    std::string source = "; comment\n";
    for (const std::string_view key : keys) {
        source += entry(key, "Text") + "\n";
    }
    return source;
}

TEST(TextTableKey, IsFortyLettersAndDigits)
{
    ASSERT_EQ(kTextTableKey.size(), 40u);
    for (const char c : kTextTableKey) {
        EXPECT_TRUE((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) << c;
    }
}

TEST_F(TextTableTest, EveryExpectedKeyHasAText)
{
    // A key listed twice would hide a missing one.
    std::set<std::string_view> distinct;
    // Both lists go into one set, so a key listed in both is caught as well.
    for (const auto keys : {ExpectedConstantKeys(), ExpectedInterfaceKeys()}) {
        for (const std::string_view key : keys) {
            EXPECT_TRUE(distinct.insert(key).second) << key << " is listed twice";
        }
    }
    for (const auto keys : {ExpectedConstantKeys(), ExpectedInterfaceKeys()}) {
        for (const std::string_view key : keys) {
            SCOPED_TRACE(key);
            const std::string& text = Text(key);
            EXPECT_FALSE(text.empty());
            EXPECT_LE(text.size(), kMaxTextBytes);
            // Texts of several lines are joined with CR LF, never a bare line feed.
            for (std::size_t i = 0; i < text.size(); ++i) {
                if (text[i] == '\n') {
                    // i > 0 keeps a line feed at the very start from reading before the text.
                    EXPECT_TRUE(i > 0 && text[i - 1] == '\r') << "bare LF at " << i;
                }
            }
        }
    }
}

TEST_F(TextTableTest, EmbeddedSourcesPassTheCheck)
{
    const auto problems = CheckTextSources(EmbeddedConstantsSource(), EmbeddedInterfaceSource());
    for (const auto& problem : problems) {
        // Each problem becomes its own failure, so all of them are reported at once.
        ADD_FAILURE() << problem;
    }
}

TEST_F(TextTableTest, GenderValuesAndConstantsOthersRelyOn)
{
    EXPECT_EQ(Text("TXT00098"), "M");
    EXPECT_EQ(Text("TXT00099"), "F");
    EXPECT_EQ(Text("Program_Name"), "Tallivor");
    EXPECT_EQ(Text("Config_Ext"), "tlvcfg");
    EXPECT_EQ(Text("Settings_File"), "Settings.ini");
    EXPECT_EQ(Text("Settings_File_Sys"), "System.ini");
    EXPECT_EQ(Text("AppData_Subdir"), "Tallivor/");
    EXPECT_EQ(Text("Temp_Subdir"), "Tallivor/");
    EXPECT_EQ(Text("Version_Name"), "Version 1.0.0");
    EXPECT_EQ(Text("Build_Nummer").find_first_not_of("0123456789"), std::string::npos);
    for (const char* key : {"Version_Check", "Online_Update", "Online_Adresse", "Online_MoreTools"}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(Text(key).starts_with("https://tallivor.example/"));
    }
    // The stored text must be base64 that decodes to exactly 32 bytes.
    EXPECT_EQ(Base64Decode(Text("Update_PublicKey")).size(), 32u);
}

TEST_F(TextTableTest, LookupIsExactAndMissingKeysGiveTheEmptyText)
{
    EXPECT_EQ(Text("txt00098"), "");
    EXPECT_EQ(Text("PROGRAM_NAME"), "");
    EXPECT_EQ(Text("TXT99999"), "");
    EXPECT_EQ(Text(""), "");
    // Every missing key returns a reference to one shared empty string, so the two addresses
    // match.
    EXPECT_EQ(&Text("nothing"), &Text("nothing else"));
}

TEST(TextSource, ParsesEntriesAndKeepsOtherLines)
{
    // CR LF, LF and a lone CR each end a line, so this splits into five lines, the blank one kept
    // as a non-entry; key and value are trimmed and only the first equals sign splits, so "  Key1
    // =  abc= " gives Key1 and abc=.
    const auto lines = ParseTextSource("; note\r\n  Key1 =  abc= \n\nnot an entry\rKey2=def");
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_FALSE(lines[0].isEntry);
    EXPECT_EQ(lines[0].line, "; note");
    EXPECT_TRUE(lines[1].isEntry);
    EXPECT_EQ(lines[1].key, "Key1");
    EXPECT_EQ(lines[1].storedValue, "abc=");
    EXPECT_FALSE(lines[2].isEntry);
    EXPECT_FALSE(lines[3].isEntry);
    EXPECT_TRUE(lines[4].isEntry);
    EXPECT_EQ(lines[4].storedValue, "def");
}

TEST(TextSource, SetReplacesInPlaceOrAppends)
{
    const std::string source = "; head\n" + entry("A", "one") + "\n; middle\n" + entry("B", "two") + "\n";
    // An existing key has its line replaced where it stands, comments and order kept; a new key is
    // appended as a last line.
    const std::string replaced = SetTextEntry(source, "A", "eins");
    EXPECT_EQ(replaced, "; head\n" + entry("A", "eins") + "\n; middle\n" + entry("B", "two") + "\n");
    const std::string appended = SetTextEntry(source, "C", "drei");
    EXPECT_EQ(appended, source + entry("C", "drei") + "\n");
}

TEST(TextSource, CheckFindsWhatIsWrong)
{
    const std::string constants = completeSource(ExpectedConstantKeys());
    const std::string interface = completeSource(ExpectedInterfaceKeys());
    ASSERT_TRUE(CheckTextSources(constants, interface).empty());

    struct Case {
        const char* name;
        std::string constants;
        std::string interface;
        const char* expected;
    };
    // Cuts the MEN00001 line from its first letter through its line feed, leaving every other
    // line.
    const std::string withoutMen00001 = interface.substr(0, interface.find("MEN00001")) +
                                        interface.substr(interface.find('\n', interface.find("MEN00001")) + 1);
    const std::vector<Case> cases = {
        {"missing key", constants, withoutMen00001, "MEN00001 is missing"},
        {"duplicate key", constants, interface + entry("TXT00098", "X") + "\n", "duplicate key TXT00098"},
        {"key in the wrong file", constants + entry("TXT00001", "Fehler") + "\n", interface,
         "belongs in the other file"},
        {"unknown key", constants, interface + entry("TXT12345", "x") + "\n", "not a key of the program"},
        {"empty text", constants, interface + "Extra =\n", "is empty"},
        {"malformed line", constants, interface + "garbage\n", "not an entry"},
        {"invalid UTF-8", constants, SetTextEntry(interface, "TXT00001", "\xC3("), "not valid UTF-8"},
        {"too long", constants, SetTextEntry(interface, "TXT00001", std::string(1100, 'x')), "longer than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto problems = CheckTextSources(c.constants, c.interface);
        ASSERT_FALSE(problems.empty());
        bool found = false;
        // One bad line can raise several messages, so the expected text is looked for among all of
        // them, not just the first.
        for (const auto& problem : problems) {
            found = found || problem.find(c.expected) != std::string::npos;
        }
        EXPECT_TRUE(found) << problems.front();
    }
}

} // namespace
