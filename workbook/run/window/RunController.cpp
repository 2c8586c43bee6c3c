#include "workbook/run/window/RunController.h"

#include "names/Utf8.h"
#include "settings/TextTable.h"
#include "workbook/engines/SpreadsheetEngines.h"
#include "workbook/run/ColumnCheck.h"
#include "workbook/run/ReadStep.h"
#include "workbook/run/RowEdit.h"
#include "workbook/run/WriteStep.h"
#include "workbook/run/window/CancelPoll.h"
#include "workbook/run/window/ProcessingWindow.h"
#include "workbook/run/window/ResultListModel.h"
#include "workbook/run/window/RunHost.h"
#include "workbook/run/window/RunMessages.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace tallivor {

namespace {

// A batch run has no one to press Escape or the hidden cancel button, so letting events through every few
// milliseconds keeps the program answering (hand-overs, the minimised window) without paying for a poll on
// every row of a long list.
constexpr int BatchPollIntervalMs = 10;

// A count with German digit grouping ("20.000").
QString GroupedNumber(std::size_t count)
{
    return QLocale(QLocale::German, QLocale::Germany).toString(static_cast<qulonglong>(count));
}

bool isNonEmptyFile(const std::string& path)
{
    const QFileInfo info(QString::fromStdString(path));
    return info.isFile() && info.size() > 0;
}

QString text(const char* key)
{
    return QString::fromStdString(Text(key));
}

// The warning for each way a step can fail; nullptr for a step that did its work.
const char* failureTextKey(StepStatus status)
{
    switch (status) {
    case StepStatus::Done:
        return nullptr;
    case StepStatus::NoAutomationObject:
        return "TXT00077";
    case StepStatus::OpenFailed:
        return "TXT00081";
    case StepStatus::SheetMissing:
        return "TXT02800";
    case StepStatus::ReadOnly:
        return "TXT00125";
    case StepStatus::SaveFailed:
        return "TXT00138";
    case StepStatus::CellsLocked:
        return "TXT00800";
    case StepStatus::CellRefused:
        return "TXT00820";
    }
    return nullptr;
}

// The last column a column list may name: the columns of a sheet.
constexpr int MaxSheetColumn = 16384;

// The label of a result's column list in the main window.
const char* resultLabelKey(RunResult result)
{
    switch (result) {
    case RunResult::Gender:
        return "TXT00110";
    case RunResult::Address:
        return "TXT00111";
    case RunResult::First:
        return "TXT00112";
    case RunResult::Last:
        return "TXT00113";
    case RunResult::Title:
        return "TXT00114";
    case RunResult::Praefix:
        return "TXT00115";
    case RunResult::Suffix:
        return "TXT00116";
    case RunResult::SalutationLine:
        return "TXT00190";
    case RunResult::RecipientLine:
        return "TXT01000";
    }
    return "";
}

// The label of the list of a column of names in the main window.
std::string inputLabel(NameInputPart part)
{
    switch (part) {
    case NameInputPart::Names:
        return Text("TXT00104");
    case NameInputPart::Salutation:
        return Text("TXT01002");
    case NameInputPart::Title:
        return Text("TXT01003");
    case NameInputPart::First:
        return Text("TXT01004");
    case NameInputPart::Last:
        return Text("TXT01005");
    case NameInputPart::FirstOrLast:
        return Text("TXT01007");
    }
    return {};
}

std::string columnLetters(int column)
{
    std::string name;
    while (column > 0) {
        name.insert(name.begin(), static_cast<char>('A' + (column - 1) % 26));
        column = (column - 1) / 26;
    }
    return name;
}

// A count as a German reader writes it: 8.800.
std::string groupedCount(std::size_t count)
{
    std::string digits = std::to_string(count);
    for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ".");
    return digits;
}

// "1 Zeile", "27 Zeilen".
QString rowsPhrase(std::size_t count)
{
    return count == 1 ? text("TXT02624") : text("TXT02625").arg(GroupedNumber(count));
}

