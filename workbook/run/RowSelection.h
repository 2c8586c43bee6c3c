#pragma once
// The row-selection text of the main window ("3-5, 9"): the list of row ranges a reading is limited to.
// Qt-free.

#include <cstdint>
#include <string_view>
#include <vector>

namespace tallivor {

// One range of sheet rows, both ends inclusive; neither sorted nor validated, so low may exceed high.
struct RowRange {
    std::int32_t low = 0;
    std::int32_t high = 0;

    friend bool operator==(const RowRange&, const RowRange&) = default;
};

class RowSelection {
public:
    // Reads the text as typed: spaces removed, fields split at ",", each field a number or "low-high".
    // A field that does not start with a number counts as 0; "low-" runs to the last row; an empty text
    // selects every row.
    static RowSelection parse(std::string_view text);

    // True when the list is empty or at least one range holds the row.
    bool selects(long long row) const;

    // The ranges in the order typed.
    const std::vector<RowRange>& ranges() const { return m_ranges; }

private:
    std::vector<RowRange> m_ranges;
};

} // namespace tallivor
