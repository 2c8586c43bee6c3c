#pragma once
// The coverage report of a generated first-name table.

#include "names/FirstNameDatabase.h"
#include "tools/firstnames/NameListFile.h"

#include <cstddef>
#include <ostream>
#include <string_view>
#include <vector>

namespace tallivor::firstnames {

// Letter counts of the records of a table.
struct LetterCounts {
    std::size_t records = 0;
    std::size_t male = 0;
    std::size_t female = 0;
    std::size_t neither = 0;
};

// Counts the records (33 bytes each) by their letter.
LetterCounts CountLetters(std::string_view records);

// Writes the record count, the letter counts and one line per check-list name (expected and actual
// letter, looked up like the program does), with "FAIL" on every line that differs.
// Returns the number of failed names.
std::size_t WriteCoverageReport(std::ostream& out, const LetterCounts& counts, std::size_t blockSize,
                                const FirstNameDatabase& database, const std::vector<CheckedName>& checkList);

} // namespace tallivor::firstnames
