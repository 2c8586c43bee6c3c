#include "workbook/run/WriteStep.h"

#include "names/NameAnalysis.h"
#include "names/Utf8.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tallivor {

namespace {

// The phrase AddressForGender picks, in the UTF-8 form that is written.
class AddressChooser {
public:
    explicit AddressChooser(const WriteRequest& request)
        : m_request(request)
        , m_phrases{Utf8ToUtf16(request.addressMale), Utf8ToUtf16(request.addressFemale),
                    Utf8ToUtf16(request.addressUnknown)}
    {
    }

    const std::string& phraseFor(std::string_view genderValue) const
    {
        const auto& chosen = AddressForGender(Utf8ToUtf16(genderValue), m_phrases);
        if (&chosen == &m_phrases.male)
            return m_request.addressMale;
        if (&chosen == &m_phrases.female)
            return m_request.addressFemale;
        return m_request.addressUnknown;
    }

private:
    const WriteRequest& m_request;
    AddressPhrases m_phrases;
};

// One cell of a row about to be written.
struct PendingCell {
    int column = 0;
    std::string_view text;
};

// Walks the cells a writing would change, in writing order, until `visit` returns false; false then.
template <typename Visit>
bool forEachTargetCell(std::span<const ResultRow> rows, const WriteRequest& request, Visit visit)
{
    const auto& columns = request.columns;
    TargetRows targetRows(request.consecutiveRows, request.firstConsecutiveRow);
    for (const ResultRow& row : rows) {
        const long long target = targetRows.next(row);
        if (target == 0)
            continue;
        if (columns.gender != 0 && !request.genderLetters.written(row.gender).empty() && !visit(target, columns.gender))
            return false;
        if (columns.address != 0 && !visit(target, columns.address))
            return false;
        const auto parts = SplitParts(row.parts);
        for (std::size_t part = 0; part < parts.size(); ++part) {
            if (columns.parts[part] != 0 && !parts[part].empty() && !visit(target, columns.parts[part]))
                return false;
        }
        if (columns.salutationLine != 0 && !row.salutation.empty() && !visit(target, columns.salutationLine))
            return false;
        if (columns.recipientLine != 0 && !row.recipient.empty() && !visit(target, columns.recipientLine))
            return false;
    }
    return true;
}

} // namespace

const std::string& GenderLetters::written(const std::string& genderValue) const
{
    if (genderValue == "M")
        return male;
    if (genderValue == "F")
        return female;
    if (genderValue == "?")
        return unknown;
    return genderValue;
}

long long TargetRows::next(const ResultRow& row)
{
    if (row.cellText.empty())
        return 0;
    if (m_consecutive)
        return m_counter++;
    return row.row;
}

