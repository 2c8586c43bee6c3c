#pragma once
// Text conventions of the name analysis: UTF-16 units, per-unit case mapping, trimming of U+0020 only,
// splitting at every single space.

#include <string>
#include <string_view>
#include <vector>

namespace tallivor {

// Returns the lower-case form of one UTF-16 unit (single-unit mapping; surrogates stay as they are).
char16_t LowerUnit(char16_t unit);

// Returns the upper-case form of one UTF-16 unit (single-unit mapping; surrogates stay as they are).
char16_t UpperUnit(char16_t unit);

// Returns the text with every unit lower-cased.
std::u16string ToLowerUnits(std::u16string_view text);

// Returns the text with every unit upper-cased.
std::u16string ToUpperUnits(std::u16string_view text);

// Returns the position of the first case-insensitive occurrence of needle at or after from, or npos.
// An empty needle or an empty text finds nothing.
std::size_t FindIgnoreCase(std::u16string_view text, std::u16string_view needle, std::size_t from = 0);

// Returns whether two texts are equal after lower-casing every unit.
bool EqualsIgnoreCase(std::u16string_view a, std::u16string_view b);

// Returns the text without leading and trailing U+0020.
std::u16string_view TrimSpaces(std::u16string_view text);

// Returns the text without trailing U+0020.
std::u16string_view TrimRightSpaces(std::u16string_view text);

// Splits at every single U+0020: n spaces give n + 1 words, two adjacent spaces an empty word.
std::vector<std::u16string_view> SplitAtSpaces(std::u16string_view text);

} // namespace tallivor