const char* titleKey(RunState state)
{
    switch (state) {
    case RunState::Reading:
        return "TXT02630";
    case RunState::Read:
        return "TXT00123";
    case RunState::ReadCancelled:
        return "TXT02631";
    case RunState::ReadNothing:
        return "TXT02632";
    case RunState::ReadFailed:
        return "TXT02633";
    case RunState::Writing:
        return "TXT02634";
    case RunState::Written:
        return "TXT02635";
    case RunState::WriteCancelled:
        return "TXT02636";
    case RunState::WriteFailed:
        return "TXT02637";
    }
    return "";
}

// "Gelesen: 27 Zeilen – 3 ohne Geschlecht, 2 leer." or, cancelled, "Gelesen: 67.584 von 200.000 Zeilen
// (abgebrochen) – …".
QString readingStatus(const std::vector<ResultRow>& rows, std::size_t rowsToRead, bool cancelled)
{
    std::size_t empty = 0;
    std::size_t withoutGender = 0;
    for (const ResultRow& row : rows) {
        if (row.cellText.empty())
            ++empty;
        else if (row.gender != "M" && row.gender != "F")
            ++withoutGender;
    }
    QString status = cancelled ? text("TXT02621").arg(GroupedNumber(rows.size()), rowsPhrase(rowsToRead))
                               : text("TXT02620").arg(rowsPhrase(rows.size()));
    status += QStringLiteral(" \u2013 ") + text("TXT02622").arg(GroupedNumber(withoutGender));
    if (empty > 0)
        status += QStringLiteral(", ") + text("TXT02623").arg(GroupedNumber(empty));
    return status + QLatin1Char('.');
}

std::string replacePlaceholder(std::string text, const std::string& value)
{
    const auto at = text.find("%1");
    if (at != std::string::npos)
        text.replace(at, 2, value);
    return text;
}

// One line per problem: «Geschlecht, Briefanrede: Spalte C», «Vornamen: Spalte A (Namensspalte)».
std::string describeProblems(const std::vector<ColumnProblem>& problems)
{
    std::string lines;
    for (const ColumnProblem& problem : problems) {
        std::string line;
        if (problem.kind == ColumnProblem::Kind::BadNameColumn) {
            line = inputLabel(problem.input);
        } else {
            for (const RunResult result : problem.results)
                line += (line.empty() ? "" : ", ") + Text(resultLabelKey(result));
        }
        line += ": ";
        switch (problem.kind) {
        case ColumnProblem::Kind::BadNameColumn:
        case ColumnProblem::Kind::BadOutputColumn:
            line += Text("TXT00803");
            break;
        case ColumnProblem::Kind::SharedColumn:
            line += replacePlaceholder(Text("TXT00804"), columnLetters(problem.column));
            break;
        case ColumnProblem::Kind::OverwritesNames:
            if (problem.input == NameInputPart::Names) {
                line += replacePlaceholder(Text("TXT00805"), columnLetters(problem.column));
            } else {
                // «Spalte B enthält Namen (Titel)»: which of the columns of names would be lost.
                std::string text = replacePlaceholder(Text("TXT01006"), columnLetters(problem.column));
                const auto at = text.find("%2");
                if (at != std::string::npos)
                    text.replace(at, 2, inputLabel(problem.input));
                line += text;
            }
            break;
        }
        lines += "\r\n" + line;
    }
    return lines;
}

OutputColumns outputColumnsOf(const RunOptions& options)
{
    return {.gender = options.columnGender,
            .address = options.columnAddress,
            .parts = {options.columnFirst, options.columnLast, options.columnTitle, options.columnPraefix,
                      options.columnSuffix},
            .salutationLine = options.columnSalutationLine,
            .recipientLine = options.columnRecipientLine};
}

// Marks a step as running for as long as it lives, also when the step throws.
class StepScope {
public:
    StepScope(RunHost& host, CancelPoll*& slot, CancelPoll& poll) : m_host(host), m_slot(slot)
    {
        m_slot = &poll;
        m_host.setBusyCursor(true);
    }
    ~StepScope() noexcept
    {
        m_slot = nullptr;
        m_host.setBusyCursor(false);
    }
    StepScope(const StepScope&) = delete;
    StepScope& operator=(const StepScope&) = delete;

private:
    RunHost& m_host;
    CancelPoll*& m_slot;
};

} // namespace

