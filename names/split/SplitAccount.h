#pragma once
// What the split of one cell did with its words, for checking that none is lost: the text it read the words
// from and the words it left out on purpose.

#include "names/NameAnalysis.h"

#include <string>
#include <string_view>
#include <vector>

namespace tallivor::split {

struct SplitAccount {
    std::u16string readText;               // the cleaned cell whose words were read
    std::vector<std::u16string> leftOut;   // words no field holds, left out on purpose
    bool couple = false;                   // two persons were read, whose fields share words

    void leave(std::u16string_view word) { leftOut.emplace_back(word); }
};

// Splits like SplitFullNameInto and, when `account` is given, tells what became of the words.
void SplitFullNameAccounted(std::u16string_view fullName, const FirstNameDatabase& database,
                            const GenderValues& values, NameRecord& record, SplitAccount* account);

} // namespace tallivor::split
