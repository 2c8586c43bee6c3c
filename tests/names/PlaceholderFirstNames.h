#pragma once
// A few hundred common first names with their gender letters: the source of the placeholder table and of
// the test and benchmark databases.

#include "names/FirstNameTableFormat.h"

#include <vector>

namespace tallivor::testing {

// Returns the names in a fixed order, each with 'M', 'F' or '?'.
std::vector<FirstNameEntry> PlaceholderFirstNames();

} // namespace tallivor::testing
