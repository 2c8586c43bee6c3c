#pragma once
// Reading a workbook: the name column (or the columns of the name's parts) of one sheet, row by row, each
// name analysed into a result row. Qt-free.

#include "names/FirstNameSalutation.h"
#include "names/NameAnalysis.h"
#include "names/RecipientLine.h"
#include "names/SalutationLine.h"
#include "workbook/run/NameForm.h"
#include "workbook/run/ResultRow.h"
#include "workbook/run/RunStep.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallivor {

class FirstNameDatabase;

// The options of a reading, as the main window's controls held them.
struct ReadRequest {
    std::string inputPath;
    std::string sheetName;    // the sheet read; empty: the active one
    int nameColumn = 1;       // 1 = A ... 52 = AZ; the full names or first names
    NameForm form = NameForm::FullName;
    InputColumns inputColumns; // the columns read for names in separate columns
    std::string rowSelection; // as typed
    bool headerRow = false;   // reading starts at row 2
    // Threads that analyse at once, the reading one included; above 1 the analyser is called from several
    // threads at the same time.
    unsigned analysisThreads = 1;
};

// The analysis threads worth starting on this machine: one per core, a few at most (each keeps its own memory
// of recent answers).
unsigned AnalysisThreadsOfThisMachine();

// What the analysis of one cell gives, UTF-8.
struct AnalysedName {
    std::string resultLine; // gender value, line feed, parts text
    std::string salutation; // the whole letter salutation line
    std::string recipient;  // the name line of the address block
    // For names in separate columns: the row's cells as the result list shows them, in place of the text analysed.
    std::optional<std::string> shownText;
    NameKind kind = NameKind::Person;           // whom the name names
    GenderSource source = GenderSource::None;   // where the gender came from
};

// Analyses one cell text; for names in separate columns the row's four cells joined by CellSeparator.
using NameAnalyser = std::function<AnalysedName(std::string_view cellText)>;

// Joins the cells of a row of names in separate columns (salutation, title, first names, last name) into the one
// text an analyser takes. Cells never hold it: the reading makes it a space.
inline constexpr char CellSeparator = '\x1F';

// The texts the lines of a name are made of.
struct LineTexts {
    SalutationTexts salutations;
    SalutationName salutationName = SalutationName::LastName; // the name the salutation line greets with
    RecipientWords recipients;
};

// The analysis of a form of names. The database must outlive the analyser.
NameAnalyser MakeNameAnalyser(NameForm form, const FirstNameDatabase& database, GenderValues values,
                              LineTexts texts = {});

// What a reading produced.
struct ReadOutcome {
    StepStatus status = StepStatus::Done;
    bool cancelled = false;      // the user ended the loop early; the rows so far are kept
    std::string error;           // the engine's description when opening failed
    std::vector<ResultRow> rows; // one per selected row, in row order, empty cells included
    std::size_t rowsToRead = 0;  // the selected rows from the first row to the last used one: what a whole reading reads
    std::size_t uncomputedFormulas = 0; // rows whose name cell holds a formula without a stored result
};

// The cell text as a name: line breaks count as spaces, so a name written on two lines is read as one.
std::string OneLineCellText(std::string text);

// ReadWorkbook without its window: opens the input read-only, reads every selected row from the first row to
// the last used one and analyses it. Progress: 1 at the start, row x 100 / last row at every hundredth row,
// 100 at the end of a loop that ran to its end.
ReadOutcome ReadRows(const ReadRequest& request, const SpreadsheetFactory& createSpreadsheet,
                     const NameAnalyser& analyse, const StepHooks& hooks);

} // namespace tallivor
