#include "names/split/CommaForms.h"

#include "names/FirstNameDatabase.h"
#include "names/split/Suffixes.h"

#include <algorithm>
#include <span>

namespace tallivor::split {

namespace {

bool onlyRoles(std::span<const Word> words, WordRoles roles)
{
    for (std::size_t i = 0; i < words.size();) {
        if (words[i].qualifier) {
            ++i;
            continue;
        }
        const auto found = roles == RoleBit(WordRole::Suffix) ? FindSuffix(words, i, words.size())
                                                               : FindWord(words, i, words.size(), roles);
        if (!found) {
            return false;
        }
        i += found->length;
    }
    return true;
}

// Counts the words that could be a first or a last name: particles and titles of nobility only start a last
// name («von Arnim, Vicco» names one word before the comma).
std::size_t countNameWords(std::span<const Word> words)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < words.size();) {
        const auto found = FindWord(words, i, words.size(),
                                    RoleBit(WordRole::Salutation) | RoleBit(WordRole::Title) |
                                        RoleBit(WordRole::TitleModifier) | RoleBit(WordRole::Particle) |
                                        RoleBit(WordRole::Nobility));
        if (found) {
            i += found->length;
        } else {
            ++count;
            ++i;
        }
    }
    return count;
}

// Whether the first word that is no salutation word or title is a known first name («Frau Anna Vogt»).
bool startsWithFirstName(std::span<const Word> words, const FirstNameDatabase& database)
{
    for (std::size_t i = 0; i < words.size();) {
        const auto found = FindWord(words, i, words.size(),
                                    RoleBit(WordRole::Salutation) | RoleBit(WordRole::Title) |
                                        RoleBit(WordRole::TitleModifier));
        if (!found) {
            return !HasRole(words[i], WordRole::Particle) && database.FindFirstName(words[i].text).has_value();
        }
        i += found->length;
    }
    return false;
}

bool holdsFirstName(std::span<const Word> words, const FirstNameDatabase& database)
{
    return std::any_of(words.begin(), words.end(), [&](const Word& word) {
        return IsBareInitial(word.text) || (word.text.find(u'.') == std::u16string_view::npos &&
                                            database.FindFirstName(word.text).has_value()) ||
               (word.text.size() <= 4 && word.text.ends_with(u'.'));
    });
}

} // namespace

void PutInWrittenOrder(std::vector<Word>& words, const FirstNameDatabase& database, SplitAccount* account)
{
    if (words.empty() || words.front().segment == words.back().segment) {
        return;
    }
    // Lists per thread, emptied for every cell: comma forms are common, and their room is made once.
    thread_local std::vector<std::span<const Word>> segments;
    thread_local std::vector<std::size_t> names; // the segments that name the person, by position
    thread_local std::vector<Word> trailing;
    thread_local std::vector<Word> ordered;
    segments.clear();
    names.clear();
    trailing.clear();
    ordered.clear();
    for (std::size_t i = 0; i < words.size();) {
        std::size_t end = i + 1;
        while (end < words.size() && words[end].segment == words[i].segment) {
            ++end;
        }
        segments.emplace_back(words.data() + i, end - i);
        i = end;
    }
    if (segments.size() < 2) {
        return;
    }
    names.push_back(0);
    // «Uwe Kern, Geschäftsführer»: a first segment that is a whole name makes what follows a job title.
    const bool fullNameFirst = countNameWords(segments[0]) >= 2;
    const bool firstNameFirst = fullNameFirst && startsWithFirstName(segments[0], database);
    for (std::size_t s = 1; s < segments.size(); ++s) {
        const std::span<const Word> segment = segments[s];
        if (onlyRoles(segment, RoleBit(WordRole::Suffix)) ||
            onlyRoles(segment, RoleBit(WordRole::Title) | RoleBit(WordRole::TitleModifier))) {
            trailing.insert(trailing.end(), segment.begin(), segment.end());
        } else if (firstNameFirst || (fullNameFirst && !holdsFirstName(segment, database))) {
            // A job title: no part of the name.
            for (const Word& word : segment) {
                if (account != nullptr) {
                    account->leave(word.text);
                }
            }
            continue;
        } else {
            names.push_back(s);
        }
    }
    if (names.size() == 1) {
        ordered.assign(segments[0].begin(), segments[0].end());
    } else {
        for (std::size_t s = 1; s < names.size(); ++s) {
            for (Word word : segments[names[s]]) {
                word.side = Side::FirstNames;
                ordered.push_back(word);
            }
        }
        for (Word word : segments[0]) {
            word.side = Side::LastName;
            ordered.push_back(word);
        }
    }
    ordered.insert(ordered.end(), trailing.begin(), trailing.end());
    // One segment from here on: the order now says what the commas said.
    for (Word& word : ordered) {
        word.segment = 0;
    }
    words.assign(ordered.begin(), ordered.end());
}

} // namespace tallivor::split
