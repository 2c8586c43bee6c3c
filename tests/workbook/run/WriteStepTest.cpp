/*
 * Exercises WriteRows, which takes list rows, a WriteRequest, a factory for spreadsheet objects
 * and a set of hooks, and returns a WriteOutcome, as well as TargetRows, which picks the sheet row
 * each list row lands in. The fixture's write() connects the hooks to recorders for progress
 * percentages, row selections and the start of writing. It also counts cancel polls and confirms
 * cancellation once they exceed cancelAfterPolls. FakeWorkbook logs each call as a string, such as
 * "open /out.xlsx rw", "format <row> <column>", "value <row> <column> ..." and "quit". It keeps
 * the cells as saved, and it can fail on open, save, locked cells or refused cells. The tests read
 * that log and those saved cells to check what was written, in which order, and what was left
 * alone.
 */
#include "workbook/run/WriteStep.h"

#include "tests/workbook/run/FakeSpreadsheet.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace tallivor {
namespace {

using test::FakeWorkbook;

// The separator between name parts in ResultRow::parts, with a space on each side.
const std::string sep = " \xE2\x81\x9E ";

// A is 1, matching the 1-based column numbers in the request and in the fake's cells.
enum Column { A = 1, B, C, D, E, F, G, H, I, J };

class WriteStepTest : public testing::Test {
protected:
    WriteStepTest()
    {
        request.targetPath = "/out.xlsx";
        request.columns = {.gender = B, .address = C, .parts = {D, E, F, G, H}, .salutationLine = I, .recipientLine = J};
        request.addressMale = "Sehr geehrter Herr";
        request.addressFemale = "Sehr geehrte Frau";
        request.addressUnknown = "Hallo";
    }

    WriteOutcome write(const std::vector<ResultRow>& rows)
    {
        WriteHooks hooks;
        hooks.step.progress = [this](int percent) { progress.push_back(percent); };
        // Returns true from the poll after cancelAfterPolls. With the default 1 << 30 that is
        // never reached.
        hooks.step.cancelConfirmed = [this] { return ++polls > cancelAfterPolls; };
        hooks.writingBegins = [this] { ++writingBegan; };
        hooks.selectRow = [this](std::size_t i) { selections.push_back(static_cast<int>(i)); };
        // -1 in selections marks clearing the selection.
        hooks.clearSelection = [this] { selections.push_back(-1); };
        // The factory hands WriteRows a fresh spreadsheet object on the shared fake workbook.
        return WriteRows(rows, request, [this] { return workbook.create(); }, hooks);
    }

    std::string saved(long long row, int column) const { return workbook.savedCell(row, column); }

