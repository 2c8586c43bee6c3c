#pragma once
// A spreadsheet in memory for testing reading and writing without an engine: it records every call and can be
// told to fail at opening, to open read-only or to fail at saving.

#include "workbook/spreadsheet/Spreadsheet.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tallivor::test {

// The workbook behind the fake: cells, behaviour switches and the log of calls. Outlives the automation objects.
struct FakeWorkbook {
    std::map<std::pair<long long, int>, std::string> cells;
    std::map<std::pair<long long, int>, bool> textFormat;
    long long lastUsedRow = 0;
    bool failOpen = false;
    bool readOnly = false;
    bool failSave = false;
    std::vector<std::string> sheets{"Tabelle1"}; // the sheets' names; the cells are those of whichever is chosen
    std::set<std::pair<long long, int>> locked;     // cells of a protected sheet that refuse writing
    std::set<std::pair<long long, int>> refused;    // cells that pass canWrite but refuse the value itself
    std::string readOnlyReason;                     // why it opens read-only, when readOnly is set
    std::set<std::pair<long long, int>> uncomputed; // formula cells without a stored result
    std::function<void(long long row)> onCellRead;     // called before a cell of this row is read
    std::function<void(long long row)> onValueWritten; // called after a value is stored in this row

    std::vector<std::string> log; // "open <path> ro|rw" (with " [sheet]" for a chosen one), "format r c", "value r c <text>", "save", "quit", "cell r c"
    int quitCount = 0;
    int saveCount = 0;
    std::map<std::pair<long long, int>, std::string> saved; // the cells as of the last successful save

    // A factory that hands out automation objects over this workbook.
    std::unique_ptr<Spreadsheet> create();
    // The cell texts as of the last successful save, or "" for a cell never saved.
    std::string savedCell(long long row, int column) const;
};

class FakeSpreadsheet : public Spreadsheet {
public:
    explicit FakeSpreadsheet(FakeWorkbook& workbook) : m_workbook(workbook) {}

    void chooseSheet(std::string name) override { m_sheet = std::move(name); }
    bool open(const std::string& path, bool readOnly) override;
    bool sheetMissing() const override { return m_sheetMissing; }
    std::vector<std::string> sheetNames() override { return m_workbook.sheets; }
    long long lastUsedRow() override { return m_workbook.lastUsedRow; }
    bool isReadOnly() override { return m_readOnly; }
    std::string readOnlyReason() const override { return m_readOnly ? m_workbook.readOnlyReason : std::string(); }
    std::string cellText(long long row, int column) override;
    bool uncomputedFormula(long long row, int column) override { return m_workbook.uncomputed.contains({row, column}); }
    bool canWrite(long long row, int column) override;
    bool setTextFormat(long long row, int column) override;
    bool setValue(long long row, int column, std::string_view value) override;
    bool save() override;
    void quit() override;
    const std::string& errorMessage() const override { return m_error; }

private:
    FakeWorkbook& m_workbook;
    bool m_readOnly = false;
    std::string m_sheet;
    bool m_sheetMissing = false;
    std::string m_error;
};

} // namespace tallivor::test
