#pragma once
// UTF-8 as the engines read and write it: one code point at a time, strictly (no overlong forms, no surrogates).

#include <cstddef>
#include <string>
#include <string_view>

namespace tallivor {

// Reads the UTF-8 sequence at position into c and moves position past it; false (position unchanged) when the
// bytes there are not well-formed UTF-8.
bool decodeUtf8(std::string_view text, std::size_t& position, char32_t& c);

// True when all of text is well-formed UTF-8.
bool isValidUtf8(std::string_view text);

// Appends a code point as UTF-8.
void appendUtf8(std::string& out, char32_t codePoint);

} // namespace tallivor
