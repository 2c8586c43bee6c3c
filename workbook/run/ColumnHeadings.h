#pragma once
// What the main window shows of a workbook before a run: its sheets, for the sheet list, and the headings of its
// columns, the first row of the sheet chosen, for the column lists. Qt-free.

#include "workbook/run/RunStep.h"

#include <string>
#include <vector>

namespace tallivor {

// A workbook's sheets and headings.
struct WorkbookOutline {
    std::vector<std::string> sheetNames; // in tab order; empty when the workbook cannot be opened
    bool sheetMissing = false;           // the workbook has no sheet of the name chosen
    std::vector<std::string> headings;   // row 1 of the sheet chosen; empty when none were asked for or readable
};

// Opens the workbook at path read-only with the sheet named sheetName (empty: the active one) through one
// automation object that is quit afterwards, and reads its sheets' names and the displayed texts of row 1,
// columns 1 to headingColumns (none for 0); an empty text for an empty cell.
WorkbookOutline ReadWorkbookOutline(const std::string& path, const SpreadsheetFactory& createSpreadsheet,
                                    const std::string& sheetName, int headingColumns);

// The headings alone: row 1, columns 1 to columns, of the sheet named sheetName (empty: the active one). Nothing
// when the workbook or the sheet cannot be opened.
std::vector<std::string> ReadColumnHeadings(const std::string& path, const SpreadsheetFactory& createSpreadsheet,
                                            int columns, const std::string& sheetName = {});

// A column list entry: the column's letter, and with a heading "A – Name" (blanks around the heading and line
// breaks inside it made single blanks).
std::string ColumnEntry(const std::string& letter, const std::string& heading);

} // namespace tallivor
