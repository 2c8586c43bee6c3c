#pragma once
// The parts of one person as the split collects them, before they go into the name record.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tallivor::split {

// A word with the position of its table row, for fields that list their words in table order.
struct Listed {
    std::uint16_t order;
    std::u16string text;
};

// Writes the words into `text` (its room kept), in table order, separated by `separator`.
void JoinListedInto(std::u16string& text, const std::vector<Listed>& items, std::u16string_view separator = u" ");

// Returns the words in table order, separated by `separator`.
std::u16string JoinListed(const std::vector<Listed>& items, std::u16string_view separator = u" ");

// Appends a word to a field of words separated by single spaces.
inline void AppendWord(std::u16string& field, std::u16string_view word)
{
    if (!field.empty()) {
        field += u' ';
    }
    field += word;
}

// The parts of one person (or of the one side of a couple).
struct PersonParts {
    std::vector<Listed> salutations;
    std::vector<Listed> titles;
    std::vector<Listed> suffixes;
    std::u16string first;
    std::u16string last;
    char16_t nameLetter = 0;        // from the first known first name
    bool nameFromOwnList = false;   // ... which the user's own list gave
    std::u16string_view knownFirst; // the first known first name that went into the first names
    char16_t nobilityLetter = 0;    // from the first title of nobility
    char16_t salutationLetter = 0;  // from the salutation words, when they agree
    bool salutationsDisagree = false;

    // Empties the parts for the next person; the room of the lists and texts is kept.
    void reset();

    // Returns the person's gender letter: the salutation words' when they agree, else the first name's, else
    // the title of nobility's; 0 when none tells.
    char16_t letter() const
    {
        if (salutationLetter != 0 && !salutationsDisagree) {
            return salutationLetter;
        }
        return nameLetter != 0 ? nameLetter : nobilityLetter;
    }
};

} // namespace tallivor::split
