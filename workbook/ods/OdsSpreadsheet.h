#pragma once
// The embedded engine for OpenDocument spreadsheets (.ods): reads the displayed texts of one table and writes
// string cells, leaving everything else of the document as it was.

#include "workbook/ods/OdsCellProtection.h"
#include "workbook/ods/OdsTable.h"
#include "workbook/spreadsheet/FileEngine.h"
#include "workbook/package/ZipPackage.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace tallivor {

// Limits and test hooks of the .ods engine.
struct OdsOptions {
    std::uint64_t maxFileBytes = std::uint64_t{1} << 30;   // larger files are refused
    std::uint64_t maxPartBytes = std::uint64_t{512} << 20; // a part that inflates to more is refused (ZIP bombs)
    CommitCheck commitCheck;                               // runs just before a save replaces the file
};

// A spreadsheet document opened by the embedded engine; the chosen table, or else the one active at its last save,
// is read and written.
class OdsSpreadsheet final : public FileEngine {
public:
    // An engine with the given limits.
    explicit OdsSpreadsheet(OdsOptions options = {});

    bool open(const std::string& path, bool readOnly) override;
    long long lastUsedRow() override;
    // The cell's paragraphs as the document stores them, joined by line feeds.
    std::string cellText(long long row, int column) override;
    // False for a locked cell of a protected table.
    bool canWrite(long long row, int column) override;
    // Checks the cell only: a written cell becomes a string cell, which keeps "007" as text.
    bool setTextFormat(long long row, int column) override;
    bool setValue(long long row, int column, std::string_view value) override;
    bool save() override;
    void quit() override;

    // The name of the table read and written.
    std::string activeTableName() const { return m_table ? m_table->name() : std::string(); }

private:
    // Reads and parses the document at path into this engine; false (with the message set) when it cannot.
    bool parse(const std::string& path);
    // Takes over the document a reading session closed last, when it came from path and the file is unchanged.
    bool reuseClosedDocument(const std::string& path);
    // Leaves what this session parsed to the next one, when the session only read.
    void keepClosedDocument();
    // The cell styles' protection, read when a protected table is first written.
    const OdsCellProtection& protection();

    OdsOptions m_options;
    std::unique_ptr<ZipPackage> m_package;
    std::unique_ptr<OdsTable> m_table;
    std::optional<OdsCellProtection> m_protection;
    std::string m_openedPath;
    bool m_openedForReading = false;
};

} // namespace tallivor
