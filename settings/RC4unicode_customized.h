#pragma once
// The two ciphers of the program: the text cipher of the text table (XOR with the 40-character key and a
// zero byte, then Base64) and the query cipher of the version query (RC4, then Base64).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tallivor {

// Standard Base64 with "=" padding, no line breaks.
std::string Base64Encode(std::string_view bytes);

// Decodes Base64 (also "-" and "_" for 62 and 63; tabs and line breaks skipped) into at most maxBytes bytes.
// Decoding ends at the first "=" or at any other character outside the alphabet; never fails.
std::string Base64Decode(std::string_view text, std::size_t maxBytes = 1024);

// XORs bytes with the key material cycled from its first byte (the text cipher's core; it is its own inverse).
std::string XorWithKeyMaterial(std::string_view bytes, std::string_view keyMaterial);

// Deciphers a stored value of the text table with the table key.
std::string DecipherText(std::string_view storedValue, std::string_view tableKey);

// Enciphers a plain text into its stored form (the maintainer tool's direction).
std::string EncipherText(std::string_view plainText, std::string_view tableKey);

// Plain RC4: the key schedule over keyBytes (not empty), then the key stream XORed over bytes.
std::string Rc4(std::string_view bytes, std::string_view keyBytes);

// The query cipher: RC4 of the ASCII text with the low bytes of the UTF-16 key, Base64 of the result.
std::string QueryCipher(std::string_view asciiText, std::u16string_view key);

} // namespace tallivor
