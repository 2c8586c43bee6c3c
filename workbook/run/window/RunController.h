#pragma once
// A run over a workbook: the start checks, the processing window, reading the names into the result list,
// writing the results, and the batch ending. The main window's event table calls the operations below; the
// run reaches back only through RunHost.

#include "workbook/run/RowSelection.h"
#include "workbook/run/RunStep.h"
#include "workbook/run/window/RunHost.h"

#include <QObject>
#include <QStringList>
#include <QPointer>

#include <memory>
#include <string>

namespace tallivor {

class CancelPoll;
class RunMessages;
class ProcessingWindow;
struct RunMessage;

// What is wrong with a row selection, in words ("«5-2» endet vor seinem Anfang …"); empty for no fault.
QString RowSelectionFaultText(const RowSelectionFault& fault);

// The states of a run, each with a title of its own in the processing window.
enum class RunState { Reading, Read, ReadCancelled, ReadNothing, ReadFailed, Writing, Written, WriteCancelled, WriteFailed };

class RunController : public QObject {
    Q_OBJECT
public:
    // The host must outlive the controller.
    explicit RunController(RunHost& host, QObject* parent = nullptr);
    ~RunController() override;

    RunController(const RunController&) = delete;
    RunController& operator=(const RunController&) = delete;

    // Start button (54), and once at start-up in batch mode: checks the workbooks, opens the processing window
    // and starts its timer 100. Ignored while a processing window is open.
    void StartRun();

    // Timer 100: reads the input workbook into the result list. Runs at most once per processing window.
    void ReadWorkbook();

    // Control 100 (write button): writes the result list into the target workbook and saves it.
    void WriteResults();

    // Control 101 (cancel button): closes the processing window; while reading or writing runs, the click is
    // a cancel request instead.
    void CloseProcessingWindow();

    // «Vorname merken»: adds the current row's first name with its gender to the user's own list and gives it
    // to the other rows whose gender it now decides.
    void RememberFirstName();

    // True while a processing window is open.
    bool runOpen() const;

    // True while reading or writing is in progress.
    bool stepRunning() const;

    // The open processing window, or nullptr.
    ProcessingWindow* processingWindow() const;

    // Replaces how the run shows its messages and questions (message boxes, or stderr in batch mode).
    void setMessages(std::unique_ptr<RunMessages> messages);

    // Replaces where the automation objects of reading and writing come from (the host's engine by default).
    void setSpreadsheetFactory(SpreadsheetFactory factory);

    // The options the open run works with: the main window's controls as they were when the run started.
    const RunOptions& options() const { return m_options; }

signals:
    // The processing window has closed; the main window's controls may change again.
    void runClosed();

private:
    RunMessages& messages();
    void warn(const char* textKey, const std::string& detail = {});
    // An information message: the text of the key with %1, %2 ... replaced by the arguments.
    void inform(const char* textKey, const QStringList& arguments = {});
    bool cancelConfirmed();
    bool columnsAllowRun(const RunOptions& options, bool writing);
    void endBatch(int exitCode);
    // Titles the processing window with the state and the workbook.
    void showState(RunState state);

    RunHost& m_host;
    std::unique_ptr<RunMessages> m_messages;
    SpreadsheetFactory m_createSpreadsheet;
    QPointer<ProcessingWindow> m_window;
    CancelPoll* m_poll = nullptr; // only while a step runs
    // Read once when the run starts: the workbook, sheet, columns and texts the results belong to. Whatever
    // reaches the main window later (a configuration handed over, a drop) cannot redirect this run.
    RunOptions m_options;
    bool m_readStarted = false;
    bool m_readCancelled = false; // the reading ended early: the write report says where
    long long m_lastRowRead = 0;
};

} // namespace tallivor
