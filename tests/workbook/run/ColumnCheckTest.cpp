#include "workbook/run/ColumnCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tallivor {
namespace {

using Kind = ColumnProblem::Kind;

struct CheckCase {
    const char* name;
    int nameColumn;
    OutputColumns columns;
    bool writesIntoInput;
    bool firstNamesOnly;
    std::vector<Kind> invalid;
    std::vector<Kind> conflicts;
};

std::vector<Kind> kinds(const std::vector<ColumnProblem>& problems)
{
    std::vector<Kind> result;
    for (const ColumnProblem& problem : problems)
        result.push_back(problem.kind);
    return result;
}

TEST(ColumnCheck, FindsImpossibleAndDestructiveColumnChoices)
{
    const CheckCase cases[] = {
        {"distinct columns", 1, {2, 3, {4, 5, 6, 7, 8}}, true, false, {}, {}},
        {"nothing written", 1, {}, true, false, {}, {}},
        {"no names column chosen", 0, {2}, true, false, {Kind::BadNameColumn}, {}},
        {"names column beyond the sheet", 20001, {2}, true, false, {Kind::BadNameColumn}, {}},
        {"output column beyond the sheet", 1, {16385}, true, false, {Kind::BadOutputColumn}, {}},
        {"output column not in the list", 1, {2, -1}, true, false, {Kind::BadOutputColumn}, {}},
        {"gender into the names", 1, {1}, true, false, {}, {Kind::OverwritesNames}},
        {"names column of another workbook", 1, {1}, false, false, {}, {}},
        {"two results share a column", 1, {3, 3}, false, false, {}, {Kind::SharedColumn}},
        {"shared and the names column", 2, {2, 0, {2, 0, 0, 0, 0}}, true, false, {},
         {Kind::SharedColumn, Kind::OverwritesNames}},
        // A first-names-only run writes the first part only: the other part columns are never used.
        {"first names only ignores the other parts", 1, {2, 3, {4, 4, 1, 3, 0}}, true, true, {}, {}},
        {"first names only with its part on the gender", 1, {2, 0, {2, 0, 0, 0, 0}}, true, true, {},
         {Kind::SharedColumn}},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ColumnCheck check = CheckColumns(c.nameColumn, c.columns, c.writesIntoInput, c.firstNamesOnly, 16384);
        EXPECT_EQ(kinds(check.invalid), c.invalid);
        EXPECT_EQ(kinds(check.conflicts), c.conflicts);
        EXPECT_EQ(check.ok(), c.invalid.empty() && c.conflicts.empty());
    }
}

TEST(ColumnCheck, NamesTheResultsAndTheColumnConcerned)
{
    const ColumnCheck check = CheckColumns(3, {3, 5, {0, 5, 0, 0, 5}}, true, false, 16384);
    ASSERT_EQ(check.conflicts.size(), 2u);
    EXPECT_EQ(check.conflicts[0].kind, Kind::OverwritesNames);
    EXPECT_EQ(check.conflicts[0].column, 3);
    EXPECT_EQ(check.conflicts[0].results, std::vector<RunResult>{RunResult::Gender});
    EXPECT_EQ(check.conflicts[1].kind, Kind::SharedColumn);
    EXPECT_EQ(check.conflicts[1].column, 5);
    EXPECT_EQ(check.conflicts[1].results,
              (std::vector<RunResult>{RunResult::Address, RunResult::Last, RunResult::Suffix}));
}

} // namespace
} // namespace tallivor
