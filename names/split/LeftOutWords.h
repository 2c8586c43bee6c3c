#pragma once
// Words of a cell that are no part of the name: «c/o» with the address after it, «z. Hd.», a birth name with
// its marker.

#include "names/split/CellWords.h"
#include "names/split/SplitAccount.h"

#include <vector>

namespace tallivor::split {

// Removes the words that are no part of the name; a «c/o» after a name ends the name.
void DropLeftOutWords(std::vector<Word>& words, SplitAccount* account = nullptr);

} // namespace tallivor::split
