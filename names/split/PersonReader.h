#pragma once
// One person's words in the order address lists write them: salutation words, titles, names, suffixes.

#include "names/split/CellWords.h"
#include "names/split/FirstNameLookup.h"
#include "names/split/PersonParts.h"
#include "names/split/SplitAccount.h"

#include <span>

namespace tallivor::split {

// Reads the words from `begin` to before `end` as one person into `parts` (emptied first): salutation words
// before the first name word, titles anywhere, suffixes after a name word, conjunctions left out, and the
// remaining name words shared out into first names and last name.
void ReadPerson(std::span<const Word> words, std::size_t begin, std::size_t end, FirstNameLookup& lookup,
                bool knownNamesStayFirst, PersonParts& parts, SplitAccount* account = nullptr);

} // namespace tallivor::split
