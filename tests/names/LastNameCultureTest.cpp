// The culture of the last name decides a first name whose gender differs by country.

#include "names/LastNameCulture.h"
#include "names/NameAnalysis.h"
#include "tests/names/SpecimenDatabase.h"

#include <gtest/gtest.h>

namespace tallivor {
namespace {

// Italian: Rossi, Bianchi; Spanish: García, López; French: Dupont; German: Müller (no name of its own
// usage). Andrea and Simone are men in Italy; Jean is a woman in English.
FirstNameDatabase cultureTable()
{
    return testing::DatabaseOf({{u"Rossi", 'i'},
                                {u"Bianchi", 'i'},
                                {u"Garc\u00eda", 's'},
                                {u"L\u00f3pez", 's'},
                                {u"Dupont", 'f'},
                                {u"Smith", 'e'},
                                {u"M\u00fcller", 'd'},
                                {u"ANDREA I", 'M'},
                                {u"SIMONE I", 'M'},
                                {u"JEAN E", 'F'}});
}

const FirstNameDatabase& databaseWithCultures()
{
    static const FirstNameDatabase database = [] {
        FirstNameDatabase names = testing::DatabaseOf(
            {{u"Andrea", 'F'}, {u"Simone", 'F'}, {u"Jean", 'M'}, {u"Hans", 'M'}, {u"Maria", 'F'}});
        names.setLastNameCultures(cultureTable());
        return names;
    }();
    return database;
}

TEST(LastNameCulture, IsTheCultureAllKnownWordsShare)
{
    const FirstNameDatabase cultures = cultureTable();
    const struct {
        std::u16string lastName;
        std::optional<char> culture;
    } cases[] = {
        {u"Rossi", 'i'},
        {u"ROSSI", 'i'},
        {u"Garc\u00eda L\u00f3pez", 's'},
        {u"Garc\u00eda-L\u00f3pez", 's'},
        {u"van Rossi", 'i'},           // a particle tells no culture
        {u"Rossi-Schreibtisch", 'i'},  // neither does an unknown word
        {u"Rossi-M\u00fcller", std::nullopt}, // two cultures: none is clear
        {u"Schreibtisch", std::nullopt},
        {u"", std::nullopt},
        {u"Andrea", std::nullopt}, // a first name's record is no culture
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.lastName.begin(), c.lastName.end()));
        EXPECT_EQ(LastNameCulture(c.lastName, cultures), c.culture);
    }
}

// A first name's letter in a culture is remembered: another culture, or another table, must give its own.
TEST(LastNameCulture, LetterInCultureFollowsTheCultureAndTheTable)
{
    const FirstNameDatabase cultures = cultureTable();
    EXPECT_EQ(FirstNameLetterInCulture(u"Andrea", 'i', cultures), 'M');
    EXPECT_EQ(FirstNameLetterInCulture(u"Andrea", 'e', cultures), std::nullopt);
    EXPECT_EQ(FirstNameLetterInCulture(u"Jean", 'e', cultures), 'F');
    EXPECT_EQ(FirstNameLetterInCulture(u"Jean", 'i', cultures), std::nullopt);
    const FirstNameDatabase other = testing::DatabaseOf({{u"ANDREA I", 'F'}, {u"JEAN I", 'M'}});
    EXPECT_EQ(FirstNameLetterInCulture(u"Andrea", 'i', other), 'F');
    EXPECT_EQ(FirstNameLetterInCulture(u"Jean", 'i', other), 'M');
    EXPECT_EQ(FirstNameLetterInCulture(u"Andrea", 'i', cultures), 'M');
}

TEST(LastNameCulture, FullNamesTakeTheUsageOfTheLastNamesCulture)
{
    const struct {
        const char* label;
        std::u16string input;
        std::u16string gender;
    } cases[] = {
        {"Italian last name", u"Andrea Rossi", u"M"},
        {"Italian last name, other name", u"Simone Bianchi", u"M"},
        {"German last name", u"Andrea M\u00fcller", u"F"},
        {"unknown last name: German usage", u"Andrea Schreibtisch", u"F"},
        {"last name of two cultures", u"Andrea Rossi-M\u00fcller", u"F"},
        {"comma form", u"Rossi, Andrea", u"M"},
        {"initial before the first name", u"A. Andrea Rossi", u"M"},
        {"the first known first name decides", u"Andrea Maria Rossi", u"M"},
        {"a later first name is not asked", u"Maria Andrea Rossi", u"F"},
        {"same usage in the culture", u"Hans Rossi", u"M"},
        {"English last name", u"Jean Smith", u"F"},
        {"French last name keeps the table's letter", u"Jean Dupont", u"M"},
        {"a double name is not its first part", u"Andrea-Maria Rossi", u"F"},
        {"a salutation word still wins", u"Frau Andrea Rossi", u"F"},
        {"a first name alone has no last name", u"Andrea", u"F"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(SplitFullName(c.input, databaseWithCultures()).Gender, c.gender);
    }
}

TEST(LastNameCulture, FirstNamesOnlyAndTablesWithoutCulturesKeepTheTablesLetter)
{
    EXPECT_EQ(AnalyseFirstNames(u"Andrea Rossi", databaseWithCultures()), u"F\nAndrea Rossi");
    const FirstNameDatabase plain = testing::DatabaseOf({{u"Andrea", 'F'}});
    EXPECT_EQ(SplitFullName(u"Andrea Rossi", plain).Gender, u"F");
    EXPECT_EQ(GenderByLastNameCulture(u"Andrea", u"Rossi", plain), std::nullopt);
}

} // namespace
} // namespace tallivor
