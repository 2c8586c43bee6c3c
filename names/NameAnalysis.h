#pragma once
// Public interface of the name analysis: splitting a full name, the first-names-only analysis,
// the gender value and the address phrase. Qt-free; all text is UTF-16.

#include <string>
#include <string_view>
#include <vector>

namespace tallivor {

class FirstNameDatabase;

// The three units that join the parts of a full name in a result line: space, U+205E, space.
inline constexpr std::u16string_view PartSeparator = u" \u205E ";

// The texts written for the gender letters "M" and "F" (the text table's TXT00098 and TXT00099).
struct GenderValues {
    std::u16string male = u"M";
    std::u16string female = u"F";
};

// What kind of addressee a cell names: one person, a couple, a family, an organisation, or nobody.
enum class NameKind { Person, Couple, Family, Organisation, Nobody };

// One person of a couple, as written in the cell.
struct NamePartner {
    std::u16string Title;  // academic and professional titles as written
    std::u16string First;  // first names
    std::u16string Last;   // this partner's own last name; the shared one when the cell names only one
    std::u16string Gender; // gender letter "M", "F", "?" or empty
};

// Where the gender of a name came from.
enum class GenderSource {
    None,           // nothing told it
    SalutationWord, // a salutation word («Herr», «Mrs») or a title of nobility («Gräfin»)
    OwnList,        // a first name of the user's own list
    Table,          // a first name of the embedded first-name table
    LastNameCulture // a first name whose gender differs by country, read in the last name's culture
};

// The parts of one analysed full name.
struct NameRecord {
    std::u16string Praefix;
    std::u16string Title;
    std::u16string First;
    std::u16string Last;
    std::u16string Suffix;
    std::u16string Gender; // a gender letter during analysis, the gender value at the end
    NameKind Kind = NameKind::Person;
    GenderSource Source = GenderSource::None; // where Gender came from
    std::vector<NamePartner> Partners; // the two persons of a couple in written order; empty otherwise
};

// The three address phrases the user edits in the main window.
struct AddressPhrases {
    std::u16string male = u"Sehr geehrter Herr";
    std::u16string female = u"Sehr geehrte Frau";
    std::u16string unknown = u"Hallo";
};

// Returns the gender value of a gender letter: "M" and "F" become the configured texts, anything else stays.
std::u16string GenderValue(std::u16string_view letter, const GenderValues& values);

// Splits a full name into a name record (Gender holds the gender value); builds the vocabulary on first use.
NameRecord SplitFullName(std::u16string_view fullName, const FirstNameDatabase& database,
                         const GenderValues& values = {});

// Splits a full name into `record` like SplitFullName; the record's texts keep their room, so that a caller
// that splits name after name into one record allocates nothing for most names.
void SplitFullNameInto(std::u16string_view fullName, const FirstNameDatabase& database, const GenderValues& values,
                       NameRecord& record);

// Returns the result line of a full name: gender value, line feed, the five parts joined by PartSeparator.
std::u16string AnalyseFullName(std::u16string_view fullName, const FirstNameDatabase& database,
                               const GenderValues& values = {});

// Returns the result line of a cell of first names only: gender value, line feed, the input unchanged. When
// source is given it receives where the gender came from.
std::u16string AnalyseFirstNames(std::u16string_view firstNames, const FirstNameDatabase& database,
                                 const GenderValues& values = {}, GenderSource* source = nullptr);

// Returns the address phrase for a gender value: exactly "M" gives male, exactly "F" female, else unknown.
const std::u16string& AddressForGender(std::u16string_view genderValue, const AddressPhrases& phrases);

} // namespace tallivor
