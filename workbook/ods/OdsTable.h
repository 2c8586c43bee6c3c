#pragma once
// The active table of an OpenDocument spreadsheet's content part. The part's XML text is kept as it was read and
// only the table's rows are indexed, as byte ranges with their repeat counts (never expanded). A row is parsed
// when it is read or written; a written cell is cut out of its repeated run, and when the part is saved only
// the changed rows are written anew, everything else is copied byte for byte.

#include "workbook/xlsx/ByteSink.h"

#include <pugixml.hpp>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tallivor {

// The content part of a spreadsheet document with its active table.
class OdsTable {
public:
    // Takes the content part, checks that it is well-formed and indexes the rows of the table named activeName
    // (the first table when there is none of that name); false with a message on malformed XML or a document
    // without a table.
    bool parse(std::string contentXml, const std::string& activeName, std::string& error);

    // The table's name.
    const std::string& name() const { return m_name; }

    // The last row holding a cell with a value or text (changes included); 0 when there is none.
    long long lastUsedRow() const;

    // The displayed text of a cell; empty for empty and missing cells.
    std::string cellText(long long row, int column);

    // Makes the cell a string cell holding text (its style, comments and the other cells stay); false when the
    // row's XML cannot be read.
    bool setCellText(long long row, int column, std::string_view text);

    // True when some cell was changed since parsing.
    bool modified() const { return m_modified; }

    // Writes the whole content part as XML into the sink.
    void serialize(ByteSink& sink);

private:
    struct RowRun {
        long long first = 0;
        long long count = 0;
        std::size_t begin = 0, end = 0; // the row element in the part as read (empty where a row was added)
        int text = -1;                  // index of its rewritten text in m_texts, or -1 while it is as read
        bool hasContent = false;
    };

    std::size_t findRun(long long row) const;
    std::string_view rowText(const RowRun& run) const;
    pugi::xml_node rowForWrite(long long row);
    pugi::xml_node cellForWrite(pugi::xml_node row, int column);
    void flushWorkRow();
    int storeText(std::string text);

    std::string m_xml; // the part as read
    std::string m_name;
    std::vector<RowRun> m_rows;             // sorted by first row, covering rows 1 to the last without gaps
    std::vector<std::string> m_texts;       // rewritten rows
    pugi::xml_document m_work;              // the row being written
    long long m_workRow = 0;                // its number; 0 for none
    pugi::xml_document m_read;              // the row last read
    std::size_t m_readRun = std::size_t(-1); // its index in m_rows; -1 for none

    std::string m_textPrefix;
    std::string m_rowName, m_cellName, m_columnName, m_rowRepeatName, m_cellRepeatName, m_valueTypeName;
    std::string m_missingNamespaces;         // declarations the root element needs for written cells
    std::size_t m_rootAttributesEnd = 0;     // where they go
    std::size_t m_insertAt = 0;              // where rows beyond the last one go
    std::string m_openTable, m_closeTable;   // tags replacing a self-closing table that gets rows
    std::size_t m_tableBegin = 0, m_tableEnd = 0;
    long long m_declaredColumns = 0;
    std::size_t m_lastColumnEnd = std::string::npos; // end of the last column declaration; npos for none
    long long m_lastWrittenRow = 0;
    int m_widestWrite = 0;
    bool m_modified = false;
};

// The name of the table that was active when the document was saved, from its settings part; empty when the
// settings do not say.
std::string activeTableName(const pugi::xml_document& settings);

} // namespace tallivor
