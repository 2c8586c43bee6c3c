#pragma once
// One row of the result list, and the conversions between a result line and the texts a run shows and writes.
// Qt-free; texts are UTF-8.

#include "names/NameAnalysis.h"

#include <array>
#include <string>
#include <string_view>

namespace tallivor {

// One sheet row read: what the result list shows and what writing takes from it.
struct ResultRow {
    long long row = 0;    // sheet row number
    std::string cellText; // the cell's displayed text exactly as read
    std::string gender;   // gender value
    std::string parts;    // parts text, trailing empty parts removed
    std::string salutation; // the whole letter salutation line
    std::string recipient;  // the name line of the address block
    NameKind kind = NameKind::Person;         // whom the name names
    GenderSource genderSource = GenderSource::None; // where the gender came from
    bool edited = false;    // the user changed the gender or a part in the list
    bool genderByHand = false; // ... the gender
};

// The UTF-8 form of the part separator (space, U+205E, space).
inline constexpr std::string_view PartSeparatorUtf8 = " \xE2\x81\x9E ";

// Builds a result row from an analysis result line (gender value, line feed, parts text): separators at the
// end of the line are removed, so «John ⁞ Smith ⁞  ⁞  ⁞ » keeps «John ⁞ Smith».
ResultRow MakeResultRow(long long row, std::string cellText, std::string_view resultLine,
                        std::string salutation = {}, std::string recipient = {});

// The five parts of a parts text in writing order: first, last, title, salutation word, suffix.
// A part beyond the end of the text is empty; text after a fifth separator is not a part.
std::array<std::string_view, 5> SplitParts(std::string_view parts);

// The text without blanks and tabs at either end: a part edited or read must not carry them into a cell.
std::string_view TrimBlanks(std::string_view text);

} // namespace tallivor
