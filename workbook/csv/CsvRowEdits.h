#pragma once
// The changed fields of a list, kept as one packed block of text per record inside large shared buffers: a
// million written records cost their text and a few bytes each, not a string and a vector per field.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tallivor {

// Changed fields by record (0-based) and column (1-based), each record's in column order.
class CsvRowEdits {
public:
    // One past the highest record that was ever changed.
    std::size_t rowCount() const { return m_rows.size(); }

    // True when the record has a changed field.
    bool changed(std::size_t row) const { return row < m_rows.size() && m_rows[row].size != 0; }

    // The size of all packed changes: their texts and a few bytes per field.
    std::size_t packedBytes() const { return m_liveBytes; }

    // The record's packed changes, to walk with next(); empty when it has none.
    std::string_view block(std::size_t row) const;

    // Takes the first change off a packed block: false when the block is used up.
    static bool next(std::string_view& block, int& column, std::string_view& text);

    // The changed text of a field; false when the field was not changed.
    bool find(std::size_t row, int column, std::string_view& text) const;

    // Sets a field's text, replacing an earlier change of it.
    void set(std::size_t row, int column, std::string_view text);

private:
    struct Place {
        std::uint32_t buffer = 0, offset = 0, size = 0;
    };

    void store(Place& place);
    void compact();

    std::vector<std::string> m_buffers;
    std::vector<Place> m_rows;
    std::string m_scratch;
    std::size_t m_liveBytes = 0;
    std::size_t m_deadBytes = 0; // replaced blocks still in the buffers
};

} // namespace tallivor
