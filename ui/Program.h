#pragma once
// The running program: its start-up environment, the main window, the first-name map, the settings binding and
// the event table that every menu item, control, timer, drop and the close box go through.

#include "names/FirstNameDatabase.h"
#include "names/OwnFirstNames.h"
#include "settings/startup/StartupEnvironment.h"
#include "ui/Dialogs.h"
#include "ui/DroppedFiles.h"
#include "ui/Event.h"
#include "ui/SettingsBinding.h"
#include "workbook/engines/SpreadsheetEngines.h"
#include "workbook/run/window/RunHost.h"

#include <QCursor>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QThread>

#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <stop_token>
#include <vector>

namespace tallivor {

class HelpWindow;
class MainWindow;
class RunController;

// What start-up has established before the main window opens.
struct ProgramEnvironment {
    Folders folders;
    Fonts fonts;
    QPixmap logo;
    QCursor busyCursor;
    CommandLine commandLine;
    QString executablePath;
};

class Program : public QObject, public RunHost {
    Q_OBJECT
public:
    // Whether the event loop goes on after an event.
    enum class Loop { Continue, Leave };

    // dialogs: nullptr gives Qt's message boxes and requesters over the main window.
    explicit Program(ProgramEnvironment environment, std::unique_ptr<Dialogs> dialogs = nullptr);
    ~Program() override;

    // OpenMainWindow: builds the main window and shows it minimised (scale 0: from the screen).
    void openMainWindow(double scaleX = 0, double scaleY = 0);

    // The main window, or nullptr before it is opened.
    MainWindow* window() const;

    // The event table: dispatches one event by kind and number.
    Loop dispatch(const Event& event);

    // RunEventLoop: handles events until one leaves the loop.
    void RunEventLoop();

    // EndProgram: saves the settings, records the program folder, finishes a prepared update; returns the
    // exit code (0, or the batch run's).
    int EndProgram();

    // The settings binding with this program's paths.
    void LoadSettings();
    void SaveSettings();
    void ApplyConfigurationFile(const QString& path);
    void SaveConfigurationAs();
    void OpenConfiguration();
    // «Erweiterte Einstellungen»: the spreadsheet override and the engine, chosen in words.
    void OverrideCommand();

    // Start-up steps that need the window.
    void DetectSpreadsheetApplication();
    // LoadFirstNameDatabase: starts decoding the table on a second thread; the status field shows the count
    // when it is ready, and whatever needs the map first waits for it.
    void LoadFirstNameDatabase();
    void AcceptDroppedFiles();
    void StartRun();

    // The run's operations behind the Start button, timer 100 and the processing window's buttons.
    void ReadWorkbook();
    void WriteResults();
    void CloseProcessingWindow();

    // Commands of the event table.
    void ForwardEditCommand(int menuItem);
    void BrowseForWorkbook(int button, EventSubtype subtype);
    void HandleDroppedFiles(const QStringList& paths, DropTarget target);
    void OpenHelpDocument();
    void OpenWebAddress(const char* key);
    void SignatureCheck();
    void AboutBox();
    bool UpdateCheck();

    // HandleMainWindowMessage for a hand-over: applies an existing non-empty configuration file, raises the window.
    void HandOver(const QString& text);
    // Restores the main window and brings it to the front, with an open processing window in front of it;
    // nothing in batch mode, where it stays minimised.
    void RaiseMainWindow();

    // The help window while it is open, or nullptr.
    HelpWindow* helpWindow() const;

    // The run behind the Start button and the processing window.
    RunController& runController() { return *m_run; }

    // Checks the row-selection field as it is typed; its hint names the first fault, or shows the example again.
    void CheckRowSelectionField();

    // Reads the headings of the input workbook's first row into the column lists when the header-row box is
    // checked and the workbook exists; else the lists show the letters. Reads on a thread of its own.
    void RefreshColumnHeadings();
    // Waits until a reading of headings in progress has ended (tests, and the end of the program).
    void waitForColumnHeadings();

    // Names in separate columns with none of the four columns chosen: chooses those the headings name.
    void ProposeInputColumns();

    // Fills the phrases, the family phrase, the recipient words and the salutation line's name from the ready set
    // chosen in the list «Vorlage»; «Eigene» changes nothing.
    void ApplySalutationPreset();
    // Shows in the list «Vorlage» the ready set the fields now hold, or «Eigene».
    void ShowMatchingSalutationPreset();

