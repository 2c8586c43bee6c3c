#include "names/NameAnalysis.h"
#include "tests/names/SpecimenDatabase.h"

#include <gtest/gtest.h>

namespace tallivor {
namespace {

const FirstNameDatabase& specimenDatabase()
{
    static const FirstNameDatabase database = testing::DatabaseOf(
        {{u"Hans", 'M'}, {u"Maria", 'F'}, {u"Anna", 'F'}, {u"John", 'M'}, {u"Ludwig", 'M'}, {u"Kim", '?'}});
    return database;
}

struct SplitCase {
    const char* name;
    std::u16string input;
    std::u16string gender;
    std::u16string first;
    std::u16string last;
    std::u16string title = u"";
    std::u16string praefix = u"";
    std::u16string suffix = u"";
};

void PrintTo(const SplitCase& c, std::ostream* os)
{
    *os << c.name;
}

class FullNameSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(FullNameSplit, GivesTheExpectedParts)
{
    const SplitCase& c = GetParam();
    const NameRecord record = SplitFullName(c.input, specimenDatabase());
    EXPECT_EQ(record.Gender, c.gender);
    EXPECT_EQ(record.First, c.first);
    EXPECT_EQ(record.Last, c.last);
    EXPECT_EQ(record.Title, c.title);
    EXPECT_EQ(record.Praefix, c.praefix);
    EXPECT_EQ(record.Suffix, c.suffix);
}

// Behaviour kept as it stands, including its odd corners.
INSTANTIATE_TEST_SUITE_P(
    Kept, FullNameSplit,
    ::testing::Values(
        SplitCase{"CommaFormReordered", u"Müller, Hans", u"M", u"Hans", u"Müller"},
        SplitCase{"OnlyTheLastCommaCounts", u"Meier, Anna, Hans", u"M", u"Hans Anna", u"Meier,"},
        SplitCase{"EmptyRemainderStillReorders", u"Smith, ", u"", u"", u" Smith"},
        SplitCase{"SalutationTitleAndTableGender", u"Herr Dr. Hans Müller", u"M", u"Hans", u"Müller", u"Dr.",
                  u"Herr"},
        SplitCase{"SalutationTableWinsOverFirstName", u"Herr Dr. Maria Müller", u"M", u"Maria", u"Müller", u"Dr.",
                  u"Herr"},
        SplitCase{"SalutationWithPeriodGivesNoGender", u"Mr. Maria Smith", u"F", u"Maria", u"Smith", u"", u"Mr."},
        SplitCase{"SalutationWithoutPeriodGivesGender", u"Mr Maria Smith", u"M", u"Maria", u"Smith", u"", u"Mr"},
        SplitCase{"TitlesInListOrder", u"Dr. Prof. Anna Schmid", u"F", u"Anna", u"Schmid", u"Prof. Dr."},
        SplitCase{"TitleWithInnerSpace", u"Dr. h. c. Hans Meier", u"M", u"Hans", u"Meier", u"Dr. h. c."},
        SplitCase{"TitleListFormNotInputForm", u"DR. anna schmid", u"F", u"anna", u"schmid", u"Dr."},
        SplitCase{"AccentedSalutationCaseInsensitive", u"SEÑORA Anna Lopez", u"F", u"Anna", u"Lopez", u"",
                  u"Señora"},
        SplitCase{"FamilyWordAtStart", u"Familie Meier", u"", u"", u"Meier"},
        SplitCase{"FamilyWordNotAtStart", u"Meier Familie", u"", u"", u"Meier Familie"},
        SplitCase{"ConjunctionJoinsFirstNames", u"Hans und Maria Meier", u"M", u"Hans Maria", u"Meier"},
        SplitCase{"AmpersandConjunction", u"Anna & Hans Meier", u"F", u"Anna Hans", u"Meier"},
        SplitCase{"CoupleSalutationsInListOrder", u"Herr und Frau Meier", u"", u"", u"Meier", u"", u"Frau Herr"},
        SplitCase{"ParticlesStayWithLastName", u"Ludwig van der Berg", u"M", u"Ludwig", u"van der Berg"},
        SplitCase{"WordAfterParticleIsLastName", u"St. John Smith", u"", u"", u"St. John Smith"},
        SplitCase{"LongerSuffixFirst", u"John Smith III", u"M", u"John", u"Smith", u"", u"", u"III"},
        SplitCase{"CommaSuffixNotReordered", u"John Smith, Jr", u"M", u"John", u"Smith", u"", u"", u"Jr"},
        SplitCase{"LoneSuffixAfterComma", u"Smith, Jr", u"", u"", u"Smith", u"", u"", u"Jr"},
        SplitCase{"SuffixMustStartInSecondHalf", u"Jr Hans Anna Maria", u"M", u"Hans Anna Maria", u"Jr"},
        SplitCase{"KnownNameAloneIsLastName", u"Maria", u"F", u"", u"Maria"},
        SplitCase{"KnownNameEndingTheNameIsLastName", u"Hans Maria", u"M", u"Hans", u"Maria"},
        SplitCase{"QuestionMarkGenderKept", u"Kim Anna Lee", u"?", u"Kim Anna", u"Lee"},
        SplitCase{"InitialsAtStartAndEnd", u"A B", u"", u"A. B.", u""},
        SplitCase{"InitialInside", u"John F Kennedy", u"M", u"John F.", u"Kennedy"},
        SplitCase{"EveryOtherAdjacentInitial", u"A B C D", u"", u"A. B. D.", u"C"},
        SplitCase{"DoubleSpaceLeavesSpaceInLastName", u"Hans  Meier", u"M", u"Hans", u" Meier"},
        SplitCase{"UnderscoresDisappear", u"Anna_Lena Meier", u"", u"", u"AnnaLena Meier"},
        SplitCase{"HyphenatedFirstName", u"Hans-Peter Müller", u"M", u"Hans-Peter", u"Müller"},
        SplitCase{"OnlySpaces", u"   ", u"", u"", u""},
        SplitCase{"OnlySalutation", u"Herr ", u"M", u"", u"", u"", u"Herr"}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

// Mended: words of the vocabulary are recognised only as whole words.
INSTANTIATE_TEST_SUITE_P(
    Mended, FullNameSplit,
    ::testing::Values(
        SplitCase{"TitleInsideFirstName", u"Emma Stone", u"", u"", u"Emma Stone"},
        SplitCase{"TitleAtEndOfFirstName", u"Henning Meyer", u"", u"", u"Henning Meyer"},
        SplitCase{"TitleMaInsideName", u"Fatima Khan", u"", u"", u"Fatima Khan"},
        SplitCase{"TitleDrInsideName", u"Aleksandr Petrov", u"", u"", u"Aleksandr Petrov"},
        SplitCase{"SalutationInsideName", u"Scherr Anna", u"F", u"Anna", u"Scherr"},
        SplitCase{"SalutationAfterPeriod", u"Dr.Herr Hans", u"M", u"Dr.Hans", u"", u"", u"Herr"},
        SplitCase{"SuffixStartingLastName", u"Sergei Ivanov", u"", u"", u"Sergei Ivanov"},
        SplitCase{"SuffixStartingThirdName", u"Raj Kumar Srinivasan", u"", u"", u"Raj Kumar Srinivasan"},
        SplitCase{"SuffixBeforeComma", u"Smith Jr, Hans", u"M", u"Hans", u"Smith", u"", u"", u"Jr"},
        SplitCase{"CommaFormWithInitial", u"Smith, J", u"", u"J.", u"Smith"},
        SplitCase{"CommaFormWithShortFirstName", u"Chen, Jun", u"", u"", u"Jun Chen"},
        SplitCase{"CommaSuffixWithPeriod", u"Smith, Jr.", u"", u"", u"Smith", u"", u"", u"Jr."},
        SplitCase{"SuffixPeriodGoesWithSuffix", u"John Smith Jr.", u"M", u"John", u"Smith", u"", u"", u"Jr."},
        SplitCase{"TwoSuffixes", u"John Smith III Jr.", u"M", u"John", u"Smith", u"", u"", u"Jr. III"},
        // A letter outside the basic plane is two units: the period goes after the whole letter.
        SplitCase{"InitialOfTwoUnitsAtStart", u"\U0001D400 Smith", u"", u"\U0001D400.", u"Smith"},
        SplitCase{"InitialOfTwoUnitsInside", u"John \U0001D400 Smith", u"M", u"John \U0001D400.", u"Smith"}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

TEST(AnalyseFullName, ResultLineJoinsTheFivePartsInOrder)
{
    EXPECT_EQ(AnalyseFullName(u"", specimenDatabase()), u"\n");
    EXPECT_EQ(AnalyseFullName(u"Meier", specimenDatabase()), u"\n \u205E Meier \u205E  \u205E  \u205E ");
    EXPECT_EQ(AnalyseFullName(u"Herr Prof. Hans Meier Jr", specimenDatabase(), {u"männlich", u"weiblich"}),
              u"männlich\nHans \u205E Meier \u205E Prof. \u205E Herr \u205E Jr");
}

} // namespace
} // namespace tallivor
