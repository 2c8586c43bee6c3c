#pragma once
// The headings of a workbook's columns: the first row of the active sheet, for the column lists. Qt-free.

#include "workbook/run/RunStep.h"

#include <string>
#include <vector>

namespace tallivor {

// The displayed texts of row 1, columns 1 to columns, of the workbook at path, opened read-only through one
// automation object that is quit afterwards; an empty text for an empty cell. Nothing when the workbook
// cannot be opened.
std::vector<std::string> ReadColumnHeadings(const std::string& path, const SpreadsheetFactory& createSpreadsheet,
                                            int columns);

// A column list entry: the column's letter, and with a heading "A – Name" (blanks around the heading and line
// breaks inside it made single blanks).
std::string ColumnEntry(const std::string& letter, const std::string& heading);

} // namespace tallivor
