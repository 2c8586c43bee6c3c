#pragma once
// The words of a name cell as address lists write them: white space of any kind counts as one space, nicknames
// in quotes or parentheses are left out, commas and semicolons separate segments.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tallivor {

// One word of a cleaned name.
// Positions are 32-bit: a spreadsheet cell holds far fewer units, and a huge cell costs half the memory.
struct NameToken {
    std::uint32_t start = 0;   // position in NameTokens::text
    std::uint32_t length = 0;  // units
    std::uint32_t segment = 0; // commas and semicolons before the word
    bool qualifier = false;    // a parenthesised qualifier of a title, «(FH)»
};

// A name cell taken apart into words.
struct NameTokens {
    std::u16string text; // the cleaned text the tokens point into
    std::vector<NameToken> tokens;

    // Returns the written form of token i.
    std::u16string_view word(std::size_t i) const { return std::u16string_view(text).substr(tokens[i].start, tokens[i].length); }
};

// Returns whether a unit is white space of any kind: spaces, tabs, line breaks, no-break and narrow spaces.
bool IsNameWhiteSpace(char16_t unit);

// Returns the text with every run of white space as one space and no space at either end.
std::u16string CollapseWhiteSpace(std::u16string_view text);

// Takes a name cell apart: white space collapsed, underscores dropped, text in quotes or parentheses left out
// (a title's qualifier such as «(FH)» stays as a word of its own), words split at spaces, commas and semicolons.
// Runs in time linear in the length of the cell; a cell of 2^32 units or more is cut there.
// With `keepQuoted` the text in quotes stays and only the quotes go: for a cell that holds nothing else
// («"Vogt, Anna" <anna@example.com>»).
NameTokens TokeniseName(std::u16string_view cell, bool keepQuoted = false);

} // namespace tallivor
