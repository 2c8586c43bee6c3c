#pragma once
// Words and kinds: the words of a name cell as the split reads them, each with its comma segment and what the
// word table says about it, and the search for table words of one or several tokens.

#include "names/NamePatterns.h"
#include "names/NameWords.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tallivor::split {

// Where a word stands after a comma form has been put into the usual order.
enum class Side : std::uint8_t { Free, FirstNames, LastName };

// One word of a cell.
struct Word {
    std::u16string_view text;
    std::uint32_t segment = 0;
    bool qualifier = false;
    bool organisationEnding = false; // a compound that names an organisation («Steuerbüro»)
    Side side = Side::Free;
    WordRoles roles = 0;       // roles of the table rows of this word alone
    WordRoles phraseRoles = 0; // roles of the table words of several tokens that start with this one
    NameWordRows rows;         // the table rows of this word alone

    // A word as written; a qualifier («(FH)») is no table word.
    Word(std::u16string_view written, std::uint32_t segmentNumber, bool isQualifier = false);
};

// A word of the table found at some position, and how many words it spans.
struct Found {
    const NameWord* row = nullptr;
    std::size_t length = 0;
    std::u16string written; // the spanned words joined by single spaces
};

// Fills `words` (emptied first, its room kept) with the words of a cleaned cell. E-mail addresses and tokens
// without a letter are left out, except «&» and «+»; «Dr.Ines» is read as two words.
void WordsOfCell(std::u16string_view cleaned, std::vector<Word>& words);

// Takes the marks that end a list entry («Kühn.», «Wolf!», «Lange:») off the last word; a period stays where it
// belongs to the word: an initial, a word of the table («jun.», «M.Sc.»).
void DropTrailingMarks(std::vector<Word>& words);

// Returns the longest table word of one of the roles that starts at `at` and ends before `end`. Words marked
// LeadOnly count only where `lead` holds.
std::optional<Found> FindTableWord(std::span<const Word> words, std::size_t at, std::size_t end, WordRoles roles,
                                   bool lead);

// FindTableWord, told without a call for most words: they are no table word of the roles asked for.
inline std::optional<Found> FindWord(std::span<const Word> words, std::size_t at, std::size_t end, WordRoles roles,
                                     bool lead = true)
{
    const Word& head = words[at];
    if (((head.roles | head.phraseRoles) & roles) == 0) {
        return std::nullopt;
    }
    return FindTableWord(words, at, end, roles, lead);
}

// Returns the table word of one role that starts at `at`.
inline std::optional<Found> FindRole(std::span<const Word> words, std::size_t at, std::size_t end, WordRole role)
{
    return FindWord(words, at, end, RoleBit(role));
}

// Returns whether the word alone is a table word of the role.
inline bool HasRole(const Word& word, WordRole role)
{
    return (word.roles & RoleBit(role)) != 0;
}

// Returns whether the word is a single letter written without its period («J»).
inline bool IsBareInitial(std::u16string_view word)
{
    if (word.size() == 1) {
        return IsNameLetter(word[0]);
    }
    return word.size() == 2 && word[0] >= 0xD800 && word[0] <= 0xDBFF && word[1] >= 0xDC00 && word[1] <= 0xDFFF;
}

} // namespace tallivor::split
