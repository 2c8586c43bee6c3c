#pragma once
// The office spreadsheet engine: LibreOffice Calc, started headless in a process group of its own and driven
// through UNO. Opens whatever the office opens (.xlsx, .ods, .xls, ...); displayed texts are the office's own.

#include "workbook/office/OfficeProcess.h"
#include "workbook/office/OfficeWriteBatch.h"
#include "workbook/spreadsheet/Spreadsheet.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace tallivor {

// The office's start script where the office suite is installed.
std::string OfficeProgramPath();

// True when the office suite is installed (its start script exists and can be run).
bool IsOfficeInstalled();

// How the office engine starts the office.
struct OfficeOptions {
    OfficeLaunch launch{OfficeProgramPath()};
    std::chrono::milliseconds startTimeout{60000}; // the office must accept connections within this time
    bool bulkTransfers = true; // false: one office call per cell and operation, for comparisons
};

// One office process with at most one open workbook; the chosen sheet, or else the active one, is read and written. The office
// starts with the first open() and ends with quit() or the destructor. Reads fetch the name column in blocks and
// writes reach the office in runs of adjacent cells when they are needed (a read, save()); a write the office
// refuses then makes save() fail.
class OfficeSpreadsheet final : public Spreadsheet {
public:
    // An engine that starts the office with the given options when a workbook is first opened.
    explicit OfficeSpreadsheet(OfficeOptions options = {});
    // Closes the workbook without saving and ends the office.
    ~OfficeSpreadsheet() override;
    OfficeSpreadsheet(const OfficeSpreadsheet&) = delete;
    OfficeSpreadsheet& operator=(const OfficeSpreadsheet&) = delete;

    void chooseSheet(std::string name) override { m_chosenSheet = std::move(name); }
    // Opens a workbook, closing one opened before without saving; starts the office first if needed.
    bool open(const std::string& path, bool readOnly) override;
    bool sheetMissing() const override { return m_sheetMissing; }
    std::vector<std::string> sheetNames() override { return m_sheetNames; }
    long long lastUsedRow() override;
    bool isReadOnly() override;
    std::string cellText(long long row, int column) override;
    // False for a locked cell of a protected sheet.
    bool canWrite(long long row, int column) override;
    bool setTextFormat(long long row, int column) override;
    bool setValue(long long row, int column, std::string_view value) override;
    bool save() override;
    void quit() override;
    const std::string& errorMessage() const override { return m_error; }

    // The process group of the running office, 0 when none runs.
    pid_t processGroup() const;

private:
    struct Uno;
    struct ColumnCache;
    struct Protection;

    bool fail(std::string message);
    bool checkCell(long long row, int column, const char* action);
    void closeWorkbook() noexcept;
    bool loadBlock(long long row, int column);
    bool flushWrites();
    bool writeTextFormat(const CellRun& run);

    OfficeOptions m_options;
    std::unique_ptr<Uno> m_uno;
    std::unique_ptr<ColumnCache> m_cache;
    std::unique_ptr<Protection> m_protection;
    OfficeWriteBatch m_writes;
    std::string m_path;
    std::string m_error;
    std::string m_chosenSheet;
    std::vector<std::string> m_sheetNames;
    bool m_sheetMissing = false;
};

} // namespace tallivor
