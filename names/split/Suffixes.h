#pragma once
// Generational suffixes after a name word: «Jr.», «jun.», «d. Ä.», «III».

#include "names/split/CellWords.h"
#include "names/split/PersonParts.h"

#include <span>

namespace tallivor::split {

// Returns the suffix that starts at `at`. «sen» and «jun» need their period inside a name («Jun» is a first name
// of its own); written in small letters as the last word of a person they are suffixes all the same.
inline std::optional<Found> FindSuffix(std::span<const Word> words, std::size_t at, std::size_t end)
{
    if (auto suffix = FindRole(words, at, end, WordRole::Suffix)) {
        return suffix;
    }
    const Word& word = words[at];
    if (at + 1 != end || !HasRole(word, WordRole::Suffix) || word.text[0] < u'a' || word.text[0] > u'z') {
        return std::nullopt;
    }
    for (const NameWord& row : NameWordsOf(word.rows)) {
        if (row.role == WordRole::Suffix) {
            return Found{&row, 1, std::u16string(word.text)};
        }
    }
    return std::nullopt;
}

// Takes the suffix at `at` into the parts and returns how many words it spans; 0 when none starts there.
inline std::size_t TakeSuffix(std::span<const Word> words, std::size_t at, std::size_t end, PersonParts& parts)
{
    const auto suffix = FindSuffix(words, at, end);
    if (!suffix) {
        return 0;
    }
    parts.suffixes.push_back({suffix->row->order, InFormCase(*suffix->row, suffix->written)});
    return suffix->length;
}

} // namespace tallivor::split
