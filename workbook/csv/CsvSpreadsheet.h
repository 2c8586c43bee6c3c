#pragma once
// The embedded engine for delimited text lists (.csv): every field is text, and a save keeps the file's
// encoding, byte order mark, delimiter, line breaks and quoting.

#include "files/AtomicFileReplacement.h"
#include "workbook/csv/CsvEncoding.h"
#include "workbook/csv/CsvTable.h"
#include "workbook/spreadsheet/FileEngine.h"

#include <cstdint>
#include <string>

namespace tallivor {

// Limits and test hooks of the list engine.
struct CsvOptions {
    std::uint64_t maxFileBytes = std::uint64_t{1} << 30; // larger files are refused
    CommitCheck commitCheck;                             // runs just before a save replaces the file
};

// The name of a list file's one sheet: the file's name without its extension, as office suites name it.
std::string CsvSheetName(const std::string& path);

// A list file opened by the embedded engine; it has one sheet.
class CsvSpreadsheet final : public FileEngine {
public:
    // An engine with the given limits.
    explicit CsvSpreadsheet(CsvOptions options = {});

    bool open(const std::string& path, bool readOnly) override;
    long long lastUsedRow() override;
    // The field's text exactly as the file holds it, quoting removed: "007" stays "007".
    std::string cellText(long long row, int column) override;
    // Every field is text already; checks the cell only.
    bool setTextFormat(long long row, int column) override;
    bool setValue(long long row, int column, std::string_view value) override;
    bool save() override;
    void quit() override;

    // The encoding the file was read in.
    TextEncoding encoding() const { return m_encoding; }
    // The delimiter, line break and quoting found in the file.
    const CsvDialect& dialect() const { return m_table.dialect(); }

private:
    CsvOptions m_options;
    CsvTable m_table;
    TextEncoding m_encoding = TextEncoding::Utf8;
    std::string m_unsavable; // why a written value cannot be saved in the file's encoding
};

} // namespace tallivor
