#include "names/LastNameCulture.h"

#include "names/RecentWordResults.h"

#include <memory>
#include <string>

namespace tallivor {

namespace {

constexpr auto npos = std::u16string_view::npos;

// Calls `take` for every non-empty word of `text` split at spaces, and at hyphens too with `atHyphens`; stops
// when it returns false.
template <typename Take>
void forEachWord(std::u16string_view text, bool atHyphens, Take take)
{
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != u' ' && !(atHyphens && text[i] == u'-')) {
            continue;
        }
        if (i > start && !take(text.substr(start, i - start))) {
            return;
        }
        start = i + 1;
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
    forEachWord(lastName, true, [&](std::u16string_view word) {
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
    // The same first names meet the same cultures on row after row: the answers are remembered, per culture.
    thread_local std::unique_ptr<RecentWordResults<std::optional<char>, 4096>> recent;
    if (!recent) {
        recent = std::make_unique<RecentWordResults<std::optional<char>, 4096>>();
    }
    const std::uint64_t version = cultures.contentVersion() * 32 + static_cast<std::uint64_t>(culture - 'a' + 1);
    if (const std::optional<char>* known = recent->find(version, firstName)) {
        return *known;
    }
    const std::optional<char> letter = letterOfNormalForm(firstName, culture, cultures);
    recent->remember(version, firstName, letter);
    return letter;
}

std::optional<char> GenderByLastNameCulture(std::u16string_view firstNames, std::u16string_view lastName,
                                            const FirstNameDatabase& database)
{
    const FirstNameDatabase* cultures = database.lastNameCultures();
    if (cultures == nullptr || lastName.empty()) {
        return std::nullopt;
    }
    std::optional<char> result;
    forEachWord(firstNames, false, [&](std::u16string_view word) {
        // Initials and abbreviations were never looked up, so they decided nothing.
        if (word.find(u'.') != npos || !database.FindFirstName(word)) {
            return true;
        }
        result = GenderOfFirstNameByLastNameCulture(word, lastName, database);
        return false;
    });
    return result;
}

std::optional<char> GenderOfFirstNameByLastNameCulture(std::u16string_view firstName, std::u16string_view lastName,
                                                       const FirstNameDatabase& database)
{
    const FirstNameDatabase* cultures = database.lastNameCultures();
    if (cultures == nullptr || lastName.empty()) {
        return std::nullopt;
    }
    if (const std::optional<char> culture = LastNameCulture(lastName, *cultures)) {
        return FirstNameLetterInCulture(firstName, *culture, *cultures);
    }
    return std::nullopt;
}

} // namespace tallivor
