#pragma once
// The text table: every interface text and program constant, looked up by key.
// The values are carried enciphered in the program and deciphered once at start-up. Qt-free; texts are UTF-8.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tallivor {

// The key of the text cipher: 40 ASCII letters and digits, followed by a zero byte in the key material.
inline constexpr std::string_view kTextTableKey = "eWGg5q1etg1mKR1af5QhKveOmjhmNVmOLLjN0GI3";

// Longest plain text of one entry in bytes; a longer stored value is cut there.
inline constexpr std::size_t kMaxTextBytes = 1024;

// Fills the table from the embedded sources and deciphers every entry. Call once, first thing at start-up.
void BuildTextTable();

// Returns the plain text of a key; a missing key (letter case counts) gives the empty text.
const std::string& Text(std::string_view key);

// One line of a text source file: an entry "Key = StoredValue", or any other line kept as it stands.
struct TextSourceLine {
    std::string line;        // the line as read, without its line end
    bool isEntry = false;    // true when the line is a "Key = StoredValue" entry
    std::string key;         // the entry's key, blanks around it removed
    std::string storedValue; // the entry's enciphered Base64 value, blanks around it removed
};

// Splits a text source into its lines (LF, CR LF or CR); blank lines and ";" comments are not entries.
std::vector<TextSourceLine> ParseTextSource(std::string_view source);

// Formats one entry line as the sources hold it.
std::string FormatTextEntry(std::string_view key, std::string_view storedValue);

// Returns the source with the key's entry enciphered from plainText: the first entry of that key is replaced
// in place, or a new entry is appended; every other line stays as it was. Lines end with LF afterwards.
std::string SetTextEntry(std::string_view source, std::string_view key, std::string_view plainText);

// The embedded program constants source (Tallivor.aa) and interface texts source (Tallivor.nl).
std::string_view EmbeddedConstantsSource();
std::string_view EmbeddedInterfaceSource();

// The keys the program constants source must hold, in their usual order.
std::span<const std::string_view> ExpectedConstantKeys();

// The keys the interface texts source must hold, in their usual order.
std::span<const std::string_view> ExpectedInterfaceKeys();

// Checks a pair of sources: every expected key present once in its file with a non-empty text of valid UTF-8
// and at most kMaxTextBytes, no unknown keys, no malformed lines. Returns one message per problem.
std::vector<std::string> CheckTextSources(std::string_view constantsSource, std::string_view interfaceSource);

} // namespace tallivor
