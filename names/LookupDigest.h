#pragma once
// The binary form of lookup keys, shared by the key function, the map and the table writer.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tallivor {

// The 16-byte MD5 digest behind a 32-character lookup key.
using LookupDigestBytes = std::array<std::uint8_t, 16>;

// Returns the digest of a word's normal form; *emptyNormalForm, when given, tells whether that form is empty.
LookupDigestBytes LookupDigest(std::u16string_view word, bool* emptyNormalForm = nullptr);

// Returns the 32 upper-case hexadecimal digits of a digest, first byte first.
std::string DigestToHex(const LookupDigestBytes& digest);

// Parses 32 upper-case hexadecimal digits; returns false for anything else (keys compare case-sensitively).
bool HexToDigest(std::string_view hex, LookupDigestBytes& digest);

} // namespace tallivor
