#pragma once
// Checked conversion between UTF-8 and UTF-16.

#include <string>
#include <string_view>

namespace tallivor {

// Returns the UTF-16 form of UTF-8 text. Malformed sequences (overlong forms, surrogates, values above
// U+10FFFF, truncated sequences) become U+FFFD; *ok, when given, tells whether the input was valid.
std::u16string Utf8ToUtf16(std::string_view utf8, bool* ok = nullptr);

// Returns the UTF-8 form of UTF-16 text; an unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view utf16);

} // namespace tallivor
