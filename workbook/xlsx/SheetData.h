#pragma once
// The cells of one worksheet part. The part's XML text is kept as it was read, every row and cell remembers
// where it stands in that text, and only cells that were changed are written anew when the part is saved.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tallivor {

// The largest row and column numbers a worksheet can hold.
constexpr long long kMaxSheetRow = 1048576;
constexpr int kMaxSheetColumn = 16384;

// What a cell holds, before number formatting.
struct CellContent {
    enum class Type { Empty, Number, SharedString, String, Boolean, Error, IsoDate };
    Type type = Type::Empty;
    std::string text; // number text, shared-string index, string, "0"/"1", error text or ISO date
    int style = 0;    // index into the cell formats of the styles part
};

// Column letters of a column number ("A", "AZ", ...).
std::string columnName(int column);

// The cells of a worksheet part, with in-place changes.
class SheetData {
public:
    // Takes the part's XML and indexes its rows and cells; false with a message on malformed or absurd content.
    bool parse(std::string xml, std::string& error);

    // The highest row number that holds a cell element; 0 when there is none.
    long long lastUsedRow() const;

    // The content of a cell; Empty for missing cells.
    CellContent cell(long long row, int column) const;

    // The cell format index a cell uses now (its own, else that of a formatted row, else 0).
    int cellStyle(long long row, int column) const;

    // Gives a cell another cell format, creating the cell when it does not exist.
    void setCellStyle(long long row, int column, int style);

    // Stores a text as an inline string, replacing value and formula; creates the cell when needed.
    void setCellText(long long row, int column, std::string_view text);

    // True when some cell was changed since parsing.
    bool modified() const { return m_modified; }

    // True when a changed cell held a formula before (a calculation chain may then name a cell without one).
    bool replacedFormula() const { return m_replacedFormula; }

    // The whole part as XML: unchanged rows and cells byte for byte, changed ones written anew.
    std::string serialize() const;

private:
    struct Cell {
        int column = 0;
        std::uint32_t begin = 0; // raw XML [begin, end) in m_xml; end == 0 for a created cell
        std::uint32_t end = 0;
        int style = -1;          // replacement cell format, -1 for none
        bool hasText = false;    // value replaced by m_texts[textBegin, textBegin + textLength)
        std::uint32_t textBegin = 0;
        std::uint32_t textLength = 0;
    };
    struct Row {
        long long number = 0;
        std::uint32_t begin = 0, startTagEnd = 0, tailBegin = 0, endTagBegin = 0, end = 0; // all 0 when created
        bool created = false;
        bool selfClosing = false;
        bool modified = false;
        std::vector<Cell> cells;
    };

    const Row* findRow(long long row) const;
    Row& rowForWrite(long long row);
    Cell& cellForWrite(long long row, int column);
    std::string_view raw(std::uint32_t begin, std::uint32_t end) const;
    void appendRow(std::string& out, const Row& row) const;
    void appendCell(std::string& out, const Row& row, const Cell& cell) const;
    std::string dimensionReference() const;

    std::string m_xml;
    std::string m_texts;
    std::vector<Row> m_rows;
    std::string m_prefix;          // namespace prefix of the sheet's elements, with its colon
    std::string m_sheetDataName;   // qualified name of the sheetData element
    std::uint32_t m_contentBegin = 0, m_contentEnd = 0, m_afterSheetData = 0;
    bool m_selfClosingSheetData = false;
    std::uint32_t m_dimensionBegin = 0, m_dimensionEnd = 0; // ref value of the dimension element, if any
    bool m_hasDimension = false;
    bool m_modified = false;
    bool m_replacedFormula = false;
};

} // namespace tallivor