QString RowSelectionFaultText(const RowSelectionFault& fault)
{
    const QString field = QString::fromStdString(fault.field);
    switch (fault.kind) {
    case RowSelectionFault::Kind::None:
        return {};
    case RowSelectionFault::Kind::NotANumber:
        return text("TXT02650").arg(field);
    case RowSelectionFault::Kind::Reversed:
        return text("TXT02651").arg(field, QString::fromStdString(fault.suggestion));
    case RowSelectionFault::Kind::RowZero:
        return text("TXT02652").arg(field);
    }
    return {};
}

RunController::RunController(RunHost& host, QObject* parent) : QObject(parent), m_host(host)
{
    m_createSpreadsheet = [this] { return CreateAutomationObject(m_host.spreadsheetEngine()); };
}

RunController::~RunController()
{
    delete m_window.data();
}

bool RunController::runOpen() const
{
    return m_window != nullptr;
}

bool RunController::stepRunning() const
{
    return m_poll != nullptr;
}

ProcessingWindow* RunController::processingWindow() const
{
    return m_window.data();
}

void RunController::setMessages(std::unique_ptr<RunMessages> messages)
{
    m_messages = std::move(messages);
}

void RunController::setSpreadsheetFactory(SpreadsheetFactory factory)
{
    m_createSpreadsheet = std::move(factory);
}

RunMessages& RunController::messages()
{
    if (!m_messages)
        m_messages = m_host.batchMode() ? CreateConsoleMessages() : CreateDialogMessages();
    return *m_messages;
}

void RunController::warn(const char* textKey, const std::string& detail)
{
    QWidget* parent = m_window ? static_cast<QWidget*>(m_window.data()) : m_host.mainWindow();
    messages().warning(parent, {Text("TXT00001"), Text(textKey), detail});
}

void RunController::inform(const char* textKey, const QStringList& arguments)
{
    QString message = text(textKey);
    for (const QString& argument : arguments)
        message = message.arg(argument);
    QWidget* parent = m_window ? static_cast<QWidget*>(m_window.data()) : m_host.mainWindow();
    messages().information(parent, {Text("TXT00013"), message.toStdString(), {}});
}

bool RunController::cancelConfirmed()
{
    if (!m_poll || !m_poll->poll())
        return false;
    // Nobody is there to answer in a batch run, and a question box would stop it for good.
    if (m_host.batchMode())
        return false;
    return messages().question(m_window, {Text("TXT00073"), Text("TXT00122"), {}}, false);
}

bool RunController::columnsAllowRun(const RunOptions& options, bool writing)
{
    const ColumnCheck check = CheckColumns({NameFormOfPosition(options.nameFormat), options.nameColumn, options.inputColumns},
                                           outputColumnsOf(options), options.outputMode == 0, MaxSheetColumn);
    QWidget* parent = m_window ? static_cast<QWidget*>(m_window.data()) : m_host.mainWindow();
    if (!check.invalid.empty()) {
        messages().warning(parent, {Text("TXT00001"), Text("TXT00802") + describeProblems(check.invalid), {}});
        return false;
    }
    if (check.conflicts.empty())
        return true;
    const std::string text = Text("TXT00806") + describeProblems(check.conflicts);
    // Nobody can answer in a batch run: data would be lost without anyone having agreed to it.
    if (m_host.batchMode()) {
        messages().warning(parent, {Text("TXT00001"), text + "\r\n" + Text("TXT00809"), {}});
        return false;
    }
    // Reading loses nothing; the question comes when the results are about to be written.
    if (!writing)
        return true;
    return messages().confirm(parent, {Text("TXT00013"), text + "\r\n\r\n" + Text("TXT00807"), {}},
                              Text("TXT00808"), Text("TXT00073"));
}

