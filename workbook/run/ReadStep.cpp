#include "workbook/run/ReadStep.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <thread>

#include "workbook/run/BlockAnalysis.h"
#include "workbook/run/RowSelection.h"

namespace tallivor {

namespace {

// Rows read before their block is analysed.
constexpr std::size_t kBlockRows = 2048;

// Selected rows read and their analysis, in row order.
struct NameBlock {
    std::vector<long long> rows;
    std::vector<std::string> texts;
    std::vector<ResultRow> results;

    // Appends the block's result rows to `target` and empties the block.
    void moveInto(std::vector<ResultRow>& target)
    {
        std::move(results.begin(), results.end(), std::back_inserter(target));
        rows.clear();
        texts.clear();
        results.clear();
    }
};

// The cell text as a separate-columns analyser takes it: one line, and no CellSeparator of its own.
void appendCell(std::string& joined, std::string text)
{
    for (char& c : text) {
        if (c == CellSeparator)
            c = ' ';
    }
    joined += OneLineCellText(std::move(text));
}

} // namespace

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

unsigned AnalysisThreadsOfThisMachine()
{
    constexpr unsigned kMostThreads = 4;
    return std::clamp(std::thread::hardware_concurrency(), 1u, kMostThreads);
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
    spreadsheet->chooseSheet(request.sheetName);
    if (!spreadsheet->open(request.inputPath, true)) {
        outcome.status = spreadsheet->sheetMissing() ? StepStatus::SheetMissing : StepStatus::OpenFailed;
        outcome.error = spreadsheet->errorMessage();
        return outcome;
    }

    const long long lastRow = spreadsheet->lastUsedRow();
    const long long firstRow = request.headerRow ? 2 : 1;
    outcome.rowsToRead = static_cast<std::size_t>(selection.countIn(firstRow, lastRow));
    // Room for every row at once (up to a full sheet): growing the list row by row moves all rows read so far
    // again and again.
    constexpr long long kFullSheetRows = 1048576;
    if (lastRow >= firstRow)
        outcome.rows.reserve(static_cast<std::size_t>(std::min(lastRow - firstRow + 1, kFullSheetRows)));

    // The name of a row: its cell, or for names in separate columns the cells joined by CellSeparator.
    const std::array<int, 4> partColumns{request.inputColumns.salutation, request.inputColumns.title,
                                         request.inputColumns.first, request.inputColumns.last};
    const bool separate = request.form == NameForm::SeparateColumns;
    const auto readName = [&](long long row) {
        if (!separate) {
            std::string cellText = OneLineCellText(spreadsheet->cellText(row, request.nameColumn));
            if (cellText.empty() && spreadsheet->uncomputedFormula(row, request.nameColumn))
                ++outcome.uncomputedFormulas;
            return cellText;
        }
        std::string joined;
        bool uncomputed = false;
        for (std::size_t part = 0; part < partColumns.size(); ++part) {
            if (part > 0)
                joined += CellSeparator;
            const int column = partColumns[part];
            if (column == 0)
                continue;
            const std::size_t before = joined.size();
            appendCell(joined, spreadsheet->cellText(row, column));
            uncomputed = uncomputed || (joined.size() == before && spreadsheet->uncomputedFormula(row, column));
        }
        if (uncomputed)
            ++outcome.uncomputedFormulas;
        return joined;
    };

    // The engine serves one thread, the analysis any number: cells are read a block at a time on this thread,
    // and a block is analysed while the next one is read.
    NameBlock reading;
    NameBlock analysing;
    BlockAnalysis analysis(analyse, std::max(1u, request.analysisThreads));
    long long row = firstRow;
    while (true) {
        while (!outcome.cancelled && row <= lastRow && reading.rows.size() < kBlockRows) {
            if (hooks.cancelConfirmed && hooks.cancelConfirmed()) {
                outcome.cancelled = true;
                break;
            }
            // The bar follows the row number, so rows outside the selection move it too.
            if (row % 100 == 0)
                progress(static_cast<int>(row * 100 / lastRow));
            if (selection.selects(row)) {
                reading.rows.push_back(row);
                reading.texts.push_back(readName(row));
            }
            ++row;
        }
        if (!analysing.rows.empty()) {
            analysis.finish();
            analysing.moveInto(outcome.rows);
        }
        if (reading.rows.empty())
            break;
        std::swap(reading, analysing);
        analysing.results.resize(analysing.texts.size());
        analysis.start(analysing.rows, analysing.texts, analysing.results);
    }
    if (!outcome.cancelled)
        progress(100);
    return outcome;
}

} // namespace tallivor
