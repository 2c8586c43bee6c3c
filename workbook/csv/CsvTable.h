#pragma once
// The records and fields of a delimited text list, kept as the text they were read from: unchanged records
// are written back byte for byte, changed ones are rebuilt in the file's own style.

#include "workbook/csv/CsvRowEdits.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tallivor {

// How a list file writes its records.
struct CsvDialect {
    char delimiter = ';';             // ';', ',', '\t' or '|'
    std::string lineEnding = "\r\n";  // the first line break of the file ("\r\n", "\n" or "\r")
    bool quotesEveryField = false;    // every non-empty field of the file is quoted
};

// Picks the delimiter that splits the first records of the text into the same number (more than one) of fields;
// semicolon first among equals; a text with one column gets the semicolon.
char detectDelimiter(std::string_view text);

// The records of a list, with in-place changes.
class CsvTable {
public:
    // Takes the decoded text and splits it into records and fields; false with a message when a quote does not close.
    bool parse(std::string text, std::string& error);

    // The style the list was found in.
    const CsvDialect& dialect() const { return m_dialect; }

    // The number of the last record holding a non-empty field (changes included); 0 when there is none.
    long long lastUsedRow() const;

    // The field's text with its quoting removed; empty beyond the record's end.
    std::string cell(long long row, int column) const;

    // Replaces a field, adding records and fields as needed.
    void setCell(long long row, int column, std::string_view text);

    // True when some field was changed since parsing.
    bool modified() const { return m_modified; }

    // The whole list as text: unchanged records as they were, changed ones rebuilt; when a change made the
    // list wider, every record gets empty fields up to the new width.
    std::string serialize() const;
    // The same text appended to out, which is sized for it first: a save builds the file's bytes in one piece.
    void appendTo(std::string& out) const;

private:
    struct Field {
        std::uint32_t begin = 0, end = 0; // raw text, quotes included
        bool quoted = false;
    };
    struct Record {
        std::uint32_t begin = 0, end = 0; // raw text without the line break
        std::uint32_t firstField = 0, fieldCount = 0;
    };

    void appendField(std::string& out, std::string_view text) const;
    void appendRecord(std::string& out, std::size_t row, std::size_t width) const;

    std::string m_text;
    CsvDialect m_dialect;
    std::vector<Record> m_records;
    std::vector<Field> m_fields;
    CsvRowEdits m_edits; // by row - 1
    std::size_t m_originalWidth = 0;
    std::size_t m_width = 0;
    long long m_lastContentRow = 0;
    bool m_endsWithLineBreak = true;
    bool m_modified = false;
};

} // namespace tallivor
