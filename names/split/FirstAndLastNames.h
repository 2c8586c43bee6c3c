#pragma once
// The choice of first and last names: which name words of one person are first names and which the last name,
// and the gender the first names give.

#include "names/NameAnalysis.h"
#include "names/split/CellWords.h"
#include "names/split/FirstNameLookup.h"
#include "names/split/PersonParts.h"

#include <span>

namespace tallivor::split {

// Puts the name words of one person (their positions in `words`, in order; the person's words run from `begin`
// to before `end`) into its first names and last name. A known first name that ends the name becomes the last
// name when nothing else took that place, unless `knownNamesStayFirst` (the first person of a couple).
void ChooseFirstAndLastNames(std::span<const Word> words, std::span<const std::size_t> names, std::size_t begin,
                             std::size_t end, FirstNameLookup& lookup, bool knownNamesStayFirst, PersonParts& parts);

// Returns the gender letter of one person: that of PersonParts::letter(), except that a first name whose gender
// differs by country takes the usage of the last name's culture, unless the user's own list gave it; 0 when
// nothing tells. `source` receives where the letter came from.
char16_t PersonLetter(const PersonParts& person, const FirstNameDatabase& database, GenderSource& source);

} // namespace tallivor::split
