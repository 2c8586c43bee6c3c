#pragma once
// The shared-string table of a workbook: the texts that string cells refer to by index. The part is read in
// pieces as it is inflated; only the texts are kept, never the part's XML as a whole.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tallivor {

// Shared strings, read once; rich-text runs are joined, phonetic guides left out.
class SharedStrings {
public:
    // Reads the table from the part's whole XML; false with a message when it is malformed.
    bool parse(std::string_view xml, std::string& error);

    // Starts reading a table given in pieces.
    void begin();
    // Reads the next piece of the part's XML; false with a message when what is complete so far is malformed
    // or an item is larger than any cell can hold.
    bool add(std::string_view piece, std::string& error);
    // Ends reading; false with a message when the XML ended early.
    bool finish(std::string& error);

    // The text at an index; empty when the index is out of range.
    std::string_view text(std::size_t index) const;

    // Number of strings.
    std::size_t size() const { return m_offsets.empty() ? 0 : m_offsets.size() - 1; }

private:
    enum class State { BeforeRoot, InRoot, AfterRoot };
    bool consume(bool final, std::string& error);

    std::string m_texts;                  // all texts one after another
    std::vector<std::uint32_t> m_offsets; // start of each text, plus the end
    std::string m_pending;                // XML received but not yet consumed: at most an unfinished item
    std::size_t m_consumed = 0;           // bytes of the part consumed before m_pending
    std::size_t m_retryAt = 0;            // an unfinished item is tried again once m_pending reaches this size
    State m_state = State::BeforeRoot;
};

} // namespace tallivor
