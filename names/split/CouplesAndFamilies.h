#pragma once
// Couples and families: «Familie Meier», «Eheleute Hans und Maria Meier», «Herr und Frau Dr. Meier»,
// «Hans Meier und Anna Vogt».

#include "names/NameAnalysis.h"
#include "names/split/CellWords.h"
#include "names/split/FirstNameLookup.h"
#include "names/split/PersonParts.h"
#include "names/split/SplitAccount.h"

#include <optional>
#include <span>
#include <vector>

namespace tallivor::split {

// Removes a leading word for a family or a married couple («Familie», «Eheleute»), or a family word at the end
// («Meier Familie»), and returns the kind it names; Person when there is none.
NameKind TakeKindWord(std::vector<Word>& words, SplitAccount* account = nullptr);

// Returns the position of the conjunction that joins the two persons of a couple, if the words name two.
std::optional<std::size_t> CoupleConjunction(std::span<const Word> words);

// Reads the persons before and after the conjunction into `one` and `two`, and fills the record's fields and
// partners from both.
void ReadCouple(std::span<const Word> words, std::size_t conjunction, FirstNameLookup& lookup, PersonParts& one,
                PersonParts& two, NameRecord& record, SplitAccount* account = nullptr);

// Gives a couple named by its last name only («Ehepaar Brandt») its two partners of that last name.
void AddUnnamedPartners(NameRecord& record);

} // namespace tallivor::split
