#pragma once
// What the engines that read and write a workbook file themselves share: the file's two paths, the open and
// read-only state, the last error, and the checks every operation starts with.

#include "workbook/spreadsheet/EngineTexts.h"
#include "workbook/spreadsheet/Spreadsheet.h"

#include <string>
#include <vector>

namespace tallivor {

// Base of the embedded engines, which open, read and save the file in this process.
class FileEngine : public Spreadsheet {
public:
    void chooseSheet(std::string name) override { m_chosenSheet = std::move(name); }
    bool sheetMissing() const override { return m_sheetMissing; }
    std::vector<std::string> sheetNames() override { return m_sheetNames; }
    bool isReadOnly() override { return m_readOnly; }
    std::string readOnlyReason() const override { return m_readOnlyReason; }
    const std::string& errorMessage() const override { return m_error; }

protected:
    // Records a failure; always false.
    bool fail(std::string message);

    // Ends an open that failed half way (quit()) and records why the workbook at path cannot be opened.
    bool failOpen(const std::string& path, const std::string& what);

    // Ends an open that failed because the workbook at path, whose sheets are `names`, has no sheet of the chosen
    // name (quit()), and records so; the names stay for sheetNames().
    bool failMissingSheet(const std::string& path, std::vector<std::string> names);

    // Marks the workbook at path as open; saves go to the file itself, with a symbolic link resolved so that
    // the link stays a link.
    void markOpen(const std::string& path);

    // After markOpen: the workbook is read-only when that was asked for or when the file cannot be saved in place
    // (the reason is kept for the message).
    void decideReadOnly(bool readOnly);

    // Forgets the open workbook's paths, state and sheet names (the last error and the sheet chosen stay).
    void markClosed();

    // True when a workbook is open; otherwise records that none is.
    bool requireOpen();

    // True when a workbook is open and the cell lies on a sheet; otherwise records why it cannot be read or
    // written.
    bool checkCell(long long row, int column, CellAction action);

    std::string m_path;     // as the caller named it, for messages
    std::string m_savePath; // the file itself, symbolic links resolved
    bool m_open = false;
    bool m_readOnly = false;
    std::string m_readOnlyReason; // why a workbook opened for writing became read-only
    std::string m_error;
    std::string m_chosenSheet;             // empty: the active sheet
    std::vector<std::string> m_sheetNames; // the workbook's sheets, set by the engine's open
    bool m_sheetMissing = false;
    // A sheet ends at its last row; a list file has no such end, and one longer than a sheet is read whole.
    long long m_lastPossibleRow = kMaxSheetRow;
};

} // namespace tallivor
