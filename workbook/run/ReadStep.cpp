#include "workbook/run/ReadStep.h"

#include <algorithm>

#include "workbook/run/RowSelection.h"

namespace tallivor {

std::string OneLineCellText(std::string text)
{
    std::string line;
    line.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue; // CR LF is one break
        line += c == '\r' || c == '\n' ? ' ' : c;
    }
    return line;
}

ReadOutcome ReadRows(const ReadRequest& request, const SpreadsheetFactory& createSpreadsheet,
                     const NameAnalyser& analyse, const StepHooks& hooks)
{
    const auto progress = [&hooks](int percent) {
        if (hooks.progress)
            hooks.progress(percent);
    };
    progress(1);
    const auto selection = RowSelection::parse(request.rowSelection);

    ReadOutcome outcome;
    AutomationSession spreadsheet(createSpreadsheet ? createSpreadsheet() : nullptr);
    if (!spreadsheet) {
        outcome.status = StepStatus::NoAutomationObject;
        return outcome;
    }
    if (!spreadsheet->open(request.inputPath, true)) {
        outcome.status = StepStatus::OpenFailed;
        outcome.error = spreadsheet->errorMessage();
        return outcome;
    }

    const long long lastRow = spreadsheet->lastUsedRow();
    const long long firstRow = request.headerRow ? 2 : 1;
    // Room for every row at once (up to a full sheet): growing the list row by row moves all rows read so far
    // again and again.
    constexpr long long kFullSheetRows = 1048576;
    if (lastRow >= firstRow)
        outcome.rows.reserve(static_cast<std::size_t>(std::min(lastRow - firstRow + 1, kFullSheetRows)));
    for (long long row = firstRow; row <= lastRow; ++row) {
        if (hooks.cancelConfirmed && hooks.cancelConfirmed()) {
            outcome.cancelled = true;
            break;
        }
        // The bar follows the row number, so rows outside the selection move it too.
        if (row % 100 == 0)
            progress(static_cast<int>(row * 100 / lastRow));
        if (!selection.selects(row))
            continue;
        std::string cellText = OneLineCellText(spreadsheet->cellText(row, request.nameColumn));
        if (cellText.empty() && spreadsheet->uncomputedFormula(row, request.nameColumn))
            ++outcome.uncomputedFormulas;
        AnalysedName analysed = analyse(cellText);
        outcome.rows.push_back(
            MakeResultRow(row, std::move(cellText), analysed.resultLine, std::move(analysed.salutation)));
    }
    if (!outcome.cancelled)
        progress(100);
    return outcome;
}

} // namespace tallivor