    // A folder (ending with a slash) searched for the help document when the program folder has none.
    void setHelpFolder(const QString& folder) { m_helpFolder = folder; }

    // Replaces the check whether an engine can be used on this machine (IsSpreadsheetEngineAvailable), for tests.
    void setEngineAvailability(bool (*available)(SpreadsheetEngine)) { m_engineAvailable = available; }

    // Connects a single-instance guard: its hand-overs reach HandOver, and EndProgram releases it.
    void attachSingleInstance(SingleInstance* instance);

    // The program-wide values.
    const ProgramEnvironment& environment() const { return m_environment; }
    SettingsPaths settingsPaths() const;
    SystemValues& systemValues() { return m_systemValues; }
    // The first-name map; waits until the table is decoded.
    FirstNameDatabase& database();
    bool updateReady() const { return m_updateReady; }
    bool busyCursorShown() const { return m_busy; }
    // The path of the small file in the data folder that records the program folder.
    QString installDirFile() const;

    // RunHost
    RunOptions runOptions() const override;
    QWidget* mainWindow() override;
    void focusInputWorkbookField() override;
    void focusOutputWorkbookField() override;
    void focusRowSelectionField() override;
    bool batchMode() const override;
    void setBusyCursor(bool on) override;
    void dispatchControlEvent(int controlNumber) override;
    void dispatchTimerEvent(int timerNumber) override;
    void requestClose(int exitCode) override;
    const FirstNameDatabase& firstNames() const override;
    bool rememberFirstName(const std::string& name, char letter, std::string& error) override;
    SpreadsheetEngine spreadsheetEngine() const override;

private:
    void onEvent(const Event& event);
    // Opens a file with the desktop's application; a missing file or a missing application is reported.
    void openDocument(const QString& path);
    // The own first-name list in the data folder.
    QString ownFirstNamesPath() const;
    // Reads the data folder's own first-name list into the map (on the decoding thread); its broken lines wait
    // in m_ownNamesWarning for the window.
    void loadOwnFirstNames();
    // The batch run's own first-name list: the configuration's OwnFirstNamesFile, else the data folder's. False,
    // with the reason on standard error, when it cannot be used.
    bool useBatchOwnFirstNames();
    // Waits for a table still being decoded and shows its count; nothing once that is done.
    void finishFirstNameLoad() const;
    // While a run is open, keeps a change of the main window's settings for later and says so in the status line;
    // false when no run is open and the change may go ahead now.
    bool deferWhileRunOpen(const QString& statusText, std::function<void()> change);
    // Applies what was kept while the run was open, in the order it arrived.
    void applyDeferredChanges();
    QString fieldText(int number) const;
    void setFieldText(int number, const QString& text);

    ProgramEnvironment m_environment;
    std::unique_ptr<Dialogs> m_dialogs;
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<RunController> m_run;
    FirstNameDatabase m_database;
    // The decoding of the table while it runs or until its count is shown.
    mutable std::future<FirstNameLoadResult> m_firstNameLoad;
    // The own first-names in use, and the warning about their file's broken lines until it is shown.
    std::vector<OwnFirstName> m_ownNames;
    mutable QString m_ownNamesWarning;
    // The configuration a batch run was started with.
    QString m_batchConfiguration;
    // Asks the decoding to stop when the program ends.
    std::stop_source m_firstNameStop;
    SystemValues m_systemValues;
    // The engine of this session: the choice read by the first LoadSettings; a new choice waits for the next start.
    std::optional<SpreadsheetEngine> m_engine;
    bool (*m_engineAvailable)(SpreadsheetEngine) = IsSpreadsheetEngineAvailable;
    QPointer<SingleInstance> m_singleInstance;
    QString m_helpFolder;
    QPointer<HelpWindow> m_helpWindow;
    // The reading of headings on its own thread; a newer request makes an older result stale.
    QThread* m_headingThread = nullptr;
    int m_headingRequest = 0;
    std::vector<std::string> m_columnHeadings; // row 1 of the input workbook while the header-row box is ticked
    bool m_busy = false;
    bool m_updateReady = false;
    bool m_loopRunning = false;
    int m_exitCode = 0;
    bool m_configurationUnreadable = false; // the configuration named for a batch run could not be read
    // Configurations and drops that arrived while a run was open: a run stays bound to what it read.
    std::vector<std::function<void()>> m_deferredChanges;
};

} // namespace tallivor
