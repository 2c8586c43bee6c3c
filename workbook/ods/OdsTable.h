#pragma once
// The active table of an OpenDocument spreadsheet's content part, held as a DOM: rows and cells are found
// through their repeat counts without expanding them, and a written cell is cut out of its repeated run.

#include "workbook/xlsx/ByteSink.h"

#include <pugixml.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace tallivor {

// The content part of a spreadsheet document with its active table.
class OdsTable {
public:
    // Parses the content part (in place: the table keeps the text) and indexes the rows of the table named
    // activeName (the first table when there is none of that name); false with a message on malformed XML or a
    // document without a table.
    bool parse(std::string contentXml, const std::string& activeName, std::string& error);

    // The table's name.
    const std::string& name() const { return m_name; }

    // The last row holding a cell with a value or text (changes included); 0 when there is none.
    long long lastUsedRow() const;

    // The displayed text of a cell; empty for empty and missing cells.
    std::string cellText(long long row, int column) const;

    // Makes the cell a string cell holding text (its style, comments and the other cells stay).
    void setCellText(long long row, int column, std::string_view text);

    // True when some cell was changed since parsing.
    bool modified() const { return m_modified; }

    // Writes the whole content part as XML into the sink.
    void serialize(ByteSink& sink);

private:
    struct RowRun {
        long long first = 0;
        long long count = 0;
        pugi::xml_node node;
        bool hasContent = false;
    };

    std::size_t findRun(long long row) const;
    pugi::xml_node rowForWrite(long long row);
    pugi::xml_node cellForWrite(pugi::xml_node row, int column);
    void ensureColumns(int columns);

    std::string m_xml; // the parsed text, which the document's strings point into
    pugi::xml_document m_document;
    pugi::xml_node m_table;
    std::string m_name;
    std::vector<RowRun> m_rows;
    std::string m_tablePrefix, m_textPrefix;
    std::string m_rowName, m_cellName, m_columnName, m_rowRepeatName, m_cellRepeatName, m_valueTypeName;
    long long m_lastWrittenRow = 0;
    int m_widestWrite = 0;
    bool m_modified = false;
};

// The name of the table that was active when the document was saved, from its settings part; empty when the
// settings do not say.
std::string activeTableName(const pugi::xml_document& settings);

} // namespace tallivor