    FakeWorkbook workbook;
    WriteRequest request;
    std::vector<int> progress;
    std::vector<int> selections;
    int polls = 0;
    int cancelAfterPolls = 1 << 30;
    int writingBegan = 0;
};

TEST_F(WriteStepTest, WritesGenderAddressPartsAndBothLinesIntoTheirColumns)
{
    const auto outcome = write({{2, "Herr Dr. Hans Müller", "M", "Hans" + sep + "Müller" + sep + "Dr." + sep + "Herr",
                                 "Sehr geehrter Herr Dr. Müller", "Herrn Dr. Hans Müller"},
                                {3, "Frau Anna-Lena Schmidt", "F", "Anna-Lena" + sep + "Schmidt" + sep + sep + "Frau",
                                 "Sehr geehrte Frau Schmidt", "Frau Anna-Lena Schmidt"},
                                {4, "John Smith Jr.", "M", "John" + sep + "Smith" + sep + sep + sep + "Jr.",
                                 "Sehr geehrter Herr O'Smith", ""}});
    // All three rows are written and saved, the target is opened for writing first, it is quit
    // last, and writingBegins fires exactly once.
    ASSERT_TRUE(outcome.saved());
    EXPECT_EQ(outcome.rowsWritten, 3u);
    EXPECT_EQ(workbook.log.front(), "open /out.xlsx rw");
    EXPECT_EQ(workbook.log.back(), "quit");
    EXPECT_EQ(writingBegan, 1);

    const std::vector<std::vector<std::string>> expected{
        {"M", "Sehr geehrter Herr", "Hans", "Müller", "Dr.", "Herr", "", "Sehr geehrter Herr Dr. Müller",
         "Herrn Dr. Hans Müller"},
        {"F", "Sehr geehrte Frau", "Anna-Lena", "Schmidt", "", "Frau", "", "Sehr geehrte Frau Schmidt",
         "Frau Anna-Lena Schmidt"},
        // An empty line leaves its cell as it was.
        {"M", "Sehr geehrter Herr", "John", "Smith", "", "", "Jr.", "Sehr geehrter Herr O'Smith", ""},
    };
    for (long long row = 2; row <= 4; ++row) {
        for (int column = B; column <= J; ++column) {
            SCOPED_TRACE(testing::Message() << "row " << row << " column " << column);
            EXPECT_EQ(saved(row, column), expected[row - 2][column - B]);
        }
    }
    // The exact progress sequence reported for three rows.
    EXPECT_EQ(progress, (std::vector<int>{1, 0, 100}));
}

TEST_F(WriteStepTest, ARowIsWrittenInColumnOrderAndTheLaterResultWinsASharedColumn)
{
    // The lines before the parts, and the salutation line sharing the gender's column: the user agreed to that.
    request.columns = {.gender = F, .address = B, .parts = {G, H, 0, 0, 0}, .salutationLine = F, .recipientLine = A};
    // With gender and salutation line both in F, F is written twice. The later value, the
    // salutation line, is the one saved.
    ASSERT_TRUE(write({{2, "Hans Müller", "M", "Hans" + sep + "Müller", "Sehr geehrter Herr Müller", "Herrn Hans Müller"}})
                    .saved());
    std::vector<int> columns;
    for (const std::string& entry : workbook.log) {
        if (entry.starts_with("value 2 "))
            columns.push_back(std::stoi(entry.substr(8)));
    }
    // Values go out in ascending column order. Within F, gender comes before the salutation line.
    EXPECT_EQ(columns, (std::vector<int>{A, B, F, F, G, H}));
    EXPECT_EQ(saved(2, F), "Sehr geehrter Herr Müller");
    EXPECT_EQ(saved(2, A), "Herrn Hans Müller");
}

TEST_F(WriteStepTest, TheGenderColumnGetsTheUsersLettersAndTheAddressStaysRight)
{
    const struct {
        const char* name;
        GenderLetters letters;
        std::vector<std::string> genders; // written for M, F, ?, and a row without a gender value
    } cases[] = {
        {"defaults", {}, {"M", "F", "?", ""}},
        {"German letters", {"m", "w", "?"}, {"m", "w", "?", ""}},
        {"words", {"Herr", "Frau", "unbekannt"}, {"Herr", "Frau", "unbekannt", ""}},
        {"unknown left out", {"m", "w", ""}, {"m", "w", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fake is reset for each case so no saved cell carries over.
        workbook = FakeWorkbook{};
        request.genderLetters = c.letters;
        ASSERT_TRUE(write({{1, "Hans Meier", "M", "Hans"}, {2, "Anna Meier", "F", "Anna"}, {3, "Kim Lee", "?", "Kim"},
                           {4, "Meier GmbH", "", ""}})
                        .saved());
        for (long long row = 1; row <= 4; ++row)
            EXPECT_EQ(saved(row, B), c.genders[static_cast<std::size_t>(row - 1)]) << "row " << row;
        // The address is chosen from the internal gender value, whatever letters the user picked
        // for column B.
        EXPECT_EQ(saved(1, C), "Sehr geehrter Herr");
        EXPECT_EQ(saved(2, C), "Sehr geehrte Frau");
        EXPECT_EQ(saved(3, C), "Hallo");
    }
}

TEST_F(WriteStepTest, EveryWrittenCellBecomesATextCellFirst)
{
    write({{1, "007 Bond", "", "007" + sep + "Bond"}, {2, "Kim Lee", "?", "Kim" + sep + "Lee"}});
    int values = 0;
    for (std::size_t i = 0; i < workbook.log.size(); ++i) {
        const auto& entry = workbook.log[i];
        if (!entry.starts_with("value "))
            continue;
        ++values;
        ASSERT_GT(i, 0u);
        // Takes the text from position 6 up to the second space after it, that is "<row>
        // <column>". For example, "value 1 4 007" gives "1 4".
        const auto cell = entry.substr(6, entry.find(' ', entry.find(' ', 6) + 1) - 6);
        EXPECT_EQ(workbook.log[i - 1], "format " + cell) << entry;
    }
    // Row 1 has no gender, so its address and two parts make 3 writes. Row 2 adds a gender cell,
    // making 4, for 7 in all.
    EXPECT_EQ(values, 1 + 2 + 2 + 2);
    // "007" is stored as text, leading zeros included.
    EXPECT_EQ(saved(1, D), "007");
}

TEST_F(WriteStepTest, GenderCellSkippedForEmptyGenderButAddressWritten)
{
    workbook.cells[{1, B}] = "earlier gender";
    write({{1, "Xyz Qwerty", "", "Xyz" + sep + "Qwerty"}, {2, "Kim Lee", "?", "Kim" + sep + "Lee"}});
    EXPECT_EQ(saved(1, B), "earlier gender");
    EXPECT_EQ(saved(1, C), "Hallo");
    EXPECT_EQ(saved(2, B), "?");
    EXPECT_EQ(saved(2, C), "Hallo");
}

TEST_F(WriteStepTest, UnsetColumnsAndEmptyPartsLeaveCellsAsTheyWere)
{
    // Column 0 means unset. The remaining members of columns are zero here, so the salutation and
    // recipient lines are not written either.
    request.columns = {.gender = 0, .address = 0, .parts = {D, E, F, 0, 0}};
    workbook.cells = {{{1, B}, "keep B"}, {{1, C}, "keep C"}, {{1, F}, "keep title"}, {{1, G}, "keep G"},
                      {{1, I}, "keep I"}};
    // Part 2 (the title) is empty, so F is kept. Part 3 ("Herr") has column 0, so G is kept.
    write({{1, "Herr Hans O'Neil", "M", "Hans" + sep + "O'Neil" + sep + sep + "Herr", "Sehr geehrter Herr O'Neil"}});
    EXPECT_EQ(saved(1, B), "keep B");
    EXPECT_EQ(saved(1, C), "keep C");
    EXPECT_EQ(saved(1, D), "Hans");
    EXPECT_EQ(saved(1, E), "O'Neil");
    EXPECT_EQ(saved(1, F), "keep title");
    EXPECT_EQ(saved(1, G), "keep G");
    EXPECT_EQ(saved(1, I), "keep I");
}

TEST_F(WriteStepTest, TargetRowsByOutputMode)
{
    const std::vector<ResultRow> rows{{2, "Anna", "F", "Anna"}, {3, "", "", ""}, {5, "Hans", "M", "Hans"}};
    struct Case {
        const char* name;
        bool consecutive;
        long long firstRow;
        std::vector<long long> targets;
    } cases[] = {
        {"rows as read", false, 1, {2, 0, 5}},
        {"rows as read, below a heading row", false, 2, {2, 0, 5}},
        {"numbered consecutively", true, 1, {1, 0, 2}},
        {"numbered consecutively below the target's heading row", true, 2, {2, 0, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty list row gets 0 and uses no target row. As read, the sheet row is returned
        // whatever firstRow is. Consecutive numbering starts at firstRow and moves on by one for
        // each non-empty row.
        TargetRows targets(c.consecutive, c.firstRow);
        for (std::size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(targets.next(rows[i]), c.targets[i]) << "list row " << i;
    }

    request.consecutiveRows = true;
    // Only the first part is written, into column A.
    request.columns = {.parts = {A}};
    write(rows);
    EXPECT_EQ(saved(1, A), "Anna");
    EXPECT_EQ(saved(2, A), "Hans");
    EXPECT_EQ(saved(3, A), "");
    EXPECT_EQ(saved(5, A), "");

    // The target's heading row stays as it was.
    workbook = FakeWorkbook{};
    workbook.cells[{1, A}] = "Vorname";
    // Numbering starts at 2, so the heading in row 1 is not overwritten.
    request.firstConsecutiveRow = 2;
    const WriteOutcome outcome = write(rows);
    EXPECT_EQ(saved(1, A), "Vorname");
    EXPECT_EQ(saved(2, A), "Anna");
    EXPECT_EQ(saved(3, A), "Hans");
    EXPECT_EQ(outcome.firstRowWritten, 2);
    EXPECT_EQ(outcome.lastRowWritten, 3);
}

TEST_F(WriteStepTest, CancelSavesWhatWasWritten)
{
    std::vector<ResultRow> rows;
    for (long long row = 1; row <= 10; ++row)
        rows.push_back({row, "Name " + std::to_string(row), "M", "Name"});
    // The fifth poll confirms cancellation. Rows 1 to 4 are written, and the workbook is saved
    // exactly once.
    cancelAfterPolls = 4;
    const auto outcome = write(rows);
    EXPECT_TRUE(outcome.saved());
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_EQ(outcome.rowsWritten, 4u);
    EXPECT_EQ(saved(4, D), "Name");
    EXPECT_EQ(saved(5, D), "");
    EXPECT_EQ(workbook.saveCount, 1);
    // A full bar would claim every row was written.
    EXPECT_LT(progress.back(), 100);
}

TEST_F(WriteStepTest, ProgressAndSelectionEveryHundredListRows)
{
    std::vector<ResultRow> rows(250, ResultRow{1, "x", "M", "x"});
    write(rows);
    // Progress is taken at list rows 100 and 200 of 250: 100 * 100 / 250 is 40 and 200 * 100 / 250
    // is 80. It ends at 100.
    EXPECT_EQ(progress, (std::vector<int>{1, 0, 40, 80, 100}));
    // Selections fall on indices 0, 100 and 200, then on the last row (249), then the selection is
    // cleared.
    EXPECT_EQ(selections, (std::vector<int>{0, 100, 200, 249, -1}));
}

TEST_F(WriteStepTest, ALockedTargetCellRefusesTheWholeWriting)
{
    // Row 7 comes last and only its title column is locked: not even the rows before it are written.
    workbook.locked = {{7, F}};
    const auto outcome = write({{2, "Anna", "F", "Anna" + sep + "Schmidt"},
                                {7, "Dr. Hans Meier", "M", "Hans" + sep + "Meier" + sep + "Dr."}});
    EXPECT_EQ(outcome.status, StepStatus::CellsLocked);
    EXPECT_NE(outcome.error.find("locked"), std::string::npos) << outcome.error;
    // No writing begins, nothing is saved and the target is quit once.
    EXPECT_EQ(writingBegan, 0);
    EXPECT_EQ(workbook.saveCount, 0);
    EXPECT_EQ(workbook.quitCount, 1);
    for (const auto& entry : workbook.log)
        EXPECT_FALSE(entry.starts_with("value") || entry.starts_with("format")) << entry;

    // The two lines are checked like every other result.
    for (const Column locked : {I, J}) {
        workbook = FakeWorkbook{};
        workbook.locked = {{2, locked}};
        EXPECT_EQ(write({{2, "Anna Roth", "F", "Anna" + sep + "Roth", "Sehr geehrte Frau Roth", "Frau Anna Roth"}}).status,
                  StepStatus::CellsLocked);
        EXPECT_EQ(workbook.saveCount, 0);
    }

    // A locked cell that nothing is written into does not matter.
    workbook = FakeWorkbook{};
    // Row 2's title part is empty, so F is not written there. Row 7 is not in the list.
    workbook.locked = {{7, F}, {2, F}};
    EXPECT_EQ(write({{2, "Anna", "F", "Anna" + sep + "Schmidt"}}).status, StepStatus::Done);
}

TEST_F(WriteStepTest, FailuresWriteNothingAndQuit)
{
    struct Case {
        const char* name;
        bool failOpen, readOnly, failSave;
        StepStatus status;
        bool writingBegins;
        // A non-empty name asks WriteRows to open that sheet. The default "" asks for no
        // particular sheet.
        const char* sheet = "";
    } cases[] = {
        {"open fails", true, false, false, StepStatus::OpenFailed, false},
        {"read-only", false, true, false, StepStatus::ReadOnly, false},
        {"cell refused", false, false, false, StepStatus::CellRefused, true},
        {"save fails", false, false, true, StepStatus::SaveFailed, true},
        {"no such sheet", false, false, false, StepStatus::SheetMissing, false, "Kunden"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        workbook = FakeWorkbook{};
        request.sheetName = c.sheet;
        workbook.failOpen = c.failOpen;
        workbook.readOnly = c.readOnly;
        workbook.failSave = c.failSave;
        // Only the address cell of row 1 refuses its value.
        if (c.status == StepStatus::CellRefused)
            workbook.refused = {{1, C}};
        writingBegan = 0;
        progress.clear();
        const auto outcome = write({{1, "Anna", "F", "Anna"}});
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_FALSE(outcome.saved());
        // Open failing, read-only targets and missing sheets stop before writing begins. Refused
        // cells and failed saves stop after it.
        EXPECT_EQ(writingBegan == 1, c.writingBegins);
        EXPECT_EQ(workbook.saveCount, 0);
        EXPECT_EQ(workbook.quitCount, 1);
        // A failed run never reports full progress.
        EXPECT_NE(progress.back(), 100);
        // The error names "save", "refused", or the target path for failures at open time.
        const char* named = c.failSave ? "save" : c.status == StepStatus::CellRefused ? "refused" : "/out.xlsx";
        EXPECT_NE(outcome.error.find(named), std::string::npos) << outcome.error;
    }
    // The last case left "Kunden" in the request.
    request.sheetName.clear();
    // A cell that refuses its value ends the writing there: nothing after it is written, nothing saved.
    workbook = FakeWorkbook{};
    workbook.refused = {{1, E}};
    const auto refused = write({{1, "Anna Roth", "F", "Anna" + sep + "Roth"}, {2, "Hans", "M", "Hans"}});
    EXPECT_EQ(refused.status, StepStatus::CellRefused);
    EXPECT_EQ(refused.rowsWritten, 0u);
    EXPECT_EQ(workbook.log.back(), "quit");
    EXPECT_EQ(std::count_if(workbook.log.begin(), workbook.log.end(),
                            [](const std::string& entry) { return entry.starts_with("value 2"); }),
              0);
    // A read-only target names why, so the user can mend it.
    workbook = FakeWorkbook{};
    workbook.readOnly = true;
    workbook.readOnlyReason = "sie ist in einem Office-Programm geöffnet (Sperrdatei /d/.~lock.out.xlsx#)";
    EXPECT_NE(write({{1, "Anna", "F", "Anna"}}).error.find(workbook.readOnlyReason), std::string::npos);
    // The sheet named is the one opened for writing.
    workbook = FakeWorkbook{};
    workbook.sheets = {"Tabelle1", "Kunden"};
    request.sheetName = "Kunden";
    EXPECT_TRUE(write({{1, "Anna", "F", "Anna"}}).saved());
    EXPECT_EQ(workbook.log.front(), "open /out.xlsx rw [Kunden]");
    // A factory that returns no object ends the run with NoAutomationObject. Here the rows and
    // hooks are empty.
    EXPECT_EQ(WriteRows({}, request, [] { return std::unique_ptr<Spreadsheet>(); }, {}).status,
              StepStatus::NoAutomationObject);
}

} // namespace
} // namespace tallivor
