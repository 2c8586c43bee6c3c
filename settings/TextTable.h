#pragma once
// The text table: every interface text and program constant, looked up by key.
// The values are carried enciphered in the program and deciphered once at start-up. Qt-free; texts are UTF-8.

#include <string>
#include <string_view>

namespace tallivor {

// Fills the table from the embedded sources and deciphers every entry. Call once, first thing at start-up.
void BuildTextTable();

// Returns the plain text of a key; a missing key (letter case counts) gives the empty text.
const std::string& Text(std::string_view key);

} // namespace tallivor
