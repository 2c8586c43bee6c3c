#pragma once
// Writing the result list into a workbook: gender value, address phrase, the five name parts, the salutation line
// and the recipient line into their columns, each cell made a text cell first, then the workbook saved. Qt-free.

#include "workbook/run/ResultRow.h"
#include "workbook/run/RunStep.h"

#include <array>
#include <cstddef>
#include <functional>
#include <span>
#include <string>

namespace tallivor {

// The nine output columns; 0 means the value is not written, else 1 = A ... 52 = AZ.
struct OutputColumns {
    int gender = 0;
    int address = 0;
    std::array<int, 5> parts{}; // first, last, title, salutation word, suffix
    int salutationLine = 0;     // the whole letter salutation line
    int recipientLine = 0;      // the name line of the address block
};

// What is written into the gender column for each gender the analysis finds, in the user's language: "M", "F"
// and "?" unless the user chose others ("m", "w", "?").
struct GenderLetters {
    std::string male = "M";
    std::string female = "F";
    std::string unknown = "?";

    // The text written for a gender value of the analysis ("M", "F", "?"); another value is written as it is.
    const std::string& written(const std::string& genderValue) const;
};

// The options of a writing, as the main window's controls held them when the run started.
struct WriteRequest {
    std::string targetPath;
    std::string sheetName;        // the sheet written; empty: the active one
    bool consecutiveRows = false; // output mode 2: target rows numbered in list order, from firstConsecutiveRow
    // With a heading row (the header-row box ticked), the target's row 1 holds headings too: numbering starts
    // below it, at 2.
    long long firstConsecutiveRow = 1;
    OutputColumns columns;
    std::string addressMale;      // the three address phrases, UTF-8
    std::string addressFemale;
    std::string addressUnknown;
    GenderLetters genderLetters;
};

// Hooks of a writing beyond progress and cancel.
struct WriteHooks {
    StepHooks step;
    // Called once the target is open for writing, before the first row: the write button goes off here.
    std::function<void()> writingBegins;
    // Selects list row i (every hundredth row, and the last row handled at the end).
    std::function<void(std::size_t index)> selectRow;
    // Clears the list's selection after the loop.
    std::function<void()> clearSelection;
};

// What a writing did.
struct WriteOutcome {
    StepStatus status = StepStatus::Done;
    bool cancelled = false;    // the loop ended early; what was written up to then is saved
    std::string error;         // what failed and where: a failed open or save, a read-only target
    std::size_t rowsWritten = 0;  // list rows whose values were written (rows with a cell text)
    std::size_t rowsToWrite = 0;  // list rows with a cell text: what a full writing writes
    long long firstRowWritten = 0; // the first and last sheet rows of the target that got values; 0 for none
    long long lastRowWritten = 0;

    // True when the results reached the file.
    bool saved() const { return status == StepStatus::Done; }
};

// The sheet row that a list row goes to: its own row number, or with consecutive rows the next counter value,
// starting at firstRow. Rows with an empty cell text get none (0) and do not advance the counter.
class TargetRows {
public:
    explicit TargetRows(bool consecutive, long long firstRow = 1) : m_consecutive(consecutive), m_counter(firstRow) {}

    // The target row of the next list row, 0 when it is not written.
    long long next(const ResultRow& row);

private:
    bool m_consecutive;
    long long m_counter;
};

// WriteResults without its window: opens the target for writing, writes every list row with a cell text,
// saves. Progress: 1 at the start, i x 100 / rows at every hundredth list row i, 100 after saving unless
// cancelled.
WriteOutcome WriteRows(std::span<const ResultRow> rows, const WriteRequest& request,
                       const SpreadsheetFactory& createSpreadsheet, const WriteHooks& hooks);

} // namespace tallivor
