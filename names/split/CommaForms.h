#pragma once
// Comma forms: «Müller, Hans», «Vogt, Anna, geb. Roth», «Hans Vogt, MBA», «Uwe Kern, Geschäftsführer».

#include "names/split/CellWords.h"
#include "names/split/SplitAccount.h"

#include <vector>

namespace tallivor {
class FirstNameDatabase;
}

namespace tallivor::split {

// Puts the segments between commas into the usual order: first names before the last name, suffixes and
// titles after it; a job title after the name is left out. Afterwards all words are of one segment, and the
// words of a turned comma form know their side.
void PutInWrittenOrder(std::vector<Word>& words, const FirstNameDatabase& database,
                       SplitAccount* account = nullptr);

} // namespace tallivor::split
