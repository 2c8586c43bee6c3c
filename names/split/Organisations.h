#pragma once
// Organisations: a cell that names a firm, an office or a club is kept whole, as the cell writes it.

#include "names/split/CellWords.h"

#include <string>
#include <string_view>
#include <vector>

namespace tallivor::split {

// Returns whether a word is a compound that names an organisation by its last part: «Steuerbüro»,
// «Kreisverwaltung», «Schützenverein», «Bäckerei».
bool HasOrganisationEnding(std::u16string_view word);

// Returns whether the words name an organisation: one of them is a legal form or a word only organisations carry.
bool NamesOrganisation(const std::vector<Word>& words);

// Returns the text of an organisation as the cell writes it: white space collapsed, without the commas,
// semicolons and spaces a list leaves at its end.
std::u16string OrganisationText(std::u16string_view cell);

} // namespace tallivor::split
