/*
 * Checks that SplitFullName breaks a free-text name cell into gender, first name, last name,
 * title, salutation and suffix, and sorts it into person, couple, family, organisation or nobody.
 * Parameterised rows feed one input through SplitFullName and compare each field of the returned
 * NameRecord with the expected strings. Separate tests cover organisations, couple partner lists,
 * very long cells and the joined line that AnalyseFullName returns. Every test reads the same
 * lazily built specimen database. So every expected gender follows from its seven entries, and
 * each row's name doubles as its generated gtest name.
 */
#include "names/NameAnalysis.h"
#include "tests/names/SpecimenDatabase.h"

#include <gtest/gtest.h>

namespace tallivor {
namespace {

// Builds the table once, on first call, through a function-local static. Every later test reuses
// that same instance, so tests cannot diverge by building their own copies.
const FirstNameDatabase& specimenDatabase()
{
    // The letters here drive many expectations below. "Herr Dr. Maria Müller" expects "M" only
    // because the salutation overrides Maria's 'F', and "Kim Anna Lee" expects "?" because Kim's
    // undecided letter is passed through. "Al" as 'M' sets up the row where a capitalised known
    // first name at the start is not taken as a particle.
    static const FirstNameDatabase database = testing::DatabaseOf(
        {{u"Hans", 'M'}, {u"Maria", 'F'}, {u"Anna", 'F'}, {u"John", 'M'}, {u"Ludwig", 'M'}, {u"Kim", '?'}, {u"Al", 'M'}});
    return database;
}

// Aggregate initialisation fills the fields by position. A row that needs a suffix must therefore
// also spell out an empty title and praefix, as in "LongerSuffixFirst". Rows that stop after the
// last name leave the three trailing fields empty.
struct SplitCase {
    // The lambda passed to each INSTANTIATE_TEST_SUITE_P turns this into the test's own name. It
    // must be unique within its suite and consist only of identifier characters.
    const char* name;
    std::u16string input;
    // Kept as a string rather than a char because it may be empty, for no gender, as well as a
    // table letter such as "M" or "?".
    std::u16string gender;
    std::u16string first;
    std::u16string last;
    std::u16string title = u"";
    std::u16string praefix = u"";
    std::u16string suffix = u"";
};

// gtest finds this overload by argument-dependent lookup and uses it to print a failing parameter.
// Printing only the case name identifies the row without dumping every UTF-16 field.
void PrintTo(const SplitCase& c, std::ostream* os)
{
    *os << c.name;
}

// Holds no state. It only ties TEST_P to SplitCase so that the three instantiations below can
// supply rows.
class FullNameSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(FullNameSplit, GivesTheExpectedParts)
{
    const SplitCase& c = GetParam();
    // Each row splits its input once, against the shared specimen table rather than a per-row one.
    const NameRecord record = SplitFullName(c.input, specimenDatabase());
    // EXPECT rather than ASSERT, so a failing row reports every mismatched field, not just the
    // first.
    EXPECT_EQ(record.Gender, c.gender);
    EXPECT_EQ(record.First, c.first);
    EXPECT_EQ(record.Last, c.last);
    EXPECT_EQ(record.Title, c.title);
    EXPECT_EQ(record.Praefix, c.praefix);
    EXPECT_EQ(record.Suffix, c.suffix);
}

// Behaviour kept as it stands.
INSTANTIATE_TEST_SUITE_P(
    Kept, FullNameSplit,
    ::testing::Values(
        SplitCase{"CommaFormReordered", u"Müller, Hans", u"M", u"Hans", u"Müller"},
        SplitCase{"SalutationTitleAndTableGender", u"Herr Dr. Hans Müller", u"M", u"Hans", u"Müller", u"Dr.",
                  u"Herr"},
        SplitCase{"SalutationTableWinsOverFirstName", u"Herr Dr. Maria Müller", u"M", u"Maria", u"Müller", u"Dr.",
                  u"Herr"},
        SplitCase{"SalutationWithoutPeriodGivesGender", u"Mr Maria Smith", u"M", u"Maria", u"Smith", u"", u"Mr"},
        SplitCase{"TitlesInListOrder", u"Dr. Prof. Anna Schmid", u"F", u"Anna", u"Schmid", u"Prof. Dr."},
        SplitCase{"TitleWithInnerSpace", u"Dr. h. c. Hans Meier", u"M", u"Hans", u"Meier", u"Dr. h. c."},
        SplitCase{"TitleListFormNotInputForm", u"DR. Anna Schmid", u"F", u"Anna", u"Schmid", u"Dr."},
        SplitCase{"AccentedSalutationCaseInsensitive", u"SEÑORA Anna Lopez", u"F", u"Anna", u"Lopez", u"",
                  u"Señora"},
        SplitCase{"FamilyWordAtStart", u"Familie Meier", u"", u"", u"Meier"},
        SplitCase{"FamilyWordAtEnd", u"Meier Familie", u"", u"", u"Meier"},
        SplitCase{"ParticlesStayWithLastName", u"Ludwig van der Berg", u"M", u"Ludwig", u"van der Berg"},
        SplitCase{"WordAfterParticleIsLastName", u"St. John Smith", u"", u"", u"St. John Smith"},
        SplitCase{"LongerSuffixFirst", u"John Smith III", u"M", u"John", u"Smith", u"", u"", u"III"},
        SplitCase{"CommaSuffixNotReordered", u"John Smith, Jr", u"M", u"John", u"Smith", u"", u"", u"Jr"},
        SplitCase{"LoneSuffixAfterComma", u"Smith, Jr", u"", u"", u"Smith", u"", u"", u"Jr"},
        SplitCase{"SuffixOnlyAfterAName", u"Jr Hans Anna Maria", u"M", u"Jr Hans Anna", u"Maria"},
        SplitCase{"KnownNameAloneIsFirstName", u"Maria", u"F", u"Maria", u""},
        SplitCase{"KnownNameAloneAfterSalutationIsLastName", u"Frau Maria", u"F", u"", u"Maria", u"", u"Frau"},
        SplitCase{"KnownNameEndingTheNameIsLastName", u"Hans Maria", u"M", u"Hans", u"Maria"},
        SplitCase{"QuestionMarkGenderKept", u"Kim Anna Lee", u"?", u"Kim Anna", u"Lee"},
        SplitCase{"InitialsAtStartAndEnd", u"A B", u"", u"A. B.", u""},
        SplitCase{"InitialInside", u"John F Kennedy", u"M", u"John F.", u"Kennedy"},
        SplitCase{"UnderscoresDisappear", u"Anna_Lena Meier", u"", u"AnnaLena", u"Meier"},
        SplitCase{"HyphenatedFirstName", u"Hans-Peter Müller", u"M", u"Hans-Peter", u"Müller"},
        SplitCase{"OnlySpaces", u"   ", u"", u"", u""},
        SplitCase{"OnlySalutation", u"Herr ", u"M", u"", u"", u"", u"Herr"}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

// Mended: words of the vocabulary are recognised only as whole words.
INSTANTIATE_TEST_SUITE_P(
    Mended, FullNameSplit,
    ::testing::Values(
        SplitCase{"TitleInsideFirstName", u"Emma Stone", u"", u"Emma", u"Stone"},
        SplitCase{"TitleAtEndOfFirstName", u"Henning Meyer", u"", u"Henning", u"Meyer"},
        SplitCase{"TitleMaInsideName", u"Fatima Khan", u"", u"Fatima", u"Khan"},
        SplitCase{"TitleDrInsideName", u"Aleksandr Petrov", u"", u"Aleksandr", u"Petrov"},
        SplitCase{"SalutationInsideName", u"Scherr Anna", u"F", u"Scherr", u"Anna"},
        SplitCase{"SuffixStartingLastName", u"Sergei Ivanov", u"", u"Sergei", u"Ivanov"},
        SplitCase{"SuffixStartingThirdName", u"Raj Kumar Srinivasan", u"", u"Raj", u"Kumar Srinivasan"},
        SplitCase{"SuffixBeforeComma", u"Smith Jr, Hans", u"M", u"Hans", u"Smith", u"", u"", u"Jr"},
        SplitCase{"CommaFormWithInitial", u"Smith, J", u"", u"J.", u"Smith"},
        SplitCase{"CommaSuffixWithPeriod", u"Smith, Jr.", u"", u"", u"Smith", u"", u"", u"Jr."},
        SplitCase{"SuffixPeriodGoesWithSuffix", u"John Smith Jr.", u"M", u"John", u"Smith", u"", u"", u"Jr."},
        SplitCase{"TwoSuffixes", u"John Smith III Jr.", u"M", u"John", u"Smith", u"", u"", u"Jr. III"},
        // A letter outside the basic plane is two units: the period goes after the whole letter.
        SplitCase{"InitialOfTwoUnitsAtStart", u"\U0001D400 Smith", u"", u"\U0001D400.", u"Smith"},
        SplitCase{"InitialOfTwoUnitsInside", u"John \U0001D400 Smith", u"M", u"John \U0001D400.", u"Smith"}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

// Names as address lists write them. Where a case of the groups above was once answered differently, the
// case name says what changed.
INSTANTIATE_TEST_SUITE_P(
    AddressLists, FullNameSplit,
    ::testing::Values(
        // White space and punctuation.
        SplitCase{"RunsOfSpacesCountAsOne", u"Hans  Meier", u"M", u"Hans", u"Meier"},
        SplitCase{"TabsLineBreaksAndNoBreakSpaces", u" Hans\t\u00A0Meier\r\n", u"M", u"Hans", u"Meier"},
        SplitCase{"NarrowNoBreakSpaceAfterTitle", u"Dr.\u202FAnna Vogt", u"F", u"Anna", u"Vogt", u"Dr."},
        SplitCase{"CommaWithoutSpace", u"Vogt,Anna", u"F", u"Anna", u"Vogt"},
        SplitCase{"TrailingCommaDropped", u"Smith, ", u"", u"", u"Smith"},
        SplitCase{"TrailingSemicolonDropped", u"Anna Vogt;", u"F", u"Anna", u"Vogt"},
        SplitCase{"SemicolonSeparatesLikeAComma", u"Vogt; Anna", u"F", u"Anna", u"Vogt"},
        SplitCase{"EverySegmentAfterTheLastNameHoldsFirstNames", u"Meier, Anna, Hans", u"F", u"Anna Hans", u"Meier"},
        SplitCase{"CommaFormTakesUnknownFirstNames", u"Chen, Jun", u"", u"Jun", u"Chen"},
        SplitCase{"TitleRunTogetherWithFirstName", u"Dr.Anna Vogt", u"F", u"Anna", u"Vogt", u"Dr."},
        SplitCase{"WordsRunTogetherAfterPeriod", u"Dr.Herr Hans", u"M", u"", u"Hans", u"Dr.", u"Herr"},
        SplitCase{"UnderscoresStillDisappear", u"Anna_Maria Vogt", u"", u"AnnaMaria", u"Vogt"},
        // Salutation words, with or without period, give their gender.
        SplitCase{"SalutationWithPeriodGivesGender", u"Mr. Maria Smith", u"M", u"Maria", u"Smith", u"", u"Mr."},
        SplitCase{"Herrn", u"Herrn Kim Vogt", u"M", u"Kim", u"Vogt", u"", u"Herrn"},
        SplitCase{"FrWithPeriod", u"Fr. Kim Vogt", u"F", u"Kim", u"Vogt", u"", u"Fr."},
        SplitCase{"Frl", u"Frl. Kim Vogt", u"F", u"Kim", u"Vogt", u"", u"Frl."},
        SplitCase{"Mlle", u"Mlle Kim Roux", u"F", u"Kim", u"Roux", u"", u"Mlle"},
        SplitCase{"SigRa", u"Sig.ra Kim Rossi", u"F", u"Kim", u"Rossi", u"", u"Sig.ra"},
        SplitCase{"Dhr", u"Dhr. Kim de Vries", u"M", u"Kim", u"de Vries", u"", u"Dhr."},
        SplitCase{"Pani", u"Pani Kim Nowak", u"F", u"Kim", u"Nowak", u"", u"Pani"},
        SplitCase{"SalutationInListCase", u"HERRN Hans Vogt", u"M", u"Hans", u"Vogt", u"", u"Herrn"},
        SplitCase{"SrBeforeFirstNameIsSalutation", u"Sr. Kim Lopez", u"M", u"Kim", u"Lopez", u"", u"Sr."},
        SplitCase{"SrAtEndIsSuffix", u"John Lopez Sr.", u"M", u"John", u"Lopez", u"", u"", u"Sr."},
        SplitCase{"SalutationWordAfterFirstNameIsAName", u"Hans Herr", u"M", u"Hans", u"Herr"},
        // Titles.
        SplitCase{"DoctorWithFaculty", u"Dr. med. Anna Vogt", u"F", u"Anna", u"Vogt", u"Dr. med."},
        SplitCase{"DoctorWithTwoFacultyWords", u"Dr. rer. nat. Anna Vogt", u"F", u"Anna", u"Vogt", u"Dr. rer. nat."},
        SplitCase{"DentistWithSalutation", u"Herr Dr. med. dent. Hans Vogt", u"M", u"Hans", u"Vogt",
                  u"Dr. med. dent.", u"Herr"},
        SplitCase{"DoctorOfEngineering", u"Dr.-Ing. Hans Vogt", u"M", u"Hans", u"Vogt", u"Dr.-Ing."},
        SplitCase{"RepeatedTitles", u"Prof. Dr. Dr. h. c. Hans Vogt", u"M", u"Hans", u"Vogt", u"Prof. Dr. Dr. h. c."},
        SplitCase{"DiplomaTitles", u"Dipl.-Kffr. Anna Vogt", u"F", u"Anna", u"Vogt", u"Dipl.-Kffr."},
        SplitCase{"DiplomaWithQualifier", u"Dipl.-Ing. (FH) Hans Vogt", u"M", u"Hans", u"Vogt", u"Dipl.-Ing. (FH)"},
        SplitCase{"AustrianTitles", u"Mag. Anna Vogt", u"F", u"Anna", u"Vogt", u"Mag."},
        SplitCase{"AustrianEngineer", u"DI Hans Vogt", u"M", u"Hans", u"Vogt", u"DI"},
        SplitCase{"DiAfterFirstNameIsParticle", u"Hans DI Vogt", u"M", u"Hans", u"DI Vogt"},
        SplitCase{"TitleAfterCommaAtEnd", u"Hans Vogt, MBA", u"M", u"Hans", u"Vogt", u"MBA"},
        SplitCase{"TitleAtEnd", u"Anna Vogt M.Sc.", u"F", u"Anna", u"Vogt", u"M.Sc."},
        SplitCase{"TitlesBeforeAndAfter", u"Dr. Anna Vogt, LL.M.", u"F", u"Anna", u"Vogt", u"Dr. LL.M."},
        SplitCase{"Retired", u"Dr. Hans Vogt a. D.", u"M", u"Hans", u"Vogt", u"Dr. a. D."},
        SplitCase{"Emeritus", u"Prof. em. Dr. Hans Vogt", u"M", u"Hans", u"Vogt", u"Prof. em. Dr."},
        SplitCase{"LecturerAndLawyer", u"RA PD Dr. Hans Vogt", u"M", u"Hans", u"Vogt", u"PD Dr. RA"},
        SplitCase{"FacultyWordWithoutDoctorIsNoTitle", u"Hans Med", u"M", u"Hans", u"Med"},
        SplitCase{"ShortTitleNeedsItsWriting", u"Ma Vogt", u"", u"Ma", u"Vogt"},
        // Suffixes.
        SplitCase{"Jun", u"Hans Vogt jun.", u"M", u"Hans", u"Vogt", u"", u"", u"jun."},
        SplitCase{"Sen", u"Hans Vogt sen.", u"M", u"Hans", u"Vogt", u"", u"", u"sen."},
        SplitCase{"TheElder", u"Hans Vogt d. Ä.", u"M", u"Hans", u"Vogt", u"", u"", u"d. Ä."},
        SplitCase{"TheYounger", u"Hans Vogt d. J.", u"M", u"Hans", u"Vogt", u"", u"", u"d. J."},
        SplitCase{"CommaFormWithSuffixSegment", u"Smith, John, Jr.", u"M", u"John", u"Smith", u"", u"", u"Jr."},
        SplitCase{"CommaFormWithSuffixAfterFirstName", u"Smith, John Jr.", u"M", u"John", u"Smith", u"", u"",
                  u"Jr."},
        // Couples and families: no gender.
        SplitCase{"ConjunctionJoinsCouple", u"Hans und Maria Meier", u"", u"Hans Maria", u"Meier"},
        SplitCase{"AmpersandJoinsCouple", u"Anna & Hans Meier", u"", u"Anna Hans", u"Meier"},
        SplitCase{"CoupleSalutationsInWrittenOrder", u"Herr und Frau Meier", u"", u"", u"Meier", u"",
                  u"Herr und Frau"},
        SplitCase{"Eheleute", u"Eheleute Hans und Maria Meier", u"", u"Hans Maria", u"Meier"},
        SplitCase{"Ehepaar", u"Ehepaar Meier", u"", u"", u"Meier"},
        SplitCase{"FamilyAbbreviated", u"Fam. Meier", u"", u"", u"Meier"},
        SplitCase{"FamilyWithFirstName", u"Familie Hans Meier", u"", u"Hans", u"Meier"},
        SplitCase{"CoupleWithTwoLastNames", u"Hans Meier und Anna Vogt", u"", u"Hans Anna", u"Meier und Vogt"},
        SplitCase{"CoupleWithSalutationsAndTitle", u"Herr und Frau Dr. Meier", u"", u"", u"Meier", u"Dr.",
                  u"Herr und Frau"},
        SplitCase{"CoupleInCommaForm", u"Meier, Hans und Maria", u"", u"Hans Maria", u"Meier"},
        // Nobility.
        SplitCase{"VonUndZuStaysWhole", u"Freiherr von und zu Lindau", u"M", u"", u"Freiherr von und zu Lindau"},
        SplitCase{"NobilityAfterFirstName", u"Hans Graf von Berg", u"M", u"Hans", u"Graf von Berg"},
        SplitCase{"NobilityGivesGenderWithoutFirstName", u"Gräfin von Berg", u"F", u"", u"Gräfin von Berg"},
        SplitCase{"UndInsideLastNameWithParticle", u"Anna Fürstin von Thurn und Taxis", u"F", u"Anna",
                  u"Fürstin von Thurn und Taxis"},
        SplitCase{"FirstNameGenderBeforeNobility", u"Maria Freiherr von Berg", u"F", u"Maria", u"Freiherr von Berg"},
        // Particles.
        SplitCase{"Dos", u"Anna dos Reis", u"F", u"Anna", u"dos Reis"},
        SplitCase{"Ten", u"Hans ten Brink", u"M", u"Hans", u"ten Brink"},
        SplitCase{"Zur", u"Anna zur Mühlen", u"F", u"Anna", u"zur Mühlen"},
        SplitCase{"Bin", u"Hans bin Rashid", u"M", u"Hans", u"bin Rashid"},
        SplitCase{"Al", u"Anna al Farsi", u"F", u"Anna", u"al Farsi"},
        SplitCase{"Le", u"Anna le Pen", u"F", u"Anna", u"le Pen"},
        SplitCase{"CapitalisedKnownFirstNameFirstIsNoParticle", u"Al Vogt", u"M", u"Al", u"Vogt"},
        // Nicknames and birth names.
        SplitCase{"GermanQuotes", u"Hans „Hansi“ Meier", u"M", u"Hans", u"Meier"},
        SplitCase{"StraightQuotes", u"Hans \"Hansi\" Meier", u"M", u"Hans", u"Meier"},
        SplitCase{"Guillemets", u"Hans «Hansi» Meier", u"M", u"Hans", u"Meier"},
        SplitCase{"SingleLowQuotes", u"Hans ‚Hansi‘ Meier", u"M", u"Hans", u"Meier"},
        SplitCase{"Parentheses", u"Hans (Hansi) Meier", u"M", u"Hans", u"Meier"},
        SplitCase{"ApostropheInsideNameStays", u"Hans O’Brien", u"M", u"Hans", u"O’Brien"},
        SplitCase{"LoneQuoteDropped", u"Hans „Meier", u"M", u"Hans", u"Meier"},
        SplitCase{"BirthName", u"Anna Vogt geb. Roth", u"F", u"Anna", u"Vogt"},
        SplitCase{"BirthNameWritten", u"Anna Vogt geborene Roth", u"F", u"Anna", u"Vogt"},
        SplitCase{"BirthNameAfterComma", u"Vogt, Anna, geb. Roth", u"F", u"Anna", u"Vogt"},
        // Text that is no name.
        SplitCase{"MailInAngleBrackets", u"Hans Meier <hans.meier@example.com>", u"M", u"Hans", u"Meier"},
        SplitCase{"BareMail", u"Hans Meier hans@example.com", u"M", u"Hans", u"Meier"},
        SplitCase{"CareOfAtStart", u"c/o Hans Meier", u"M", u"Hans", u"Meier"},
        SplitCase{"CareOfAfterName", u"Anna Vogt c/o Hotel Adler", u"F", u"Anna", u"Vogt"},
        SplitCase{"ForAttention", u"z. Hd. Herrn Hans Meier", u"M", u"Hans", u"Meier", u"", u"Herrn"},
        SplitCase{"ForAttentionShort", u"z. H. Frau Anna Vogt", u"F", u"Anna", u"Vogt", u"", u"Frau"},
        SplitCase{"ForAttentionRunTogether", u"z.Hd. Hans Meier", u"M", u"Hans", u"Meier"},
        SplitCase{"JobTitleAfterComma", u"Hans Meier, Geschäftsführer", u"M", u"Hans", u"Meier"},
        SplitCase{"JobTitleOfKnownFirstNameAfterComma", u"Frau Anna Vogt, Leitung Kim", u"F", u"Anna", u"Vogt", u"",
                  u"Frau"},
        SplitCase{"QuotesHoldingTheWholeName", u"\"Vogt, Anna\" <anna@example.com>", u"F", u"Anna", u"Vogt"},
        // Lone letters.
        SplitCase{"EveryLoneLetterIsAnInitial", u"A B C D", u"", u"A. B. C. D.", u""},
        // Without a comma the first names come first, whether the table knows them or not.
        SplitCase{"UnknownFirstNameStaysFirst", u"Procopio Spadaro", u"", u"Procopio", u"Spadaro"},
        SplitCase{"UnknownFirstNameBeforeParticle", u"Ubbo ter Haar", u"", u"Ubbo", u"ter Haar"},
        SplitCase{"UnknownFirstNameAfterTitle", u"Dr. Petek Eliçin", u"", u"Petek", u"Eliçin", u"Dr."},
        SplitCase{"UnknownFirstNameBeforeKnownOne", u"Procopio Hans Spadaro", u"M", u"Procopio Hans", u"Spadaro"},
        SplitCase{"KnownFirstNameEndsDoubleLastName", u"Anna Schulte Hans", u"F", u"Anna", u"Schulte Hans"},
        SplitCase{"LoneUnknownWordIsLastName", u"Spadaro", u"", u"", u"Spadaro"},
        SplitCase{"VietnameseFamilyNameFirst", u"Nguyễn Văn An", u"M", u"Văn An", u"Nguyễn"},
        SplitCase{"VietnameseWomanWithoutAccents", u"Frau Tran Thi Lan", u"F", u"Thi Lan", u"Tran", u"", u"Frau"},
        SplitCase{"UnknownWordBeforeInitialIsLastName", u"Spadaro P.", u"", u"P.", u"Spadaro"},
        // Marks that end a list entry; suffixes written without their period.
        SplitCase{"TrailingPeriod", u"Anna Kühn.", u"F", u"Anna", u"Kühn"},
        SplitCase{"TrailingPeriods", u"Anna Kühn..", u"F", u"Anna", u"Kühn"},
        SplitCase{"TrailingColon", u"Hans Vogt:", u"M", u"Hans", u"Vogt"},
        SplitCase{"TrailingExclamationMark", u"Hans Vogt!", u"M", u"Hans", u"Vogt"},
        SplitCase{"TrailingPeriodAfterSalutationAndTitle", u"Herr Dr. Hans Vogt.", u"M", u"Hans", u"Vogt", u"Dr.",
                  u"Herr"},
        SplitCase{"InitialAtEndKeepsItsPeriod", u"Vogt, Hans-J.", u"", u"Hans-J.", u"Vogt"},
        SplitCase{"SuffixAtEndKeepsItsPeriod", u"Hans Vogt jun..", u"M", u"Hans", u"Vogt", u"", u"", u"jun."},
        SplitCase{"SenWithoutPeriod", u"Hans Roth sen", u"M", u"Hans", u"Roth", u"", u"", u"sen"},
        SplitCase{"JunWithoutPeriod", u"Hans Ott jun", u"M", u"Hans", u"Ott", u"", u"", u"jun"},
        SplitCase{"JunWithoutPeriodAfterComma", u"Roth, Hans, jun", u"M", u"Hans", u"Roth", u"", u"", u"jun"},
        SplitCase{"JrWithoutPeriod", u"Hans Miller Jr", u"M", u"Hans", u"Miller", u"", u"", u"Jr"},
        SplitCase{"CapitalJunIsAName", u"Hans Jun", u"M", u"Hans", u"Jun"},
        SplitCase{"JunInsideIsAName", u"Hans jun Vogt", u"M", u"Hans", u"jun Vogt"},
        // Cells in capitals or small letters give names as a letter writes them; others keep their case.
        SplitCase{"CapitalsCommaForm", u"MEIER, ANNA", u"F", u"Anna", u"Meier"},
        SplitCase{"SmallLetters", u"dr. hans köhler", u"M", u"Hans", u"Köhler", u"Dr."},
        SplitCase{"CapitalsWithParticles", u"HERR DR. HANS VAN DER BERG", u"M", u"Hans", u"van der Berg", u"Dr.",
                  u"Herr"},
        SplitCase{"CapitalsMc", u"ANGUS MCDONALD", u"", u"Angus", u"McDonald"},
        SplitCase{"CapitalsApostrophe", u"SEAN O'BRIEN", u"", u"Sean", u"O'Brien"},
        SplitCase{"CapitalsHyphen", u"ERIKA MÜLLER-LÜDENSCHEIDT", u"", u"Erika", u"Müller-Lüdenscheidt"},
        SplitCase{"CapitalsTurkishDottedI", u"İLKAY ÖZTÜRK", u"", u"İlkay", u"Öztürk"},
        SplitCase{"CapitalsSuffix", u"JOHN SMITH JR.", u"M", u"John", u"Smith", u"", u"", u"Jr."},
        SplitCase{"SmallLettersParticleAlone", u"anna de", u"F", u"Anna", u"De"},
        SplitCase{"NormalCaseKept", u"Hans McEwan-VOGT", u"M", u"Hans", u"McEwan-VOGT"},
        SplitCase{"MixedCaseKept", u"LI Na", u"", u"LI", u"Na"}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

// Cells that name an organisation: the whole text is the last name, nothing else is filled.
TEST(FullNameSplit, OrganisationsKeepTheirWholeName)
{
    // Every cell here must come back as an organisation, with the whole cell in Last and all other
    // fields empty. The first group ends with, or contains, a legal form, including a form
    // followed by more text as in "GmbH & Co. KG". The second group holds no legal form but a word
    // that only organisations carry, alone or as the end of a compound.
    const std::u16string_view organisations[] = {
        u"Müller GmbH", u"Meier mbH", u"Hans Meier AG", u"Vogt KG", u"Roth OHG", u"Nord UG (haftungsbeschränkt)",
        u"Roth GbR", u"Blumen Lange e. K.", u"Sportverein Nord e.V.", u"Acme Ltd.", u"Example Inc.",
        u"Northwind LLC", u"Iberia S.A.", u"Moda S.r.l.", u"Tulp B.V.", u"Meier & Co.", u"Schulte & Partner",
        u"Bäckerei Hans Meier GmbH & Co. KG",
        // Without a legal form: a word that only organisations carry, alone or as the end of a compound.
        u"Steuerbüro Dr. Sommer & Kollegen", u"Schmidt & Kollegen", u"Gasthof Zum Hirschen", u"Praxis am Markt",
        u"Kreisverwaltung Euskirchen", u"Freiwillige Feuerwehr Oberdorf", u"Hotel Adler", u"Bäckerei Sonnenschein",
        u"Finanzamt Köln-Mitte", u"Zahnärzte Dr. Hans & Dr. Anna Vogt"};
    // string_view elements are cheap to copy, so each cell is taken by value.
    for (const std::u16string_view cell : organisations) {
        // Labels any failure with the cell. Building a std::string from char16_t iterators narrows
        // each UTF-16 unit to one char, so letters outside ASCII print garbled while the ASCII
        // part still identifies the cell.
        SCOPED_TRACE(::testing::PrintToString(std::string(cell.begin(), cell.end())));
        const NameRecord record = SplitFullName(cell, specimenDatabase());
        EXPECT_EQ(record.Kind, NameKind::Organisation);
        EXPECT_EQ(record.Last, cell);
        // The concatenation is empty only when all five fields are empty, so this one check covers
        // every field at once.
        EXPECT_EQ(record.Gender + record.First + record.Title + record.Praefix + record.Suffix, u"");
    }
    // The leading space, the tab and the trailing comma with its space must not survive. The tab
    // becomes a single space, giving "Müller GmbH" rather than the raw cell.
    const NameRecord spaced = SplitFullName(u" Müller\tGmbH, ", specimenDatabase());
    EXPECT_EQ(spaced.Last, u"Müller GmbH");
    // Two capitals are a legal form only as capitals.
    EXPECT_EQ(SplitFullName(u"Hans Ag", specimenDatabase()).Kind, NameKind::Person);
    // Family names that are an organisation word's last part are no organisation alone.
    for (const std::u16string_view person : {u"Hans Wehr", u"Anna Samt", u"Hans Dienst", u"Anna Kirche"}) {
        // Each of these last names matches the end of a longer organisation word, such as "Wehr"
        // at the end of "Feuerwehr". Such a word standing alone must not turn a person into an
        // organisation.
        EXPECT_EQ(SplitFullName(person, specimenDatabase()).Kind, NameKind::Person);
    }
    // The addressee is the person before «c/o», not the hotel after it.
    EXPECT_EQ(SplitFullName(u"Anna Vogt c/o Hotel Adler", specimenDatabase()).Kind, NameKind::Person);
}

// Rows give each partner as title, first name, last name and gender, in the same order the test
// compares them. Partners defaults to empty, so rows for anything other than a couple leave it out
// and expect no partners at all.
struct KindCase {
    const char* name;
    std::u16string input;
    NameKind kind;
    std::vector<NamePartner> partners = {};
};

// Prints only the row name on failure, as the SplitCase overload does.
void PrintTo(const KindCase& c, std::ostream* os)
{
    *os << c.name;
}

// Stateless fixture that ties TEST_P to KindCase rows.
class NameKindOf : public ::testing::TestWithParam<KindCase> {};

TEST_P(NameKindOf, GivesTheKindAndThePartners)
{
    const KindCase& c = GetParam();
    const NameRecord record = SplitFullName(c.input, specimenDatabase());
    EXPECT_EQ(record.Kind, c.kind);
    // ASSERT stops the test when the counts differ, so the loop below never indexes past the end
    // of either vector.
    ASSERT_EQ(record.Partners.size(), c.partners.size());
    for (std::size_t i = 0; i < c.partners.size(); ++i) {
        // Tags each failing comparison with the partner's index, since the partner fields alone
        // may not show which entry failed.
        SCOPED_TRACE(i);
        EXPECT_EQ(record.Partners[i].Title, c.partners[i].Title);
        EXPECT_EQ(record.Partners[i].First, c.partners[i].First);
        EXPECT_EQ(record.Partners[i].Last, c.partners[i].Last);
        EXPECT_EQ(record.Partners[i].Gender, c.partners[i].Gender);
    }
}

// A couple yields one partner per person. Each partner gets the shared last name when only one is
// written, and a salutation before a first name sets that partner's gender over the table's
// letter. "Ehepaar Meier" still yields two partners, with empty first names and genders. Empty,
// blank or punctuation-only cells give Nobody, as do a lone mail address, salutation or family
// word.
INSTANTIATE_TEST_SUITE_P(
    Kinds, NameKindOf,
    ::testing::Values(
        KindCase{"Person", u"Herr Dr. Hans Meier", NameKind::Person},
        KindCase{"SharedLastName", u"Hans und Maria Meier", NameKind::Couple,
                 {{u"", u"Hans", u"Meier", u"M"}, {u"", u"Maria", u"Meier", u"F"}}},
        KindCase{"SalutationsGiveTheGenders", u"Herr und Frau Meier", NameKind::Couple,
                 {{u"", u"", u"Meier", u"M"}, {u"", u"", u"Meier", u"F"}}},
        KindCase{"SalutationBeatsFirstName", u"Frau Hans und Herr Maria Meier", NameKind::Couple,
                 {{u"", u"Hans", u"Meier", u"F"}, {u"", u"Maria", u"Meier", u"M"}}},
        KindCase{"TwoLastNamesAndTitles", u"Dr. Hans Meier und Prof. Anna Vogt", NameKind::Couple,
                 {{u"Dr.", u"Hans", u"Meier", u"M"}, {u"Prof.", u"Anna", u"Vogt", u"F"}}},
        KindCase{"UnknownFirstNameHasNoGender", u"Jonas und Anna Meier", NameKind::Couple,
                 {{u"", u"Jonas", u"Meier", u""}, {u"", u"Anna", u"Meier", u"F"}}},
        KindCase{"EheleuteWithNames", u"Eheleute Hans und Anna Meier", NameKind::Couple,
                 {{u"", u"Hans", u"Meier", u"M"}, {u"", u"Anna", u"Meier", u"F"}}},
        KindCase{"EhepaarWithoutNames", u"Ehepaar Meier", NameKind::Couple,
                 {{u"", u"", u"Meier", u""}, {u"", u"", u"Meier", u""}}},
        KindCase{"Family", u"Familie Meier", NameKind::Family},
        KindCase{"FamilyWithCouple", u"Familie Hans und Anna Meier", NameKind::Family},
        KindCase{"VonUndZuIsNoCouple", u"Hans von und zu Lindau", NameKind::Person},
        KindCase{"Organisation", u"Meier & Partner", NameKind::Organisation},
        KindCase{"Empty", u"", NameKind::Nobody},
        KindCase{"OnlySpaces", u" \t ", NameKind::Nobody},
        KindCase{"OnlyMail", u"hans@example.com", NameKind::Nobody},
        KindCase{"OnlySalutation", u"Herr", NameKind::Nobody},
        KindCase{"OnlyFamilyWord", u"Familie", NameKind::Nobody},
        KindCase{"OnlyPunctuation", u" - ", NameKind::Nobody}),
    [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

// Cells far longer than any name are still taken apart, word by word.
TEST(FullNameSplit, HugeCellsAreAnalysedCompletely)
{
    // 20000 repetitions of "A " make a 40000-unit cell of lone letters.
    std::u16string initials;
    for (int i = 0; i < 20000; ++i) {
        initials += u"A ";
    }
    const NameRecord many = SplitFullName(initials, specimenDatabase());
    // Each lone letter becomes "A." and initials are joined by one space. That gives 20000 × 3
    // units minus the missing last space, which is 59999.
    EXPECT_EQ(many.First.size(), 20000u * 3 - 1);
    EXPECT_EQ(many.Last, u"");

    // "Hans" followed by 10000 copies of " und Hans" gives 10001 first names sharing the final
    // last name.
    std::u16string couples = u"Hans";
    for (int i = 0; i < 10000; ++i) {
        couples += u" und Hans";
    }
    couples += u" Meier";
    const NameRecord couple = SplitFullName(couples, specimenDatabase());
    EXPECT_EQ(couple.Kind, NameKind::Couple);
    EXPECT_EQ(couple.Last, u"Meier");
    // The joining "und" words are dropped and the 10001 four-letter names are joined by single
    // spaces. That gives 10001 × 5 − 1 = 50004 units.
    EXPECT_EQ(couple.First.size(), 10001u * 5 - 1);

    // A single word of 100000 units, capital first, must come back unchanged as the last name, so
    // no length limit truncates it.
    const std::u16string oneWord = u"X" + std::u16string(99999, u'x');
    EXPECT_EQ(SplitFullName(oneWord, specimenDatabase()).Last, oneWord);
}

// AnalyseFullName returns the gender, a line break, then first name, last name, title, salutation
// and suffix. The five parts are joined by a space, the separator character and a space.
TEST(AnalyseFullName, ResultLineJoinsTheFivePartsInOrder)
{
    // An empty cell gives only the line break. The parts line stays entirely empty rather than
    // holding four bare separators.
    EXPECT_EQ(AnalyseFullName(u"", specimenDatabase()), u"\n");
    // Once any part is found, every empty part still keeps its separators. The line therefore
    // starts with a space before the first separator, where the empty first name would be.
    EXPECT_EQ(AnalyseFullName(u"Meier", specimenDatabase()), u"\n \u205E Meier \u205E  \u205E  \u205E ");
    // The optional third argument supplies the words written for male and female. Here the gender
    // from the salutation comes out as "männlich" instead of the letter "M".
    EXPECT_EQ(AnalyseFullName(u"Herr Prof. Hans Meier Jr", specimenDatabase(), {u"männlich", u"weiblich"}),
              u"männlich\nHans \u205E Meier \u205E Prof. \u205E Herr \u205E Jr");
}

} // namespace
} // namespace tallivor
