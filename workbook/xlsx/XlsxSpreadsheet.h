#pragma once
// The embedded spreadsheet engine: reads and writes .xlsx workbooks itself, without an office suite.

#include "workbook/spreadsheet/FileEngine.h"
#include "workbook/spreadsheet/NumberFormatter.h"
#include "workbook/xlsx/SharedStrings.h"
#include "workbook/xlsx/SheetData.h"
#include "workbook/xlsx/Styles.h"
#include "workbook/xlsx/WorkbookParts.h"
#include "workbook/package/ZipPackage.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tallivor {

// Limits and test hooks of the embedded engine.
struct XlsxOptions {
    // The limits keep every workbook, valid or not, within about 500 MB while it is read or refused.
    std::uint64_t maxFileBytes = std::uint64_t{128} << 20;     // larger workbook files are refused
    std::uint64_t maxPartBytes = std::uint64_t{256} << 20;     // shared strings and sheet inflate to at most this
    std::uint64_t maxStructureBytes = std::uint64_t{16} << 20; // each other part (workbook, relationships, styles)
    CommitCheck commitCheck;                               // runs just before a save replaces the file
};

// A workbook opened by the embedded engine; the chosen sheet, or else the active one, is read and written.
class XlsxSpreadsheet final : public FileEngine {
public:
    // An engine with the given limits; displayed texts follow the German display conventions.
    explicit XlsxSpreadsheet(XlsxOptions options = {});

    bool open(const std::string& path, bool readOnly) override;
    long long lastUsedRow() override;
    std::string cellText(long long row, int column) override;
    bool canWrite(long long row, int column) override;
    bool uncomputedFormula(long long row, int column) override;
    bool setTextFormat(long long row, int column) override;
    bool setText(long long row, int column, std::string_view value) override;
    bool setValue(long long row, int column, std::string_view value) override;
    bool save() override;
    void quit() override;

private:
    // The text cell format for a cell, derived from the one it has now.
    int textStyleOf(long long row, int column);
    bool checkWritable(long long row, int column);
    // Reads and parses the workbook at path into this engine; false (with the message set) when it cannot.
    bool parse(const std::string& path);
    // Takes over the workbook a reading session closed last, when it came from path and the file is unchanged.
    bool reuseClosedWorkbook(const std::string& path);
    // Leaves what this session parsed to the next one, when the session only read.
    void keepClosedWorkbook();

    XlsxOptions m_options;
    NumberFormatter m_formatter;
    std::unique_ptr<ZipPackage> m_package;
    WorkbookParts m_parts;
    SharedStrings m_strings;
    Styles m_styles;
    bool m_createdStyles = false;
    SheetData m_sheet;
    std::string m_openedPath;
    bool m_openedForReading = false;
};

} // namespace tallivor
