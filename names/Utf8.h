#pragma once
// Checked conversion between UTF-8 and UTF-16.

#include <string>
#include <string_view>

namespace tallivor {

// Returns the UTF-16 form of UTF-8 text. Malformed sequences (overlong forms, surrogates, values above
// U+10FFFF, truncated sequences) become U+FFFD; *ok, when given, tells whether the input was valid.
std::u16string Utf8ToUtf16(std::string_view utf8, bool* ok = nullptr);

// Utf8ToUtf16 into a buffer the caller reuses: replaces the content of `out`; returns whether the input was valid.
bool Utf8ToUtf16Into(std::string_view utf8, std::u16string& out);

// Returns the UTF-8 form of UTF-16 text; an unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view utf16);

// Writes the UTF-8 form of UTF-16 text at `out`, which has room for 3 bytes per unit; returns the end.
char* EncodeUtf8(std::u16string_view utf16, char* out);

// Appends the UTF-8 form of UTF-16 text to `out` (as Utf16ToUtf8, without a string of its own).
void AppendUtf8(std::u16string_view utf16, std::string& out);

} // namespace tallivor
