#pragma once
// Deterministic, realistic lists of names for the benchmarks.

#include <string>
#include <vector>

namespace tallivor::bench {

// Returns `count` full names as a spreadsheet column holds them: salutations, titles, particles, suffixes,
// the comma form, hyphenated and accented names, with repetitions. The same count gives the same list.
std::vector<std::u16string> FullNameMix(std::size_t count);

// Returns `count` cells of first names only (one or two first names, sometimes with an initial).
std::vector<std::u16string> FirstNamesMix(std::size_t count);

// Returns `count` distinct synthetic first names (for a table of the original's size).
std::vector<std::u16string> SyntheticFirstNames(std::size_t count);

} // namespace tallivor::bench
