#pragma once
// The cells of one worksheet part. The part's XML text is kept as it was read and only its rows are indexed:
// a cell is looked up in its row's text when it is asked for, changed cells are kept apart, and when the part
// is saved, untouched rows are copied byte for byte and only rows with changed cells are written anew.

#include "workbook/spreadsheet/ColumnLetters.h"
#include "workbook/spreadsheet/Spreadsheet.h"
#include "workbook/package/ByteSink.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tallivor {

// What a cell holds, before number formatting.
struct CellContent {
    enum class Type { Empty, Number, SharedString, String, Boolean, Error, IsoDate };
    Type type = Type::Empty;
    std::string text; // number text, shared-string index, string, "0"/"1", error text or ISO date
    int style = 0;    // index into the cell formats of the styles part
    bool formula = false; // the cell holds a formula (with or without a stored result)
};

// The cells of a worksheet part, with changes kept apart from the part's text.
class SheetData {
public:
    // Takes the part's XML and indexes its rows; false with a message on malformed or absurd content, and
    // when a cell refers to a shared string beyond the first sharedStrings ones.
    bool parse(std::string xml, std::size_t sharedStrings, std::string& error);

    // The highest row number that holds a cell element; 0 when there is none.
    long long lastUsedRow() const;

    // The content of a cell; Empty for missing cells.
    CellContent cell(long long row, int column) const;

    // The cell format index a cell uses now (its own, else that of a formatted row, else that of its column,
    // else 0).
    int cellStyle(long long row, int column) const;

    // Gives a cell another cell format, creating the cell when it does not exist.
    void setCellStyle(long long row, int column, int style);

    // Stores a text as an inline string, replacing value and formula; creates the cell when needed.
    void setCellText(long long row, int column, std::string_view text);

    // setCellStyle and setCellText in one: the cell is looked up once.
    void setTextCell(long long row, int column, std::string_view text, int style);

    // True when the sheet is protected: its locked cells must not be changed.
    bool isProtected() const { return m_protected; }

    // True when some cell was changed since parsing.
    bool modified() const { return !m_edits.empty(); }

    // True when a changed cell held a formula before (a calculation chain may then name a cell without one).
    bool replacedFormula() const { return m_replacedFormula; }

    // Writes the whole part: unchanged rows and cells byte for byte, changed ones written anew.
    void serialize(ByteSink& sink) const;

    // The whole part as one text.
    std::string serialize() const;

private:
    struct Row {
        std::uint32_t number = 0;
        std::uint32_t begin = 0, startTagEnd = 0, endTagBegin = 0, end = 0;
        bool selfClosing = false;
        bool hasCells = false;
    };
    static constexpr std::uint32_t kNoText = 0xFFFFFFFF;
    static constexpr std::uint16_t kNoStyle = 0;
    static constexpr std::uint16_t kOverflowStyle = 0xFFFF;
    // 12 bytes: a run changes seven cells in each of up to a million rows.
    struct Edit {
        std::uint32_t row = 0;
        std::uint16_t column = 0;
        std::uint16_t styleSlot = kNoStyle; // replacement cell format: m_styleOfSlot[styleSlot - 1]
        std::uint32_t text = kNoText;       // replacement value: the text stored at this offset
    };
    struct RawCell {
        int column = 0;
        std::uint32_t begin = 0, end = 0;
        int style = 0; // its own cell format, read once with its place
    };

    struct ColumnStyle {
        int first = 0, last = 0; // column range of a <col> element
        int style = 0;
    };

    const Row* findRow(long long row) const;
    int columnStyle(int column) const;
    const Edit* findEdit(long long row, int column) const;
    Edit& editForWrite(long long row, int column);
    bool findRawCell(long long row, int column, RawCell& cell) const;
    bool rawCellHasFormula(const RawCell& cell) const;
    void appendNewTextCell(std::string& out, std::string_view row, const Edit& edit) const;
    void rawCells(const Row& row, std::uint32_t& tailBegin, std::vector<RawCell>& cells) const;
    bool quickRawCells(const Row& row, std::uint32_t& tailBegin, std::vector<RawCell>& cells) const;
    void scannedRawCells(const Row& row, std::uint32_t& tailBegin, std::vector<RawCell>& cells) const;
    std::uint32_t quickCellEnd(std::string_view name, std::uint32_t contentBegin, std::uint32_t limit) const;
    void cacheRow(long long row) const;
    std::string_view raw(std::uint32_t begin, std::uint32_t end) const;
    using EditIterator = std::deque<Edit>::const_iterator;
    void appendChangedRow(std::string& out, const Row* row, long long number, EditIterator edits,
                          EditIterator editsEnd, std::vector<RawCell>& cells) const;
    void appendCell(std::string& out, std::string_view row, const RawCell* cell, const Edit* edit) const;
    std::string dimensionReference() const;
    std::uint32_t storeText(int column, std::string_view text);
    int editStyle(const Edit& edit) const; // -1 for none
    void setEditStyle(Edit& edit, int style);
    std::string_view storedText(std::uint32_t offset) const;

    std::string m_xml;
    // The new cell texts, each as its length (4 bytes) and its bytes, in chunks of 2^kTextChunkBits bytes (a
    // longer text has a chunk of its own); a text's offset is its chunk's number and its place in the chunk.
    static constexpr unsigned kTextChunkBits = 20;
    std::vector<std::unique_ptr<char[]>> m_textChunks;
    std::size_t m_textChunkSize = 0, m_textChunkUsed = 0; // of the last chunk
    std::vector<int> m_styleOfSlot;
    std::unordered_map<int, std::uint16_t> m_slotOfStyle;
    std::uint16_t m_lastStyleSlot = kNoStyle;
    std::map<std::pair<std::uint32_t, std::uint16_t>, int> m_overflowStyles; // by row and column, once slots run out
    std::vector<std::uint32_t> m_lastTextOf; // by column: where the text last stored for it lies, or kNoText
    std::vector<Row> m_rows;
    // Sorted by row, then column. A deque: a million rows of changes grow it without copying it whole.
    std::deque<Edit> m_edits;
    std::string m_prefix;          // namespace prefix of the sheet's elements, with its colon
    std::string m_sheetDataName;   // qualified name of the sheetData element
    std::uint32_t m_contentBegin = 0, m_contentEnd = 0;
    bool m_selfClosingSheetData = false;
    std::uint32_t m_dimensionBegin = 0, m_dimensionEnd = 0; // ref value of the dimension element, if any
    bool m_hasDimension = false;
    std::vector<ColumnStyle> m_columnStyles; // in file order
    bool m_protected = false;
    bool m_replacedFormula = false;
    mutable long long m_cachedRow = 0;          // the row whose cells m_cachedCells holds; 0 for none
    mutable std::vector<RawCell> m_cachedCells; // sorted by column
    mutable int m_cachedRowStyle = -1;          // the cached row's own cell format, -1 when it has none
    mutable std::size_t m_rowHint = 0;          // index of the row found last
    long long m_firstRow = 0, m_lastRow = 0; // rows with cells in the part as read
    int m_firstColumn = kMaxSheetColumn + 1, m_lastColumn = 0;
};

} // namespace tallivor