void RunController::StartRun()
{
    if (m_window)
        return;
    const RunOptions options = m_host.runOptions();
    if (!isNonEmptyFile(options.inputPath)) {
        warn("TXT00070", options.inputPath);
        m_host.focusInputWorkbookField();
        if (m_host.batchMode())
            m_host.requestClose(1);
        return;
    }
    if (options.outputMode != 0 && !isNonEmptyFile(options.outputPath)) {
        warn("TXT00071", options.outputPath);
        m_host.focusOutputWorkbookField();
        if (m_host.batchMode())
            m_host.requestClose(1);
        return;
    }
    // A selection that cannot mean what was typed would read nothing, or the wrong rows; the user learns which
    // part is wrong before anything is read.
    if (const RowSelectionFault fault = CheckRowSelection(options.rowSelection)) {
        warn("TXT02653", RowSelectionFaultText(fault).toStdString());
        m_host.focusRowSelectionField();
        if (m_host.batchMode())
            m_host.requestClose(1);
        return;
    }
    if (!columnsAllowRun(options, false)) {
        if (m_host.batchMode())
            m_host.requestClose(1);
        return;
    }

    m_options = options;
    m_readStarted = false;
    m_window = new ProcessingWindow(m_host.mainWindow(), DefaultProcessingFonts());
    m_window->resultList().setGenderLetters(m_options.genderLetters);
    showState(RunState::Reading);
    connect(m_window, &ProcessingWindow::startTimerFired, this, [this] { m_host.dispatchTimerEvent(100); });
    connect(m_window, &ProcessingWindow::writeClicked, this, [this] { m_host.dispatchControlEvent(100); });
    connect(m_window, &ProcessingWindow::rememberClicked, this, &RunController::RememberFirstName);
    connect(m_window, &ProcessingWindow::cancelClicked, this, [this] {
        // During a step the click is the step's cancel request and goes no further.
        if (m_poll)
            m_poll->requestCancel();
        else
            m_host.dispatchControlEvent(101);
    });
    // The timer lets an interactive window show itself before reading takes the thread; nobody watches a
    // batch run, so its reading begins as soon as the event loop turns.
    if (m_host.batchMode()) {
        m_window->startStartTimer(0);
    } else {
        m_window->showOverOwner();
        m_window->startStartTimer();
    }
}

void RunController::ReadWorkbook()
{
    if (!m_window || m_readStarted || m_poll)
        return;
    m_window->stopStartTimer();
    m_readStarted = true;

    const RunOptions& options = m_options;
    const ReadRequest request{.inputPath = options.inputPath,
                              .sheetName = options.sheetName,
                              .nameColumn = options.nameColumn,
                              .form = NameFormOfPosition(options.nameFormat),
                              .inputColumns = options.inputColumns,
                              .rowSelection = options.rowSelection,
                              .headerRow = options.headerRow,
                              .analysisThreads = AnalysisThreadsOfThisMachine()};
    // The analysis works in its own gender letters, which the address phrases and the salutation line are chosen
    // by; the user's letters replace them only where the list shows them and where they are written.
    const GenderValues genderValues;
    // The salutation line is built while reading, so the list shows it; writing takes the texts of the same run.
    const LineTexts texts{.salutations = {options.phrases, options.salutationFamily, options.salutationNobody},
                          .salutationName = options.salutationName,
                          .recipients = options.recipientWords};
    const NameAnalyser analyse = MakeNameAnalyser(request.form, m_host.firstNames(), genderValues, texts);

    ReadOutcome outcome;
    {
        CancelPoll poll(m_window, m_host.batchMode() ? BatchPollIntervalMs : 0);
        StepScope scope(m_host, m_poll, poll);
        ProcessingWindow* window = m_window;
        StepHooks hooks{.progress = [window](int percent) { window->setReadingProgress(percent); },
                        .cancelConfirmed = [this] { return cancelConfirmed(); }};
        outcome = ReadRows(request, m_createSpreadsheet, analyse, hooks);
    }

    const bool anyName = std::any_of(outcome.rows.begin(), outcome.rows.end(),
                                     [](const ResultRow& row) { return !row.cellText.empty(); });
    if (const char* failure = failureTextKey(outcome.status)) {
        showState(RunState::ReadFailed);
        warn(failure, outcome.error);
    } else {
        m_readCancelled = outcome.cancelled;
        m_lastRowRead = outcome.rows.empty() ? 0 : outcome.rows.back().row;
        m_window->setStatusText(readingStatus(outcome.rows, outcome.rowsToRead, outcome.cancelled));
        m_window->resultList().setDerivation({request.form, texts});
        m_window->resultList().append(std::move(outcome.rows));
        showState(outcome.cancelled ? RunState::ReadCancelled : anyName ? RunState::Read : RunState::ReadNothing);
        if (outcome.cancelled) {
            m_window->setCancelCaption(text("TXT00124"));
        } else {
            m_window->setReadingProgress(100);
        }
        // Without a single name there is nothing to write, and the user learns why instead of an empty list.
        m_window->setWriteEnabled(anyName);
        if (!anyName && !outcome.cancelled)
            inform("TXT00701");
        // Such cells read as empty; the user should know why and how to get their results.
        if (outcome.uncomputedFormulas > 0)
            messages().information(m_window, {Text("TXT00013"),
                                              replacePlaceholder(Text("TXT00801"),
                                                                 groupedCount(outcome.uncomputedFormulas)),
                                              {}});
    }

    if (!m_host.batchMode())
        return;
    if (outcome.status != StepStatus::Done || !anyName) {
        endBatch(1);
        return;
    }
    // Nothing else presses the hidden write button: writing follows reading by itself, once this handler is done.
    QTimer::singleShot(0, this, [this] {
        if (m_window)
            m_host.dispatchControlEvent(100);
    });
}

