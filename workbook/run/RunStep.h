#pragma once
// What reading and writing share: where their automation objects come from, how they report progress and
// learn of a cancel request, and how a step ends. Qt-free.

#include "workbook/spreadsheet/Spreadsheet.h"

#include <functional>
#include <memory>
#include <string>

namespace tallivor {

// Creates the automation object of one step; nullptr when none can be created.
using SpreadsheetFactory = std::function<std::unique_ptr<Spreadsheet>()>;

// A step's link to its window. Either function may be empty.
struct StepHooks {
    // Sets the step's progress bar (0 to 100).
    std::function<void(int percent)> progress;
    // Asked once per row: true when the user asked to cancel and confirmed it.
    std::function<bool()> cancelConfirmed;
};

// How a step ended.
enum class StepStatus {
    Done,               // the loop ran (to its end or until a cancel) and, for writing, the workbook was saved
    NoAutomationObject, // the factory gave nothing
    OpenFailed,         // the workbook could not be opened
    SheetMissing,       // the workbook has no sheet of the chosen name; nothing was read or written
    ReadOnly,           // the target workbook could only be opened read-only (writing only)
    CellsLocked,        // writing only: a target cell is locked in a protected sheet; nothing was written
    CellRefused,        // writing only: the workbook refused to take a value; nothing was saved
    SaveFailed,         // writing only: the results could not be saved; the file on disk is unchanged
};

// Quits and releases an automation object at the end of a step, also when the step fails or throws.
class AutomationSession {
public:
    explicit AutomationSession(std::unique_ptr<Spreadsheet> spreadsheet) : m_spreadsheet(std::move(spreadsheet)) {}
    ~AutomationSession() noexcept
    {
        if (m_spreadsheet)
            m_spreadsheet->quit();
    }
    AutomationSession(const AutomationSession&) = delete;
    AutomationSession& operator=(const AutomationSession&) = delete;

    // True when an automation object was created.
    explicit operator bool() const { return m_spreadsheet != nullptr; }
    // The automation object; only when one was created.
    Spreadsheet* operator->() const { return m_spreadsheet.get(); }
    Spreadsheet& operator*() const { return *m_spreadsheet; }

private:
    std::unique_ptr<Spreadsheet> m_spreadsheet;
};

} // namespace tallivor