WriteOutcome WriteRows(std::span<const ResultRow> rows, const WriteRequest& request,
                       const SpreadsheetFactory& createSpreadsheet, const WriteHooks& hooks)
{
    const auto progress = [&hooks](int percent) {
        if (hooks.step.progress)
            hooks.step.progress(percent);
    };
    progress(1);

    WriteOutcome outcome;
    AutomationSession spreadsheet(createSpreadsheet ? createSpreadsheet() : nullptr);
    if (!spreadsheet) {
        outcome.status = StepStatus::NoAutomationObject;
        return outcome;
    }
    spreadsheet->chooseSheet(request.sheetName);
    if (!spreadsheet->open(request.targetPath, false)) {
        outcome.status = spreadsheet->sheetMissing() ? StepStatus::SheetMissing : StepStatus::OpenFailed;
        outcome.error = spreadsheet->errorMessage();
        return outcome;
    }
    if (spreadsheet->isReadOnly()) {
        outcome.status = StepStatus::ReadOnly;
        // The user can only mend what is named: a lock file, missing rights, a password.
        const std::string reason = spreadsheet->readOnlyReason();
        outcome.error = "Die Arbeitsmappe " + request.targetPath + " kann nur schreibgeschützt geöffnet werden: " +
                        (reason.empty() ? "sie ist in einem anderen Programm geöffnet, oder die Schreibrechte fehlen"
                                        : reason);
        return outcome;
    }
    // A locked cell of a protected sheet refuses the whole writing, before a single cell changes.
    Spreadsheet& target = *spreadsheet;
    if (!forEachTargetCell(rows, request, [&target](long long row, int column) { return target.canWrite(row, column); })) {
        outcome.status = StepStatus::CellsLocked;
        outcome.error = spreadsheet->errorMessage();
        return outcome;
    }
    if (hooks.writingBegins)
        hooks.writingBegins();

    const AddressChooser addresses(request);
    const auto& columns = request.columns;
    TargetRows targetRows(request.consecutiveRows, request.firstConsecutiveRow);
    outcome.rowsToWrite = static_cast<std::size_t>(
        std::count_if(rows.begin(), rows.end(), [](const ResultRow& row) { return !row.cellText.empty(); }));
    std::size_t lastHandled = 0;
    // Every written cell becomes a text cell first, so "007" stays the text "007". A cell the workbook refuses
    // ends the writing unsaved: a save now would report results that are not in the file.
    bool refused = false;
    const auto writeText = [&](long long row, int column, std::string_view value) {
        if (!refused && !spreadsheet->setText(row, column, value))
            refused = true;
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (hooks.step.cancelConfirmed && hooks.step.cancelConfirmed()) {
            outcome.cancelled = true;
            break;
        }
        lastHandled = i;
        if (i % 100 == 0) {
            progress(static_cast<int>(i * 100 / rows.size()));
            if (hooks.selectRow)
                hooks.selectRow(i);
        }
        const ResultRow& row = rows[i];
        const long long target = targetRows.next(row);
        if (target == 0)
            continue;

        // The row's cells are written in column order: an engine keeps a row's cells in that order and adds one
        // after the last fastest. Cells of one column keep their order, so the later result still wins there.
        std::array<PendingCell, 9> cells;
        std::size_t count = 0;
        const auto add = [&cells, &count](int column, std::string_view text) { cells[count++] = {column, text}; };
        // The analysis decides in its own letters; the user's letters are what the sheet gets.
        if (columns.gender != 0 && !request.genderLetters.written(row.gender).empty())
            add(columns.gender, request.genderLetters.written(row.gender));
        // An empty gender value still gets the unknown phrase.
        if (columns.address != 0)
            add(columns.address, addresses.phraseFor(row.gender));
        const auto parts = SplitParts(row.parts);
        for (std::size_t part = 0; part < parts.size(); ++part) {
            if (columns.parts[part] != 0 && !parts[part].empty())
                add(columns.parts[part], parts[part]);
        }
        if (columns.salutationLine != 0 && !row.salutation.empty())
            add(columns.salutationLine, row.salutation);
        if (columns.recipientLine != 0 && !row.recipient.empty())
            add(columns.recipientLine, row.recipient);
        // An insertion sort: stable, and without the buffer std::stable_sort would ask for on every row.
        for (std::size_t i = 1; i < count; ++i) {
            for (std::size_t j = i; j > 0 && cells[j - 1].column > cells[j].column; --j)
                std::swap(cells[j - 1], cells[j]);
        }
        for (std::size_t cell = 0; cell < count && !refused; ++cell)
            writeText(target, cells[cell].column, cells[cell].text);
        if (refused)
            break;
        ++outcome.rowsWritten;
        if (outcome.firstRowWritten == 0)
            outcome.firstRowWritten = target;
        outcome.lastRowWritten = target;
    }
    if (!rows.empty() && hooks.selectRow)
        hooks.selectRow(lastHandled);
    if (hooks.clearSelection)
        hooks.clearSelection();
    if (refused) {
        outcome.status = StepStatus::CellRefused;
        outcome.error = spreadsheet->errorMessage();
        outcome.rowsWritten = 0;
        outcome.firstRowWritten = outcome.lastRowWritten = 0;
        return outcome;
    }

    if (!spreadsheet->save()) {
        outcome.status = StepStatus::SaveFailed;
        outcome.error = spreadsheet->errorMessage();
        return outcome;
    }
    // A cancelled writing leaves its bar where it stopped: a full bar would claim every row was written.
    if (!outcome.cancelled)
        progress(100);
    return outcome;
}

} // namespace tallivor