void RunController::WriteResults()
{
    if (!m_window || m_poll || !m_window->writeEnabled())
        return;
    const RunOptions& options = m_options;
    if (!columnsAllowRun(options, true)) {
        if (m_host.batchMode())
            endBatch(1);
        return;
    }

    WriteRequest request;
    request.targetPath = options.outputMode == 0 ? options.inputPath : options.outputPath;
    // The sheet chosen is one of the input workbook's; another workbook is written on its active sheet.
    request.sheetName = options.outputMode == 0 ? options.sheetName : std::string();
    request.consecutiveRows = options.outputMode == 2;
    // The box says row 1 holds headings: in the other workbook too, which keeps them.
    request.firstConsecutiveRow = options.headerRow ? 2 : 1;
    request.columns = outputColumnsOf(options);
    request.addressMale = Utf16ToUtf8(options.phrases.male);
    request.addressFemale = Utf16ToUtf8(options.phrases.female);
    request.addressUnknown = Utf16ToUtf8(options.phrases.unknown);
    request.genderLetters = options.genderLetters;

    WriteOutcome outcome;
    const QString captionBefore = m_window->cancelCaption();
    {
        CancelPoll poll(m_window, m_host.batchMode() ? BatchPollIntervalMs : 0);
        StepScope scope(m_host, m_poll, poll);
        ProcessingWindow* window = m_window;
        WriteHooks hooks{.step = {.progress = [window](int percent) { window->setWritingProgress(percent); },
                                  .cancelConfirmed = [this] { return cancelConfirmed(); }},
                         .writingBegins = [this, window] {
                             window->setWriteEnabled(false);
                             // While writing runs the button cancels it, whatever it said before.
                             window->setCancelCaption(text("TXT00073"));
                             showState(RunState::Writing);
                         },
                         .selectRow = [window](std::size_t index) { window->selectRow(index); },
                         .clearSelection = [window] { window->clearSelection(); }};
        outcome = WriteRows(m_window->resultList().rows(), request, m_createSpreadsheet, hooks);
    }

    if (outcome.status == StepStatus::SaveFailed || outcome.status == StepStatus::CellRefused) {
        // The results are still in the list and the file on disk is as it was: writing may be tried again.
        m_window->setWriteEnabled(true);
    }
    const QString target = QFileInfo(QString::fromStdString(request.targetPath)).fileName();
    if (const char* failure = failureTextKey(outcome.status)) {
        // Back to the read state: the button closes the window as it did before writing.
        m_window->setCancelCaption(captionBefore);
        showState(RunState::WriteFailed);
        warn(failure, outcome.error);
    } else {
        showState(outcome.cancelled ? RunState::WriteCancelled : RunState::Written);
        m_window->setCancelCaption(text("TXT00124"));
        m_window->setStatusText(
            outcome.cancelled
                ? text("TXT02627").arg(GroupedNumber(outcome.rowsWritten), rowsPhrase(outcome.rowsToWrite))
                : text("TXT02626").arg(rowsPhrase(outcome.rowsWritten), target));
    }

    if (m_host.batchMode()) {
        endBatch(outcome.saved() ? 0 : 1);
        return;
    }
    if (!outcome.saved())
        return;
    if (outcome.cancelled) {
        // The rows up to the cancel are saved; the user learns how many, and the bar stays where it stopped.
        inform("TXT00700", {GroupedNumber(outcome.rowsWritten), GroupedNumber(outcome.rowsToWrite)});
        return;
    }
    // The report names what was written, and after a cancelled reading what was not.
    QString report = outcome.firstRowWritten == outcome.lastRowWritten
                         ? text("TXT02641").arg(rowsPhrase(outcome.rowsWritten), target,
                                                GroupedNumber(static_cast<std::size_t>(outcome.firstRowWritten)))
                         : text("TXT02640").arg(rowsPhrase(outcome.rowsWritten), target,
                                                GroupedNumber(static_cast<std::size_t>(outcome.firstRowWritten)),
                                                GroupedNumber(static_cast<std::size_t>(outcome.lastRowWritten)));
    if (m_readCancelled)
        report += QStringLiteral("\n") + text("TXT02642").arg(GroupedNumber(static_cast<std::size_t>(m_lastRowRead)));
    const std::string question = report.toStdString() + "\n\n" + Text("TXT00127");
    if (messages().question(m_window, {Text("TXT00013"), question, {}}, true)) {
        const QString path = QString::fromStdString(request.targetPath);
        // Without an application for workbooks nothing would happen at all; the user is told where the file is.
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
            messages().warning(m_window, {Text("TXT00001"), text("TXT00703").arg(path).toStdString(), {}});
    }
}

