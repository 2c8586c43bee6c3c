/*
 * Checks the setting key tables against the settings file code. With no file, each main key must
 * read its table default; written in table order, the keys must keep that order on disk;
 * FindSettingKey must ignore letter case, and every key must own a distinct control. It also
 * checks the default configuration file name and the installation id.
 */
#include "settings/InstallationId.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsKeys.h"

#include <gtest/gtest.h>

#include <ctime>
#include <map>
#include <set>

using namespace tallivor;

namespace {

TEST(SettingsKeys, DefaultsGiveTheWindowOfAFirstStart)
{
    // No settings file: every key reads its table default.
    const SettingsFile none = SettingsFile::parse("");
    // Keyed by name, so the count of 32 counts distinct names; a duplicate name would collapse
    // into one entry.
    std::map<std::string, std::string> shown;
    for (const SettingKey& key : MainSettingKeys()) {
        shown[std::string(key.key)] = none.text(key.key, key.defaultValue);
    }
    EXPECT_EQ(shown.size(), 32u);
    EXPECT_EQ(shown["ExcelFile"], "");
    // Configurations written before a sheet could be chosen read the active sheet, as they always did.
    EXPECT_EQ(shown["SheetName"], "");
    EXPECT_EQ(shown["ColumnNames"], "0");
    EXPECT_EQ(shown["ExcelFirstRow"], "0");
    EXPECT_EQ(shown["ColumnGender"], "0");
    EXPECT_EQ(shown["AddressMale"], "Sehr geehrter Herr");
    EXPECT_EQ(shown["AddressFemale"], "Sehr geehrte Frau");
    EXPECT_EQ(shown["AddressUnknown"], "Hallo");
    EXPECT_EQ(shown["ColumnSalutationLine"], "0");
    EXPECT_EQ(shown["SalutationFamily"], "Sehr geehrte Familie");
    EXPECT_EQ(shown["SalutationNobody"], "Sehr geehrte Damen und Herren");
    // Configurations written before the letters could be chosen keep writing what they always wrote.
    EXPECT_EQ(shown["GenderLetterMale"], "M");
    EXPECT_EQ(shown["GenderLetterFemale"], "F");
    EXPECT_EQ(shown["GenderLetterUnknown"], "?");
    // Nor do they read separate columns, write a recipient line or greet by first name.
    for (const char* key : {"ColumnInSalutation", "ColumnInTitle", "ColumnInFirst", "ColumnInLast",
                            "ColumnRecipientLine", "SalutationLineName"}) {
        EXPECT_EQ(shown[key], "0") << key;
    }
    EXPECT_EQ(shown["RecipientMale"], "Herrn");
    EXPECT_EQ(shown["RecipientFemale"], "Frau");
}

TEST(SettingsKeys, WrittenInTableOrderAndFoundWhateverTheCase)
{
    SettingsEntries entries;
    for (const SettingKey& key : MainSettingKeys()) {
        entries.emplace_back(key.key, key.defaultValue);
    }
    const std::string bytes = FormatSettingsFile(entries);
    // Each pair compares where two lines start, so these checks pin the table order at a few group
    // borders.
    EXPECT_LT(bytes.find("ExcelFile = "), bytes.find("ColumnNames = "));
    EXPECT_LT(bytes.find("ColumnSuffix = "), bytes.find("ColumnSalutationLine = "));
    EXPECT_LT(bytes.find("ColumnSalutationLine = "), bytes.find("AddressMale = "));
    EXPECT_LT(bytes.find("AddressUnknown = Hallo\r\n"), bytes.find("SalutationFamily = "));
    EXPECT_LT(bytes.find("SalutationNobody = "), bytes.find("GenderLetterMale = M\r\n"));
    EXPECT_LT(bytes.find("GenderLetterUnknown = ?\r\n"), bytes.find("ColumnInSalutation = "));
    EXPECT_TRUE(bytes.ends_with("RecipientMale = Herrn\r\nRecipientFemale = Frau\r\nSalutationLineName = 0\r\n"));

    ASSERT_NE(FindSettingKey("columngender"), nullptr);
    EXPECT_EQ(FindSettingKey("columngender")->key, "ColumnGender");
    EXPECT_EQ(FindSettingKey("WORDEXCELOVERRIDE")->kind, SettingKind::CheckBox);
    EXPECT_EQ(FindSettingKey("Unknown"), nullptr);

    // Every key is bound to a control of its own.
    std::set<int> controls;
    for (const SettingKey& key : MainSettingKeys()) {
        // insert reports false for a control id already seen, naming the key that repeats it.
        EXPECT_TRUE(controls.insert(key.control).second) << key.key;
    }
    EXPECT_EQ(SystemSettingKeys().size(), 4u);
    EXPECT_EQ(SystemSettingKeys().back().key, "SpreadsheetEngine");
    EXPECT_EQ(SystemSettingKeys().back().defaultValue, "embedded");
}

TEST(SettingsKeys, DefaultConfigFileNameUsesTheDocumentsFolder)
{
    // The folder already ends in a slash and the name is appended as it stands, with the extension
    // after a dot.
    EXPECT_EQ(DefaultConfigFileName("/home/anna/Dokumente/", "tlvcfg"), "/home/anna/Dokumente/Konfiguration.tlvcfg");
}

TEST(InstallationId, IsFourRandomDigitsAndTheLocalSeconds)
{
    // The id is the four-digit number followed by the seconds in decimal, with no padding: 0
    // seconds gives "98760".
    EXPECT_EQ(FormatInstallationId(1234, 1765000000), "12341765000000");
    EXPECT_EQ(FormatInstallationId(9876, 0), "98760");

    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The expected seconds are UTC seconds plus the local offset from UTC, and the check allows
    // five seconds of drift.
    const long long expectedSeconds = static_cast<long long>(now) + local.tm_gmtoff;
    std::set<std::string> prefixes;
    for (int i = 0; i < 50; ++i) {
        const std::string id = NewInstallationId();
        ASSERT_EQ(id.size(), 14u) << id;
        ASSERT_EQ(id.find_first_not_of("0123456789"), std::string::npos) << id;
        const int randomPart = std::stoi(id.substr(0, 4));
        EXPECT_GE(randomPart, 1234);
        EXPECT_LE(randomPart, 9876);
        EXPECT_NEAR(std::stoll(id.substr(4)), expectedSeconds, 5);
        prefixes.insert(id.substr(0, 4));
    }
    // Fifty ids drawn in a row must not all share the same four digits.
    EXPECT_GT(prefixes.size(), 1u);
}

} // namespace
