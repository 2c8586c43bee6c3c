#pragma once
// The shared-string table of a workbook: the texts that string cells refer to by index.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tallivor {

// Shared strings, read once; rich-text runs are joined, phonetic guides left out.
class SharedStrings {
public:
    // Reads the table from the part's XML; false with a message when it is malformed.
    bool parse(const std::string& xml, std::string& error);

    // The text at an index; empty when the index is out of range.
    std::string_view text(std::size_t index) const;

    // Number of strings.
    std::size_t size() const { return m_offsets.empty() ? 0 : m_offsets.size() - 1; }

private:
    std::string m_texts;                  // all texts one after another
    std::vector<std::uint64_t> m_offsets; // start of each text, plus the end
};

} // namespace tallivor
