#pragma once
// One table of an OpenDocument spreadsheet's content part. The part's XML text is kept as it was read and
// only the table's rows are indexed, as byte ranges with their repeat counts (never expanded). A row's cells are
// found in its text when it is read; written cells are kept as values, and when the part is saved only the
// changed rows are printed anew (cut out of their runs, with the written cells), everything else is copied byte
// for byte.

#include "workbook/ods/OdsRowPrinter.h"
#include "workbook/package/ByteSink.h"

#include <pugixml.hpp>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tallivor {

// The content part of a spreadsheet document with the table read and written.
class OdsTable {
public:
    // Takes the content part, checks that it is well-formed and indexes the rows of the table named wantedName
    // (the first table when there is none of that name); false with a message on malformed XML or a document
    // without a table.
    bool parse(std::string contentXml, const std::string& wantedName, std::string& error);

    // The table's name.
    const std::string& name() const { return m_name; }

    // True when the table is protected: its locked cells must not be changed.
    bool isProtected() const { return m_protected; }

    // The name of the style a cell shows in: its own, else its row's default cell style, else its column's; empty
    // when none is named.
    std::string cellStyleName(long long row, int column);

    // The part's office:automatic-styles element as text (the styles cells name); empty when it has none.
    std::string_view automaticStyles() const;

    // The names of all the document's tables, in their order.
    const std::vector<std::string>& tableNames() const { return m_tableNames; }

    // The last row holding a cell with a value or text (changes included); 0 when there is none.
    long long lastUsedRow() const;

    // The displayed text of a cell; empty for empty and missing cells.
    std::string cellText(long long row, int column);

    // Makes the cell a string cell holding text (its style, comments and the other cells stay).
    void setCellText(long long row, int column, std::string_view text);

    // True when some cell was changed since parsing.
    bool modified() const { return m_modified; }

    // Writes the whole content part as XML into the sink.
    void serialize(ByteSink& sink);

    // Empty, or why the last serialize could not write a changed row (the written part must not be kept then).
    const std::string& serializeError() const { return m_serializeError; }

private:
    enum class Source { Part, Gap, Added };
    struct RowRun {
        long long first = 0;
        long long count = 0;
        std::size_t begin = 0, end = 0; // the row element in the part as read (empty where rows were added)
        Source source = Source::Part;
        int edits = -1;                 // index of its written cells in m_edits; -1 for none
        bool changed = false;           // written anew on save: cut from its run, added or edited
        bool hasContent = false;
    };
    struct Edit {
        int column = 0;
        std::size_t textBegin = 0, textLength = 0; // in m_values
    };

    struct ColumnStyle {
        long long first = 0, count = 0;
        std::string name;
    };

    std::size_t findRun(long long row) const;
    // Finds the row's cells (m_rowText, m_cells) and the cell standing for column; nullptr when there is none.
    const OdsCellSpan* findCell(long long row, int column);
    std::size_t runForWrite(long long row);
    std::string_view rowXml(const RowRun& run) const;
    bool printRow(const RowRun& run, std::string& out);

    std::string m_xml; // the part as read
    std::string m_name;
    bool m_protected = false;
    std::vector<ColumnStyle> m_columnStyles; // declared default cell styles, by column
    std::size_t m_stylesBegin = 0, m_stylesEnd = 0;
    std::vector<std::string> m_tableNames;
    std::vector<RowRun> m_rows;             // sorted by first row, covering rows 1 to the last without gaps
    std::vector<std::vector<Edit>> m_edits; // written cells of changed rows, in the order written
    std::string m_values;                   // their texts
    std::string m_printed;                  // rows printed with their written cells, on save
    std::string m_printedRow;               // the row last read, when it has written cells
    std::string_view m_rowText;             // the row last read: in m_xml, m_printedRow or a synthetic row
    OdsRowCells m_cells;                    // its cells
    pugi::xml_document m_cellDocument;      // scratch space for reading a cell
    std::vector<OdsCellWrite> m_writes;     // the written cells of the row being printed
    std::size_t m_rowRun = std::size_t(-1); // the row last read: its index in m_rows; -1 for none
    std::string m_serializeError;

    OdsPrintNames m_names;
    std::string m_columnName;
    std::string m_gapRow, m_addedRow;        // the text of an empty run filling a gap, and of a new row
    std::string m_missingNamespaces;         // declarations the root element needs for written cells
    std::size_t m_rootAttributesEnd = 0;     // where they go
    std::size_t m_insertAt = 0;              // where rows beyond the last one go
    std::string m_openTable, m_closeTable;   // tags replacing a self-closing table that gets rows
    std::size_t m_tableBegin = 0, m_tableEnd = 0;
    long long m_declaredColumns = 0;
    std::size_t m_lastColumnEnd = std::string::npos; // end of the last column declaration; npos for none
    long long m_lastWrittenRow = 0;
    long long m_writeRow = 0;                // the row last written and its index in m_rows
    std::size_t m_writeRun = std::size_t(-1);
    int m_widestWrite = 0;
    bool m_modified = false;
};

// The name of the table that was active when the document was saved, from its settings part; empty when the
// settings do not say.
std::string activeTableName(const pugi::xml_document& settings);

} // namespace tallivor