void RunController::RememberFirstName()
{
    if (!m_window || m_poll || !m_window->resultList().editingEnabled())
        return;
    const int index = m_window->currentRow();
    const auto& rows = m_window->resultList().rows();
    if (index < 0 || static_cast<std::size_t>(index) >= rows.size())
        return;
    const ResultRow& row = rows[static_cast<std::size_t>(index)];
    const std::string name = RememberableFirstName(row);
    if (name.empty()) {
        inform("TXT03316");
        return;
    }
    const char letter = row.gender == "M" ? 'M' : row.gender == "F" ? 'F' : row.gender == "?" ? '?' : 0;
    if (letter == 0) {
        inform("TXT03322");
        return;
    }
    std::string error;
    if (!m_host.rememberFirstName(name, letter, error)) {
        warn("TXT03317", error);
        return;
    }
    const std::size_t changed =
        m_window->resultList().applyRememberedFirstName(index, name, letter, m_host.firstNames());
    const char* word = letter == 'M' ? "TXT03318" : letter == 'F' ? "TXT03319" : "TXT03320";
    m_window->setStatusText(text("TXT03315").arg(QString::fromStdString(name), text(word), GroupedNumber(changed)));
}

void RunController::showState(RunState state)
{
    if (!m_window)
        return;
    // The state first, so that it shows in a narrow task bar; then the workbook the run belongs to.
    const QString workbook = QFileInfo(QString::fromStdString(m_options.inputPath)).fileName();
    m_window->setWindowTitle(text(titleKey(state)) + QStringLiteral(" \u2013 ") + workbook);
}

void RunController::CloseProcessingWindow()
{
    if (m_poll) {
        m_poll->requestCancel();
        return;
    }
    if (!m_window)
        return;
    ProcessingWindow* window = m_window;
    m_window = nullptr;
    window->stopStartTimer();
    window->allowClose();
    window->close();
    // The window may be closing from inside its own button's click.
    window->deleteLater();
    emit runClosed();
}

void RunController::endBatch(int exitCode)
{
    CloseProcessingWindow();
    m_host.requestClose(exitCode);
}

} // namespace tallivor
