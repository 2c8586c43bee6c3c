#include "names/LastNameCulture.h"

#include <string>

namespace tallivor {

namespace {

constexpr auto npos = std::u16string_view::npos;

// Calls `take` for every non-empty word of `text` split at any of `separators`; stops when it returns false.
template <typename Take>
void forEachWord(std::u16string_view text, std::u16string_view separators, Take take)
{
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find_first_of(separators, start);
        const std::u16string_view word = text.substr(start, end == npos ? npos : end - start);
        if (!word.empty() && !take(word)) {
            return;
        }
        if (end == npos) {
            return;
        }
        start = end + 1;
    }
}

bool isCultureLetter(char letter)
{
    return letter >= 'a' && letter <= 'z';
}

std::optional<char> letterOfNormalForm(std::u16string_view word, char culture, const FirstNameDatabase& cultures)
{
    std::u16string key = NormalizeForLookup(word);
    if (key.empty()) {
        return std::nullopt;
    }
    // The space keeps these keys apart from every one-word key; the normal form keeps it.
    key += u' ';
    key += static_cast<char16_t>(culture - 'a' + 'A');
    const std::optional<char> letter = cultures.FindFirstName(key);
    if (letter && (*letter == 'M' || *letter == 'F')) {
        return letter;
    }
    return std::nullopt;
}

} // namespace

std::optional<char> LastNameCulture(std::u16string_view lastName, const FirstNameDatabase& cultures)
{
    std::optional<char> culture;
    bool mixed = false;
    forEachWord(lastName, u" -", [&](std::u16string_view word) {
        const std::optional<char> found = cultures.FindFirstName(word);
        if (!found || !isCultureLetter(*found)) {
            return true; // particles and unknown words tell no culture
        }
        if (culture && *culture != *found) {
            mixed = true;
            return false;
        }
        culture = found;
        return true;
    });
    return mixed ? std::nullopt : culture;
}

std::optional<char> FirstNameLetterInCulture(std::u16string_view firstName, char culture,
                                             const FirstNameDatabase& cultures)
{
    if (!isCultureLetter(culture)) {
        return std::nullopt;
    }
    return letterOfNormalForm(firstName, culture, cultures);
}

std::optional<char> GenderByLastNameCulture(std::u16string_view firstNames, std::u16string_view lastName,
                                            const FirstNameDatabase& database)
{
    const FirstNameDatabase* cultures = database.lastNameCultures();
    if (cultures == nullptr || lastName.empty()) {
        return std::nullopt;
    }
    std::optional<char> result;
    forEachWord(firstNames, u" ", [&](std::u16string_view word) {
        // Initials and abbreviations were never looked up, so they decided nothing.
        if (word.find(u'.') != npos || !database.FindFirstName(word)) {
            return true;
        }
        if (const std::optional<char> culture = LastNameCulture(lastName, *cultures)) {
            result = FirstNameLetterInCulture(word, *culture, *cultures);
        }
        return false;
    });
    return result;
}

} // namespace tallivor
