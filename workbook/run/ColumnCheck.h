#pragma once
// The column choices of a run checked before anything is read or written: columns that cannot exist, and
// results that would overwrite each other or the names. Qt-free.

#include "workbook/run/WriteStep.h"

#include <string_view>
#include <vector>

namespace tallivor {

// The results a run writes, in the order of the output columns: gender, address, then the five parts.
enum class RunResult { Gender, Address, First, Last, Title, Praefix, Suffix };

// One thing wrong with the column choices.
struct ColumnProblem {
    enum class Kind {
        BadNameColumn,   // the names column is no column of a sheet (or none is chosen)
        BadOutputColumn, // an output column is no column of a sheet
        SharedColumn,    // two or more results would be written into one column
        OverwritesNames, // a result would be written into the names column of the workbook read
    };
    Kind kind = Kind::BadNameColumn;
    int column = 0;                 // the column concerned as chosen (1 = A); for a bad column the bad value
    std::vector<RunResult> results; // the results concerned; empty for BadNameColumn
};

// The problems of a run's column choices, split by how a run treats them.
struct ColumnCheck {
    std::vector<ColumnProblem> invalid;   // no run can go on with these
    std::vector<ColumnProblem> conflicts; // writing would destroy data; only the user may decide to go on

    // True when nothing is wrong.
    bool ok() const { return invalid.empty() && conflicts.empty(); }
};

// Checks the names column (1 = A; below 1 means none is chosen) and the output columns (0 = not written).
// writesIntoInput: the results go into the workbook the names are read from. firstNamesOnly: only the first
// part is ever written. maxColumn: the last column a choice may name.
ColumnCheck CheckColumns(int nameColumn, const OutputColumns& columns, bool writesIntoInput, bool firstNamesOnly,
                         int maxColumn);

} // namespace tallivor
