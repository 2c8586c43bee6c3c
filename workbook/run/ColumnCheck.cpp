#include "workbook/run/ColumnCheck.h"

#include <map>

namespace tallivor {

ColumnCheck CheckColumns(int nameColumn, const OutputColumns& columns, bool writesIntoInput, bool firstNamesOnly,
                         int maxColumn)
{
    ColumnCheck check;
    if (nameColumn < 1 || nameColumn > maxColumn)
        check.invalid.push_back({ColumnProblem::Kind::BadNameColumn, nameColumn, {}});

    // Only columns that are written count: a first-names-only run writes no part but the first.
    std::vector<std::pair<RunResult, int>> written{{RunResult::Gender, columns.gender},
                                                   {RunResult::Address, columns.address}};
    const RunResult parts[] = {RunResult::First, RunResult::Last, RunResult::Title, RunResult::Praefix,
                               RunResult::Suffix};
    for (std::size_t part = 0; part < columns.parts.size(); ++part) {
        if (firstNamesOnly && part > 0)
            break;
        written.emplace_back(parts[part], columns.parts[part]);
    }

    std::map<int, std::vector<RunResult>> byColumn;
    for (const auto& [result, column] : written) {
        if (column == 0)
            continue;
        if (column < 0 || column > maxColumn) {
            check.invalid.push_back({ColumnProblem::Kind::BadOutputColumn, column, {result}});
            continue;
        }
        byColumn[column].push_back(result);
    }
    for (const auto& [column, results] : byColumn) {
        if (results.size() > 1)
            check.conflicts.push_back({ColumnProblem::Kind::SharedColumn, column, results});
        if (writesIntoInput && column == nameColumn)
            check.conflicts.push_back({ColumnProblem::Kind::OverwritesNames, column, results});
    }
    return check;
}

} // namespace tallivor
