#pragma once
// The embedded engine as the program sees it: one automation object that hands each file to the engine of its
// format, chosen by the file's extension when the file is opened.

#include "workbook/spreadsheet/Spreadsheet.h"

#include <memory>
#include <string>

namespace tallivor {

// The file formats the embedded engine reads and writes.
enum class EmbeddedFormat { Xlsx, Csv, Ods };

// The format of a file by its extension, in any case: .csv lists, .ods documents, everything else (.xlsx, .xlsm)
// as an .xlsx workbook.
EmbeddedFormat EmbeddedFormatOf(const std::string& path);

// Opens each file with the engine of its format and forwards every call to it.
class EmbeddedSpreadsheet final : public Spreadsheet {
public:
    void chooseSheet(std::string name) override { m_chosenSheet = std::move(name); }
    bool open(const std::string& path, bool readOnly) override;
    bool sheetMissing() const override;
    std::vector<std::string> sheetNames() override;
    long long lastUsedRow() override;
    bool isReadOnly() override;
    std::string readOnlyReason() const override;
    std::string cellText(long long row, int column) override;
    bool uncomputedFormula(long long row, int column) override;
    bool canWrite(long long row, int column) override;
    bool setTextFormat(long long row, int column) override;
    bool setText(long long row, int column, std::string_view value) override;
    bool setValue(long long row, int column, std::string_view value) override;
    bool save() override;
    void quit() override;
    const std::string& errorMessage() const override;

private:
    std::unique_ptr<Spreadsheet> m_engine;
    std::string m_chosenSheet;
    std::string m_error;
};

} // namespace tallivor
