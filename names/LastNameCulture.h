#pragma once
// The gender a first name has in the culture of the last name it goes with: «Andrea Rossi» is a man,
// «Andrea Müller» a woman. The culture table is stored like the first-name table and holds two kinds of
// record: the key of a family name with its culture letter (a lower-case letter), and the key of a first
// name's normal form followed by a space and the upper-case culture letter ("ANDREA I") with the gender
// letter that culture gives the name, wherever that differs from the first-name table's letter.

#include "names/FirstNameDatabase.h"

#include <optional>
#include <string_view>

namespace tallivor {

// Returns the culture letter of a last name: the one its words (split at spaces and hyphens) share
// among those the table knows; nullopt when none is known or two known words disagree.
std::optional<char> LastNameCulture(std::u16string_view lastName, const FirstNameDatabase& cultures);

// Returns the gender letter ('M' or 'F') that a culture gives a first name, when it differs from the
// first-name table. A double name is taken whole: «Andrea-Maria» is not the Italian «Andrea».
std::optional<char> FirstNameLetterInCulture(std::u16string_view firstName, char culture,
                                             const FirstNameDatabase& cultures);

// Returns the letter that the culture of `lastName` gives the first word of `firstNames` that the
// first-name table knows, or nullopt where the table's letter stands (no culture table attached, no
// known first name, a last name of no clear culture, or a name the culture uses as the table does).
std::optional<char> GenderByLastNameCulture(std::u16string_view firstNames, std::u16string_view lastName,
                                            const FirstNameDatabase& database);

// Returns the letter that the culture of `lastName` gives `firstName`, a first name the first-name table
// knows (found by the caller), or nullopt where the table's letter stands.
std::optional<char> GenderOfFirstNameByLastNameCulture(std::u16string_view firstName, std::u16string_view lastName,
                                                       const FirstNameDatabase& database);

} // namespace tallivor
