#pragma once
// Cell writes collected until they are needed, then handed to the office as runs of adjacent rows: one call
// formats a run as text, one call stores a run of values. A later write to the same cell replaces an earlier one.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tallivor {

// Adjacent rows of one column: first to last, inclusive.
struct CellRun {
    int column = 0;
    long long firstRow = 0;
    long long lastRow = 0;

    bool operator==(const CellRun&) const = default;
};

// Values for adjacent rows of one column, from firstRow on.
struct ValueRun {
    int column = 0;
    long long firstRow = 0;
    std::vector<std::string> values;

    bool operator==(const ValueRun&) const = default;
};

// The writes not yet handed to the office.
class OfficeWriteBatch {
public:
    // Records that a cell becomes a text cell.
    void addTextFormat(long long row, int column);

    // Records a cell's new value.
    void addValue(long long row, int column, std::string_view value);

    // True when nothing is waiting.
    bool empty() const { return m_cells.empty(); }

    // The number of cells waiting.
    std::size_t size() const { return m_cells.size(); }

    // The cells to format as text, as runs by column and row.
    std::vector<CellRun> textFormatRuns() const;

    // The values to store, as runs by column and row.
    std::vector<ValueRun> valueRuns() const;

    // Forgets every waiting write.
    void clear() { m_cells.clear(); }

private:
    struct Pending {
        bool textFormat = false;
        std::optional<std::string> value;
    };
    std::map<std::pair<int, long long>, Pending> m_cells; // (column, row): sorted for the runs
};

} // namespace tallivor
