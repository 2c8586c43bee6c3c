#pragma once
// A first-name map that knows a handful of names and nothing else.

#include "names/FirstNameDatabase.h"

#include <utility>

namespace tallivor::testing {

// Returns a map holding exactly the given names with their letters.
inline FirstNameDatabase DatabaseOf(std::initializer_list<std::pair<std::u16string_view, char>> names)
{
    FirstNameDatabase database;
    for (const auto& [name, letter] : names) {
        database.insert(LookupKey(name), letter);
    }
    return database;
}

} // namespace tallivor::testing
