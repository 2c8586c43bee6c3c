#pragma once
// The cells of a table row in an OpenDocument spreadsheet, straight from the row's text: found for reading, and
// printed with cells written into them. Untouched cells and everything between them are copied byte for byte,
// a repeated cell that a write falls into is split around it, and cells beyond the row's end are added. No
// document tree is built.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tallivor {

// The qualified names printed elements and attributes get, with the prefixes the document declares.
struct OdsPrintNames {
    std::string textPrefix;      // "text:"
    std::string cell;            // "table:table-cell"
    std::string rowRepeat;       // "table:number-rows-repeated"
    std::string cellRepeat;      // "table:number-columns-repeated"
    std::string valueType;       // "office:value-type"
};

// One written cell of a row.
struct OdsCellWrite {
    int column = 0;        // 1-based
    std::string_view text; // UTF-8
};

// A repeat count as the format writes it; anything unreadable counts once, and no run reaches past limit.
long long clampedRepeat(std::string_view text, long long limit);

// The repeat count held by the attribute with this local name (any prefix) in raw attribute text; 1 without one.
long long repeatAttribute(std::string_view attributes, std::string_view local, long long limit);

// Appends rowXml (one well-formed table-row element) to out with its repeat count set to rowCount and the writes
// (sorted by column, one per column) made string cells: a written cell keeps its style, its other attributes and
// its annotations, and loses its old value. False (out then holds a partial row) when rowXml is not a row
// element.
bool printOdsRow(std::string& out, std::string_view rowXml, long long rowCount, std::span<const OdsCellWrite> writes,
                 const OdsPrintNames& names);

// Where a cell of a row's text is and which columns it stands for.
struct OdsCellSpan {
    long long first = 0;            // its first column
    long long count = 0;            // how many columns it stands for
    std::size_t begin = 0, end = 0; // the whole element in the row's text
};

// The cells of a row's text, found one after another only as far as they are asked for.
class OdsRowCells {
public:
    // Starts on rowXml (one well-formed table-row element); false when it is not a row element.
    bool reset(std::string_view rowXml);

    // The cell standing for column; nullptr when the row has none there.
    const OdsCellSpan* find(long long column);

private:
    std::string_view m_row;
    std::size_t m_position = 0; // where the scan for the next cell goes on
    long long m_next = 1;       // the column of the next cell not yet found
    bool m_done = true;         // the row's end was reached
    std::vector<OdsCellSpan> m_cells;
};

} // namespace tallivor
