#pragma once
// The words of a name cell as address lists write them: white space of any kind counts as one space, nicknames
// in quotes or parentheses are left out, commas and semicolons separate segments.

#include <cstdint>
#include <string>
#include <string_view>

namespace tallivor {

// One word of a cleaned name.
struct NameToken {
    std::u16string_view word;  // points into the cleaned text
    std::uint32_t segment = 0; // commas and semicolons before the word
    bool qualifier = false;    // a parenthesised qualifier of a title, «(FH)»
};

// Returns whether a unit is white space of any kind: spaces, tabs, line breaks, no-break and narrow spaces.
bool IsNameWhiteSpace(char16_t unit);

// Returns the text with every run of white space as one space and no space at either end.
std::u16string CollapseWhiteSpace(std::u16string_view text);

// Cleans a name cell: white space collapsed, underscores dropped, text in quotes or parentheses left out (a
// title's qualifier such as «(FH)» stays). With `keepQuoted` the text in quotes stays and only the quotes go:
// for a cell that holds nothing else («"Vogt, Anna" <anna@example.com>»). Linear in the length of the cell.
std::u16string CleanNameText(std::u16string_view cell, bool keepQuoted = false);

// Returns whether CleanNameText would return the cell as it is: single spaces between words only, no underscore,
// no quote or parenthesis, no byte order mark. Most cells are such, and need no cleaned copy.
bool IsCleanNameText(std::u16string_view cell);

// Returns how many words ForEachNameToken will visit at most.
std::size_t CountNameTokens(std::u16string_view cleaned);

// Visits the words of a cleaned text in order, split at spaces, commas and semicolons. A template: it runs for
// every word of every cell, and a call through std::function per word cost more than the split.
template <typename Visit>
void ForEachNameToken(std::u16string_view cleaned, const Visit& visit)
{
    std::uint32_t segment = 0;
    std::size_t start = 0;
    const auto finishWord = [&](std::size_t end) {
        if (end > start) {
            const std::u16string_view word = cleaned.substr(start, end - start);
            visit(NameToken{word, segment, word.front() == u'(' && word.back() == u')'});
        }
    };
    for (std::size_t pos = 0; pos < cleaned.size(); ++pos) {
        const char16_t unit = cleaned[pos];
        if (unit == u' ' || unit == u',' || unit == u';') {
            finishWord(pos);
            start = pos + 1;
            if (unit != u' ') {
                ++segment;
            }
        }
    }
    finishWord(cleaned.size());
}

} // namespace tallivor
