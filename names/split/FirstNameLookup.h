#pragma once
// First-name lookups of one cell. A cell of many words asks for the same word again and again; each word is
// looked up once.

#include "names/FirstNameDatabase.h"

#include <optional>
#include <string_view>
#include <unordered_map>

namespace tallivor::split {

// The first-name database as one cell asks it.
class FirstNameLookup {
public:
    // With `remember` every answer is kept for the rest of the cell.
    FirstNameLookup(const FirstNameDatabase& database, bool remember) : m_database(database), m_remember(remember) {}

    // Returns the gender letter of a known first name.
    std::optional<char> find(std::u16string_view word)
    {
        const std::optional<FoundFirstName> found = findWithSource(word);
        return found ? std::optional<char>(found->letter) : std::nullopt;
    }

    // Returns the gender letter of a known first name and which list gave it.
    std::optional<FoundFirstName> findWithSource(std::u16string_view word)
    {
        if (!m_remember) {
            return m_database.FindFirstNameWithSource(word);
        }
        if (!m_known) {
            m_known.emplace();
        }
        const auto [entry, added] = m_known->try_emplace(word);
        if (added) {
            entry->second = m_database.FindFirstNameWithSource(word);
        }
        return entry->second;
    }

private:
    const FirstNameDatabase& m_database;
    const bool m_remember;
    // Made on first use: most cells have too few words to need it.
    std::optional<std::unordered_map<std::u16string_view, std::optional<FoundFirstName>>> m_known;
};

} // namespace tallivor::split
