/*
 * Drives the main window: it builds the window, sends every window and run-controller event
 * through one constant dispatch table, and keeps the settings, configuration files, first-name
 * database and workbook headings in step with the controls. onEvent takes the first matching
 * EventTable row, runs its handler and turns a Leave result into leaving Qt's event loop. Two
 * background jobs share state with the GUI thread. One is the first-name decoding future, which
 * database(), firstNames() and a queued callback join before the map is used. The other is the
 * heading thread, whose results come back by a queued call that is dropped when a newer request
 * has started. While a run is open, configuration changes and drops are queued and replayed once
 * the run controller reports runClosed. openMainWindow must run before any method that touches
 * m_window, m_dialogs or m_run.
 */
#include "ui/Program.h"

#include "names/OwnFirstNames.h"
#include "settings/SettingsFile.h"
#include "workbook/engines/SpreadsheetDetection.h"
#include "ui/ControlNumbers.h"
#include "ui/DependentControls.h"
#include "ui/MainWindow.h"
#include "ui/SalutationPresets.h"
#include "ui/HelpWindow.h"
#include "ui/UiText.h"
#include "ui/WebAddress.h"

#include "workbook/run/ColumnHeadings.h"
#include "workbook/run/InputColumnProposal.h"
#include "workbook/run/window/ProcessingWindow.h"
#include "workbook/run/window/RunController.h"
#include "workbook/run/window/RunMessages.h"
#include "settings/update/UpdateCheck.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>
#include <array>
#include <exception>
#include <utility>

namespace tallivor {

namespace {

using Loop = Program::Loop;

// Reinterprets QString's UTF-16 buffer as char16_t and copies size() code units without any
// conversion. A surrogate pair therefore stays two units, and an empty QString gives an empty
// string.
std::u16string toU16(const QString& text) {
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()));
}

// An empty path is refused before the file system is asked. A directory, a missing file and a
// zero-byte file all give false.
bool isNonEmptyFile(const QString& path) {
    if (path.isEmpty()) return false;
    const QFileInfo info(path);
    return info.isFile() && info.size() > 0;
}

// One row of the event table. number and window -1 match any; subtype None matches any.
struct EventRoute {
    EventKind kind;
    int number;
    EventSubtype subtype;
    int window;
    // The handler's Loop result goes back through dispatch to onEvent. Only Leave ends the event
    // loop.
    Loop (*handle)(Program&, const Event&);
};

// The whole dispatch of the program in one place: what each menu item, control, timer, drop and the close box
// do. Numbers are unique across the two windows, so only drops and the close box look at the window.
constexpr std::array<EventRoute, 26> EventTable{{
    {EventKind::Timer, StartTimerNumber, EventSubtype::None, -1,
     [](Program& p, const Event&) { p.ReadWorkbook(); return Loop::Continue; }},
    {EventKind::Menu, menu::SaveConfigurationAs, EventSubtype::None, -1,
     [](Program& p, const Event&) { p.SaveConfigurationAs(); return Loop::Continue; }},
    {EventKind::Menu, menu::OpenConfiguration, EventSubtype::None, -1,
     [](Program& p, const Event&) { p.OpenConfiguration(); return Loop::Continue; }},
    {EventKind::Menu, menu::Quit, EventSubtype::None, -1, [](Program&, const Event&) { return Loop::Leave; }},
    {EventKind::Menu, menu::Copy, EventSubtype::None, -1,
     [](Program& p, const Event&) { p.ForwardEditCommand(menu::Copy); return Loop::Continue; }},
    {EventKind::Menu, menu::Cut, EventSubtype::None, -1,
     [](Program& p, const Event&) { p.ForwardEditCommand(menu::Cut); return Loop::Continue; }},
    {EventKind::Menu, menu::Paste, EventSubtype::None, -1,
     [](Program& p, const Event&) { p.ForwardEditCommand(menu::Paste); return Loop::Continue; }},
    {EventKind::Menu, menu::Help, EventSubtype::None, -1,
     [](Program& p, const Event&) { p.OpenHelpDocument(); return Loop::Continue; }},
    {EventKind::Menu, menu::Homepage, EventSubtype::None, -1,
     [](Program& p, const Event&) { p.OpenWebAddress("Online_Adresse"); return Loop::Continue; }},
    {EventKind::Menu, menu::MoreTools, EventSubtype::None, -1,
     [](Program& p, const Event&) { p.OpenWebAddress("Online_MoreTools"); return Loop::Continue; }},
    {EventKind::Menu, menu::SignatureCheck, EventSubtype::None, -1,
     [](Program& p, const Event&) { p.SignatureCheck(); return Loop::Continue; }},
    {EventKind::Menu, menu::UpdateCheck, EventSubtype::None, -1,
     [](Program& p, const Event&) { return p.UpdateCheck() ? Loop::Leave : Loop::Continue; }},
    {EventKind::Menu, menu::Override, EventSubtype::None, -1,
     [](Program& p, const Event&) { p.OverrideCommand(); return Loop::Continue; }},
    {EventKind::Menu, menu::About, EventSubtype::None, -1,
     [](Program& p, const Event&) { p.AboutBox(); return Loop::Continue; }},
    {EventKind::Control, control::NameFormatList, EventSubtype::SelectionChange, -1,
     [](Program& p, const Event&) {
         // The dependent controls are updated first. ProposeInputColumns then acts only when the
         // new format is separate columns and headings have been read.
         UpdateDependentControls(*p.window());
         p.ProposeInputColumns();
         return Loop::Continue;
     }},
    {EventKind::Control, control::PresetList, EventSubtype::SelectionChange, -1,
     [](Program& p, const Event&) { p.ApplySalutationPreset(); return Loop::Continue; }},
    {EventKind::Control, control::OutputModeList, EventSubtype::SelectionChange, -1,
     [](Program& p, const Event&) { UpdateDependentControls(*p.window()); return Loop::Continue; }},
    {EventKind::Control, control::StartButton, EventSubtype::None, -1,
     [](Program& p, const Event&) { p.StartRun(); return Loop::Continue; }},
    {EventKind::Control, control::InputBrowseButton, EventSubtype::None, -1,
     [](Program& p, const Event& e) { p.BrowseForWorkbook(control::InputBrowseButton, e.subtype); return Loop::Continue; }},
    {EventKind::Control, control::OutputBrowseButton, EventSubtype::None, -1,
     [](Program& p, const Event& e) { p.BrowseForWorkbook(control::OutputBrowseButton, e.subtype); return Loop::Continue; }},
    {EventKind::Control, control::WriteButton, EventSubtype::None, -1,
     [](Program& p, const Event&) { p.WriteResults(); return Loop::Continue; }},
    {EventKind::Control, control::CancelButton, EventSubtype::None, -1,
     [](Program& p, const Event&) { p.CloseProcessingWindow(); return Loop::Continue; }},
    {EventKind::Control, control::CloseButton, EventSubtype::None, -1, [](Program&, const Event&) { return Loop::Leave; }},
    {EventKind::ControlDrop, control::OutputWorkbookField, EventSubtype::Files, -1,
     [](Program& p, const Event& e) { p.HandleDroppedFiles(e.paths, DropTarget::OutputWorkbookField); return Loop::Continue; }},
    {EventKind::WindowDrop, -1, EventSubtype::Files, MainWindowNumber,
     [](Program& p, const Event& e) { p.HandleDroppedFiles(e.paths, DropTarget::MainWindow); return Loop::Continue; }},
    {EventKind::Close, -1, EventSubtype::None, MainWindowNumber, [](Program&, const Event&) { return Loop::Leave; }},
}};

// Every condition must hold, and the first row in EventTable that matches wins. So a more specific
// row must come before a general one of the same kind and number. Example: the processing window's
// Cancel click arrives as Control, CancelButton, subtype None, window ProcessingWindowNumber. The
// CancelButton row has window -1 and subtype None, so it matches.
bool matches(const EventRoute& route, const Event& event) {
    return route.kind == event.kind && (route.number < 0 || route.number == event.number) &&
           (route.window < 0 || route.window == event.window) &&
           (route.subtype == EventSubtype::None || route.subtype == event.subtype);
}

// The update check's questions and messages through the program's dialogs.
class UpdateDialogsAdapter
    : public UpdateDialogs
{
public:
    // Only a reference is kept, so the adapter must not outlive dialogs. UpdateCheck creates it as
    // a local for exactly one check.
    explicit UpdateDialogsAdapter(Dialogs& dialogs) : m_dialogs(dialogs) {}
    // Every update message carries the same TXT00013 title. The UTF-8 text of the update check
    // becomes a QString through fromStdString.
    void warning(const std::string& text) { m_dialogs.warning(UiText("TXT00013"), QString::fromStdString(text)); }
    void information(const std::string& text) {
        m_dialogs.information(UiText("TXT00013"), QString::fromStdString(text));
    }
    // The user's answer goes straight back to the update check, which decides what follows from
    // it.
    bool askYesNo(const std::string& text) { return m_dialogs.askYesNo(UiText("TXT00013"), QString::fromStdString(text)); }

private:
    Dialogs& m_dialogs;
};

} // namespace

// dialogs may be null here. openMainWindow then creates QtDialogs over the window, because the
// window does not exist yet.
Program::Program(ProgramEnvironment environment, std::unique_ptr<Dialogs> dialogs)
    : m_environment(std::move(environment)), m_dialogs(std::move(dialogs)) {}

// Waits for the heading thread first, so it is not still running and is deleted before the members
// go.
Program::~Program() {
    waitForColumnHeadings();
    // The decoding thread writes into the map: it must end before the map goes. Asked to stop, it ends within
    // milliseconds instead of finishing a table nobody will look at any more.
    m_firstNameStop.request_stop();
    // wait, not get: the result of a stopped load is thrown away together with the future.
    if (m_firstNameLoad.valid()) m_firstNameLoad.wait();
    // An override cursor still set by setBusyCursor is removed, so the application is not left
    // with a busy cursor.
    if (m_busy) QApplication::restoreOverrideCursor();
}

// scaleX and scaleY go to MainWindow, which presumably scales the layout table's units with them.
void Program::openMainWindow(double scaleX, double scaleY) {
    m_window = std::make_unique<MainWindow>(m_environment.fonts, m_environment.logo, scaleX, scaleY);
    // Injected dialogs stay as they are. Only when none were given are Qt's own dialogs created,
    // with the new window as their parent.
    if (!m_dialogs) m_dialogs = std::make_unique<QtDialogs>(m_window.get());
    connect(m_window.get(), &MainWindow::eventRaised, this, &Program::onEvent);
    // The run controller gets the Program itself and calls back through its public methods, such
    // as runOptions, dispatchControlEvent and requestClose.
    m_run = std::make_unique<RunController>(*this);
    // Queued: the window closes from inside its own button's click, and what follows may open message boxes.
    connect(m_run.get(), &RunController::runClosed, this, &Program::applyDeferredChanges, Qt::QueuedConnection);
    // The sheets and headings follow the workbook and the header-row box, once the typing or loading has settled.
    auto* headingsDue = new QTimer(this);
    // Single-shot, and each signal below restarts it. Ten keystrokes 100 ms apart therefore give
    // one refresh, 200 ms after the last one.
    headingsDue->setSingleShot(true);
    headingsDue->setInterval(200);
    connect(headingsDue, &QTimer::timeout, this, &Program::RefreshColumnHeadings);
    // controlAs returns null when the control is missing or of another type. The connection is
    // then simply left out.
    if (auto* input = m_window->controlAs<QLineEdit>(control::InputWorkbookField)) {
        // qOverload<> picks start() with no argument, so each change restarts the full 200 ms
        // interval.
        connect(input, &QLineEdit::textChanged, headingsDue, qOverload<>(&QTimer::start));
    }
    if (auto* header = m_window->controlAs<QCheckBox>(control::HeaderRowCheckBox)) {
        connect(header, &QCheckBox::toggled, headingsDue, qOverload<>(&QTimer::start));
    }
    // The headings are those of the sheet chosen.
    if (auto* sheets = m_window->controlAs<QComboBox>(control::SheetList)) {
        connect(sheets, &QComboBox::currentIndexChanged, headingsDue, qOverload<>(&QTimer::start));
    }
    // Items that would lead to an address that cannot exist are not offered: the web site, the other programs, the
    // signature page the check compares with, and the update server.
    const struct {
        int item;
        const char* address;
    } webItems[] = {{menu::Homepage, "Online_Adresse"},
                    {menu::MoreTools, "Online_MoreTools"},
                    {menu::SignatureCheck, "Online_Adresse"},
                    {menu::UpdateCheck, "Version_Check"}};
    // SignatureCheck checks the same Online_Adresse key as Homepage, so both appear or vanish
    // together.
    for (const auto& entry : webItems) {
        if (QAction* action = m_window->menuItem(entry.item)) action->setVisible(IsRealWebAddress(UiText(entry.address)));
    }
    // The list «Vorlage» follows the texts it fills, whoever changes them.
    for (const int number : {control::MaleAddressField, control::FemaleAddressField, control::UnknownAddressField,
                             control::FamilySalutationField, control::MaleRecipientField, control::FemaleRecipientField}) {
        // textChanged also fires for programmatic setText. ApplySalutationPreset and loading
        // settings therefore re-run the match on every field they write.
        if (auto* field = m_window->controlAs<QLineEdit>(number))
            connect(field, &QLineEdit::textChanged, this, &Program::ShowMatchingSalutationPreset);
    }
    if (auto* name = m_window->controlAs<QComboBox>(control::SalutationNameList)) {
        connect(name, &QComboBox::currentIndexChanged, this, &Program::ShowMatchingSalutationPreset);
    }
    // The row selection is checked as it is typed: the hint beside it names what is wrong.
    if (auto* rows = m_window->controlAs<QLineEdit>(control::RowSelectionField)) {
        connect(rows, &QLineEdit::textChanged, this, &Program::CheckRowSelectionField);
    }
    // Opens minimised and centred. RaiseMainWindow later restores it, except in batch mode.
    m_window->showMinimisedCentred();
}

// Re-checks the row selection on each keystroke and turns the hint beside the field into the fault
// text or back to the default hint.
void Program::CheckRowSelectionField() {
    auto* hint = m_window ? m_window->controlAs<QLabel>(control::RowSelectionHint) : nullptr;
    if (!hint) return;
    // An empty fault text means the selection is valid.
    const QString fault = RowSelectionFaultText(CheckRowSelection(fieldText(control::RowSelectionField).toStdString()));
    QPalette palette = hint->palette();
    // Red while there is a fault, otherwise the window's own text colour. This keeps the hint in
    // line with the current palette.
    palette.setColor(QPalette::WindowText, fault.isEmpty() ? m_window->palette().color(QPalette::WindowText)
                                                           : QColor(176, 0, 32));
    hint->setPalette(palette);
    hint->setText(fault.isEmpty() ? UiText("TXT00107") : fault);
    // An empty fault clears the tooltip as well.
    hint->setToolTip(fault);
}

MainWindow* Program::window() const { return m_window.get(); }

// Null until help has first been opened.
HelpWindow* Program::helpWindow() const { return m_helpWindow.data(); }

// A linear scan of EventTable in which the first matching row's handler decides. An event that no
// row matches is ignored and the loop goes on.
Program::Loop Program::dispatch(const Event& event) {
    for (const EventRoute& route : EventTable) {
        if (matches(route, event)) return route.handle(*this, event);
    }
    return Loop::Continue;
}

void Program::onEvent(const Event& event) {
    // No failure may escape into Qt's signal delivery: it is reported and the program goes on.
    try {
        // Leave only exits while RunEventLoop's exec is running. Exit code 0 here only ends exec;
        // the process's code is m_exitCode, which EndProgram returns.
        if (dispatch(event) == Loop::Leave && m_loopRunning) {
            m_loopRunning = false;
            QCoreApplication::exit(0);
        }
    } catch (const std::exception& failure) {
        // The failure's text is shown under the general error title and the event is treated as
        // handled.
        m_dialogs->warning(UiText("TXT00001"), QString::fromUtf8(failure.what()));
    } catch (...) {
        m_dialogs->warning(UiText("TXT00001"), UiText("TXT00001"));
    }
}

// The flag lets onEvent end exec only while it is actually running. It is cleared again once exec
// returns.
void Program::RunEventLoop() {
    m_loopRunning = true;
    QApplication::exec();
    m_loopRunning = false;
}

QString Program::installDirFile() const {
    // The constant names a file; only its last component counts, so it always lands in the data folder.
    return m_environment.folders.data + QFileInfo(UiText("Registry_Subkey")).fileName();
}

// The order matters. The decoding stop is requested first, then settings are saved unless in batch
// mode, then the install folder is recorded. Last, any pending update is finished.
int Program::EndProgram() {
    // Nothing looks a name up any more; a table still being decoded stops while the settings are written.
    m_firstNameStop.request_stop();
    // A batch run's configuration does not become the window's settings, and a window open beside the batch run
    // keeps its own system values: a batch run writes no settings file at all.
    if (m_window && !batchMode()) tallivor::SaveSettings(*m_window, settingsPaths(), m_systemValues);
    // Without a data folder there is no place for the file, so the install folder is not recorded.
    if (!m_environment.folders.data.isEmpty()) {
        WriteSettingsFile(installDirFile().toStdString(), {{"InstallDir", m_environment.folders.program.toStdString()}});
    }
    // The single-instance hold is released only when an update is ready, and before FinishUpdate
    // runs.
    if (m_updateReady && m_singleInstance) m_singleInstance->release();
    // Called on every exit, with m_updateReady telling it whether there is anything to install.
    FinishUpdate(UpdateEnvironment{m_environment.folders.update.toStdString(), m_systemValues.installationId},
                 m_updateReady);
    return m_exitCode;
}

// Gathers the main and system settings files in the data folder, the documents folder and the
// configuration extension, all as std::string for the settings code.
SettingsPaths Program::settingsPaths() const {
    const QString& data = m_environment.folders.data;
    return SettingsPaths{(data + UiText("Settings_File")).toStdString(),
                         (data + UiText("Settings_File_Sys")).toStdString(),
                         m_environment.folders.documents.toStdString(), Text("Config_Ext")};
}

// Reloads the window from the settings files, warns when a file could not be read, and then brings
// the preset list in line with the loaded texts.
void Program::LoadSettings() {
    // Kept column choices are dropped before loading, so they do not survive into the settings
    // just read.
    ForgetKeptColumns(*m_window);
    // Returns the name of a file it could not read, or an empty string when all went well.
    const std::string unreadable = tallivor::LoadSettings(*m_window, settingsPaths(), m_systemValues);
    // The defaults have taken over; the user should know why the window does not show the saved settings.
    if (!unreadable.empty())
        m_dialogs->warning(UiText("TXT00013"), UiText("TXT00900").arg(QString::fromStdString(unreadable)));
    // Applying a configuration file loads again; the engine stays the one this session started with.
    if (!m_engine) m_engine = m_systemValues.engine();
    ShowMatchingSalutationPreset();
}

// Fills the four separate-column lists from the workbook's headings. It does nothing without
// headings or when the name format is not separate columns.
void Program::ProposeInputColumns() {
    if (!m_window || m_columnHeadings.empty()) return;
    const auto* format = m_window->controlAs<QComboBox>(control::NameFormatList);
    if (!format || NameFormOfPosition(format->currentIndex()) != NameForm::SeparateColumns) return;
    const InputColumns proposed = tallivor::ProposedInputColumns(m_columnHeadings);
    const std::pair<int, int> lists[] = {{control::InputSalutationColumnList, proposed.salutation},
                                         {control::InputTitleColumnList, proposed.title},
                                         {control::InputFirstColumnList, proposed.first},
                                         {control::InputLastColumnList, proposed.last}};
    // A choice of the user's, or of a configuration, stands: the headings only help where none was made yet.
    for (const auto& [number, column] : lists) {
        const auto* list = m_window->controlAs<QComboBox>(number);
        // Index 0 is the empty entry of ColumnLettersWithEmpty. If any one of the four lists has a
        // choice, none of them is touched. Example: first name already set to column C, so title,
        // salutation and last name stay empty.
        if (list && list->currentIndex() > 0) return;
    }
    for (const auto& [number, column] : lists) {
        auto* list = m_window->controlAs<QComboBox>(number);
        // A proposal of 0, or one past the list's end, leaves that list as it is. Proposal 3
        // selects entry 3, the third letter after the empty entry.
        if (list && column > 0 && column < list->count()) list->setCurrentIndex(column);
    }
}

// Writes the chosen preset's six texts and its name choice into the fields.
void Program::ApplySalutationPreset() {
    auto* presets = m_window ? m_window->controlAs<QComboBox>(control::PresetList) : nullptr;
    if (!presets) return;
    const int chosen = presets->currentIndex();
    const auto sets = SalutationPresets();
    // The last entry, «Eigene», lies past the presets' end, so choosing it writes nothing.
    if (chosen >= 0 && chosen < static_cast<int>(sets.size())) {
        const SalutationTextSet& texts = sets[static_cast<std::size_t>(chosen)].texts;
        setFieldText(control::MaleAddressField, QString::fromStdString(texts.male));
        setFieldText(control::FemaleAddressField, QString::fromStdString(texts.female));
        setFieldText(control::UnknownAddressField, QString::fromStdString(texts.unknown));
        setFieldText(control::FamilySalutationField, QString::fromStdString(texts.family));
        setFieldText(control::MaleRecipientField, QString::fromStdString(texts.recipientMale));
        setFieldText(control::FemaleRecipientField, QString::fromStdString(texts.recipientFemale));
        if (auto* name = m_window->controlAs<QComboBox>(control::SalutationNameList)) name->setCurrentIndex(texts.salutationName);
    }
    // Each write above has already re-run the match through textChanged. This final call settles
    // the list once all six fields and the name list are set.
    ShowMatchingSalutationPreset();
}

void Program::ShowMatchingSalutationPreset() {
    auto* presets = m_window ? m_window->controlAs<QComboBox>(control::PresetList) : nullptr;
    if (!presets) return;
    const auto* name = m_window->controlAs<QComboBox>(control::SalutationNameList);
    const SalutationTextSet texts{.male = fieldText(control::MaleAddressField).toStdString(),
                                  .female = fieldText(control::FemaleAddressField).toStdString(),
                                  .unknown = fieldText(control::UnknownAddressField).toStdString(),
                                  .family = fieldText(control::FamilySalutationField).toStdString(),
                                  .recipientMale = fieldText(control::MaleRecipientField).toStdString(),
                                  .recipientFemale = fieldText(control::FemaleRecipientField).toStdString(),
                                  .salutationName = name ? std::max(0, name->currentIndex()) : 0};
    const std::optional<int> preset = MatchingSalutationPreset(texts);
    // The last entry is «Eigene».
    presets->setCurrentIndex(preset ? *preset : presets->count() - 1);
}

void Program::SaveSettings() { tallivor::SaveSettings(*m_window, settingsPaths(), m_systemValues); }

// Applies a configuration file in one of two ways. A batch run reads it directly. Otherwise it is
// copied over the settings file and reloaded. Relative workbook paths are then resolved beside the
// configuration.
void Program::ApplyConfigurationFile(const QString& path) {
    // While a run is open, the same call with the same path is queued for replay, and the status
    // bar names the file.
    if (deferWhileRunOpen(UiText("TXT02601").arg(QDir::toNativeSeparators(path)), [this, path] { ApplyConfigurationFile(path); })) {
        return;
    }
    // In a batch run the failure is recorded, so that StartRun ends with exit code 1, and it is
    // reported on the console. Otherwise a dialog shows it.
    if (!IsReadableConfiguration(path.toStdString())) {
        const QString text = UiText("TXT00810") + QStringLiteral("\n") + QDir::toNativeSeparators(path);
        if (batchMode()) {
            m_configurationUnreadable = true;
            CreateConsoleMessages()->warning(nullptr, {UiText("TXT00001").toStdString(), text.toStdString(), {}});
        } else {
            m_dialogs->warning(UiText("TXT00001"), text);
        }
        return;
    }
    if (batchMode()) {
        m_batchConfiguration = path;
        // A batch run works from the configuration itself and leaves the window's settings file as it was.
        SettingsPaths paths = settingsPaths();
        // Only the main file is replaced. The system settings file stays the usual one.
        paths.mainFile = path.toStdString();
        ForgetKeptColumns(*m_window);
        tallivor::LoadSettings(*m_window, paths, m_systemValues);
        if (!m_engine) m_engine = m_systemValues.engine();
    } else {
        // A failed copy is silent: the settings are then read again from the old file.
        CopySettingsFile(path.toStdString(), settingsPaths().mainFile);
        LoadSettings();
    }
    // Workbooks named without a folder sit beside the configuration, wherever the program was started from.
    const QDir folder = QFileInfo(path).absoluteDir();
    // Example: a workbook named list.xlsx, with a configuration in folder D, becomes D/list.xlsx.
    // cleanPath removes any "..".
    for (const int field : {control::InputWorkbookField, control::OutputWorkbookField}) {
        const QString workbook = fieldText(field);
        if (!workbook.isEmpty() && QFileInfo(workbook).isRelative())
            setFieldText(field, QDir::cleanPath(folder.absoluteFilePath(workbook)));
    }
    // Unlike at start-up, the enabled state follows the applied settings, so that a disabled output-workbook
    // field never holds a path.
    UpdateDependentControls(*m_window);
}

namespace {

// The browse requester's filter: every extension the engine opens ("Arbeitsmappe (*.xlsx *.ods *.xls)").
QString workbookFilter(SpreadsheetEngine engine) {
    // One "*.ext" pattern for each extension the engine supports, joined by spaces inside the
    // parentheses.
    QStringList patterns;
    for (const QString& extension : WorkbookExtensions(engine)) patterns << QStringLiteral("*.") + extension;
    return UiText("TXT00050") + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

// The program's name followed by the one configuration pattern, for example "Name (*.cfg)" if the
// extension were cfg.
QString configurationFilter() {
    const QString extension = UiText("Config_Ext");
    return UiText("Program_NameGross") + QStringLiteral(" (*.") + extension + QLatin1Char(')');
}

} // namespace

// Saves the current window state as a configuration file chosen by the user, adding the extension
// and asking before overwriting.
void Program::SaveConfigurationAs() {
    QString chosen = m_dialogs->saveFileName(UiText("TXT00140"), QString::fromStdString(m_systemValues.lastConfigurationFile),
                                             configurationFilter());
    if (chosen.isEmpty()) return;
    const QString extension = UiText("Config_Ext");
    // The comparison ignores case. With extension cfg, "run.CFG" stays as it is and "run" becomes
    // "run.cfg".
    if (QFileInfo(chosen).suffix().toLower() != extension.toLower()) chosen += QLatin1Char('.') + extension;
    // The requester cannot ask: the extension may only now have been added.
    if (QFileInfo::exists(chosen) &&
        !m_dialogs->askYesNo(UiText("TXT00013"), UiText("TXT02660").arg(QDir::toNativeSeparators(chosen)))) {
        return;
    }
    // The file is remembered as the next starting point before saving, so the saved settings
    // include it.
    m_systemValues.lastConfigurationFile = chosen.toStdString();
    // The settings file must be written first: the copy that follows takes the settings file as it
    // is on disk. A failed copy is not reported.
    SaveSettings();
    CopySettingsFile(settingsPaths().mainFile, chosen.toStdString());
}

void Program::OpenConfiguration() {
    const QString chosen = m_dialogs->openFileName(
        UiText("TXT00140"), QString::fromStdString(m_systemValues.lastConfigurationFile), configurationFilter());
    // An empty name means the user cancelled.
    if (chosen.isEmpty()) return;
    ApplyConfigurationFile(chosen);
}

// Asks for the advanced settings and stores only the ones that changed, confirming each change in
// one line.
void Program::OverrideCommand() {
    const AdvancedSettings current{.assumeSpreadsheetPresent = m_systemValues.overrideOn(),
                                   .engine = m_systemValues.engine()};
    const std::optional<AdvancedSettings> chosen =
        m_dialogs->askAdvancedSettings(current, m_engineAvailable(SpreadsheetEngine::Office));
    // A cancelled dialog, or one left unchanged, saves nothing and shows nothing.
    if (!chosen || *chosen == current) return;
    // Each change is confirmed in words; both wait for the next start.
    QStringList confirmations;
    if (chosen->assumeSpreadsheetPresent != current.assumeSpreadsheetPresent) {
        SetSystemValue(m_systemValues, "WordExcelOverride", chosen->assumeSpreadsheetPresent ? "1" : "0");
        confirmations << UiText(chosen->assumeSpreadsheetPresent ? "TXT00142" : "TXT00143");
    }
    if (chosen->engine != current.engine) {
        const bool office = chosen->engine == SpreadsheetEngine::Office;
        SetSystemValue(m_systemValues, "SpreadsheetEngine", office ? "office" : "embedded");
        confirmations << UiText(office ? "TXT00144" : "TXT00145");
    }
    // Writes the changed system values at once, even though they only take effect at the next
    // start.
    SaveSettings();
    m_dialogs->information(UiText("TXT00013"), confirmations.join(QStringLiteral("\n")));
}

// Shows the detection result in status field 2. The Start button is enabled only when a
// spreadsheet application was found, and a warning is shown when the result asks for one.
void Program::DetectSpreadsheetApplication() {
    const SpreadsheetDetection result = tallivor::DetectSpreadsheetApplication(
        spreadsheetEngine(), m_systemValues.overrideOn(), m_engineAvailable);
    m_window->setStatusField(2, UiText(result.statusKey));
    if (QWidget* start = m_window->control(control::StartButton)) start->setEnabled(result.present);
    if (result.warn) m_dialogs->warning(UiText("TXT00013"), UiText("TXT02710"));
}

// Starts the background decoding only once: a second call finds the future already valid.
void Program::LoadFirstNameDatabase() {
    if (m_firstNameLoad.valid()) return;
    // Decoding takes longer than everything else at start-up; the window is usable meanwhile.
    m_firstNameLoad = std::async(std::launch::async, [this, stop = m_firstNameStop.get_token()] {
        const FirstNameLoadResult result = tallivor::LoadFirstNameDatabase(m_database, stop);
        // A batch run takes the list its configuration names, once that is applied (StartRun).
        if (!batchMode()) loadOwnFirstNames();
        // Queued to the GUI thread, where the window and dialogs may be touched.
        QMetaObject::invokeMethod(this, [this] { finishFirstNameLoad(); }, Qt::QueuedConnection);
        return result;
    });
}

// Whichever caller comes first blocks until decoding ends. That caller takes the result, shows any
// own-names warning and writes the count into status field 1.
void Program::finishFirstNameLoad() const {
    if (!m_firstNameLoad.valid()) return;
    FirstNameLoadResult result;
    try {
        // get may be called only once. Afterwards the future is invalid, so later callers return
        // at the check above.
        result = m_firstNameLoad.get();
    } catch (const std::exception&) {
        // A table that cannot be decoded leaves the map empty, as a damaged one does.
    }
    if (!m_window) return;
    if (!m_ownNamesWarning.isEmpty()) {
        // Shown once; the lines that are right are in use.
        const QString warning = std::exchange(m_ownNamesWarning, QString());
        m_dialogs->warning(UiText("TXT00013"), warning);
    }
    const QString suffix = UiText("TXT00100");
    // The count uses German digit grouping, so 12345 records reads "12.345" followed by the
    // suffix. A failed allocation shows 0 marked as an error.
    m_window->setStatusField(1, result.allocationFailed
                                    ? QStringLiteral("ERROR: 0 ") + suffix
                                    : QLocale(QLocale::German, QLocale::Germany).toString(static_cast<qulonglong>(result.records)) + QLatin1Char(' ') + suffix);
}

// The own-names file always lives in the data folder. Only a batch configuration can name another
// one.
QString Program::ownFirstNamesPath() const {
    return m_environment.folders.data + QString::fromUtf8(OwnFirstNamesFileName.data(),
                                                          static_cast<qsizetype>(OwnFirstNamesFileName.size()));
}

// Reads the own first-name list, hands it to the database and collects any problems as one warning
// text.
void Program::loadOwnFirstNames() {
    const std::string path = ownFirstNamesPath().toStdString();
    const OwnFirstNamesFile file = ReadOwnFirstNamesFile(path);
    m_ownNames = file.content.names;
    m_database.setOwnFirstNames(m_ownNames);
    QStringList problems;
    if (!file.error.empty()) problems << QString::fromStdString(file.error);
    for (const OwnFirstNamesProblem& problem : file.content.problems) {
        problems << QString::fromStdString(OwnFirstNamesProblemText(path, problem));
    }
    // A list edited by hand with a mistake on every line should not fill the screen.
    constexpr int shownProblems = 10;
    // Example: 14 problems keep the first 10, plus one line that reports the 4 not shown.
    if (problems.size() > shownProblems) {
        const auto more = problems.size() - shownProblems;
        problems.resize(shownProblems);
        problems << UiText("TXT03301").arg(more);
    }
    if (!problems.isEmpty()) m_ownNamesWarning = UiText("TXT03300") + QStringLiteral("\n") + problems.join(QLatin1Char('\n'));
}

// Chooses the own-names file for a batch run. The configuration may name one; otherwise the
// data-folder file is used. Returns false, after a console warning, when that file is refused.
bool Program::useBatchOwnFirstNames() {
    std::string path = ownFirstNamesPath().toStdString();
    bool named = false;
    if (!m_batchConfiguration.isEmpty()) {
        const std::string file = SettingsFile::read(m_batchConfiguration.toStdString()).text("OwnFirstNamesFile");
        if (!file.empty()) {
            // Like the workbook: a path without a folder is beside the configuration.
            const QString given = QString::fromStdString(file);
            path = (QFileInfo(given).isRelative()
                        ? QDir::cleanPath(QFileInfo(m_batchConfiguration).absoluteDir().absoluteFilePath(given))
                        : given)
                       .toStdString();
            named = true;
        }
    }
    const OwnFirstNamesFile file = ReadOwnFirstNamesFile(path);
    // Whether the file was named by the configuration is passed on, because it can change whether
    // a missing or faulty file is refused.
    const std::string refusal = OwnFirstNamesRefusal(path, file, named);
    if (!refusal.empty()) {
        CreateConsoleMessages()->warning(nullptr, {UiText("TXT00001").toStdString(), refusal, {}});
        return false;
    }
    m_ownNames = file.content.names;
    // database() first joins the decoding, so the list is applied to the loaded map.
    database().setOwnFirstNames(m_ownNames);
    return true;
}

// Reads the sheet names and, where allowed, the column headings of the input workbook on a worker
// thread. Only the latest request's result is applied.
void Program::RefreshColumnHeadings() {
    // A batch run shows its window to nobody: reading the workbook once more for the lists only slows it.
    if (!m_window || batchMode()) return;
    // Each call takes a new number. A result that returns with an older number is thrown away.
    const int request = ++m_headingRequest;
    const QString path = fieldText(control::InputWorkbookField);
    // No usable file: both lists and the stored headings are cleared at once.
    if (!isNonEmptyFile(path)) {
        m_window->setSheetNames({});
        m_window->setColumnHeadings({});
        m_columnHeadings.clear();
        return;
    }
    const auto* header = m_window->controlAs<QCheckBox>(control::HeaderRowCheckBox);
    // The office suite takes seconds to start and runs one workbook at a time: its lists keep the letters. The
    // sheets' names come from the embedded engine whichever engine runs, as reading them costs it little.
    const int columns = header && header->isChecked() && spreadsheetEngine() == SpreadsheetEngine::Embedded
                            ? static_cast<int>(ColumnLetters().size())
                            : 0;
    const std::string sheet = m_window->sheetChoice().toStdString();
    // At most one heading thread exists. Before a new one starts, the GUI thread waits for the one
    // before it to finish.
    waitForColumnHeadings();
    QPointer<Program> self(this);
    m_headingThread = QThread::create([self, request, path, columns, sheet] {
        const WorkbookOutline outline = ReadWorkbookOutline(
            path.toStdString(), [] { return CreateAutomationObject(SpreadsheetEngine::Embedded); }, sheet, columns);
        QStringList names;
        for (const std::string& name : outline.sheetNames) names << QString::fromStdString(name);
        QStringList headings;
        const QStringList letters = ColumnLetters();
        for (std::size_t i = 0; i < outline.headings.size(); ++i) {
            // Pairs each heading with its column letter to form the list entry.
            headings << QString::fromStdString(ColumnEntry(letters[static_cast<int>(i)].toStdString(), outline.headings[i]));
        }
        QMetaObject::invokeMethod(
            self.data(),
            [self, request, names, headings, read = outline.headings] {
                // Skipped if the Program is gone, if there is no window, or if a newer request has
                // started.
                if (!self || !self->m_window || request != self->m_headingRequest) return;
                self->m_window->setSheetNames(names);
                self->m_window->setColumnHeadings(headings);
                self->m_columnHeadings = read;
                self->ProposeInputColumns();
            },
            Qt::QueuedConnection);
    });
    m_headingThread->start();
}

// Joins and deletes the heading thread. Both the destructor and the next refresh rely on this so
// that only one thread exists.
void Program::waitForColumnHeadings() {
    if (!m_headingThread) return;
    m_headingThread->wait();
    delete m_headingThread;
    m_headingThread = nullptr;
}

// Joins the decoding before the map is handed out, so callers never see it half filled.
FirstNameDatabase& Program::database() {
    finishFirstNameLoad();
    return m_database;
}

void Program::AcceptDroppedFiles() { m_window->acceptDroppedFiles(); }

// In batch mode the checks come in order: first the configuration must have been readable, then
// the own-names file must be accepted. Each failure ends the program with exit code 1.
void Program::StartRun() {
    // A batch run whose configuration could not be read has nothing to run: it ends as a failure.
    if (batchMode() && m_configurationUnreadable) {
        requestClose(1);
        return;
    }
    // A list with a broken line would give some rows the wrong gender: the batch stops before reading anything.
    if (batchMode() && !useBatchOwnFirstNames()) {
        requestClose(1);
        return;
    }
    m_run->StartRun();
}

void Program::ReadWorkbook() {
    m_run->ReadWorkbook();
}

void Program::WriteResults() {
    m_run->WriteResults();
}

void Program::CloseProcessingWindow() {
    m_run->CloseProcessingWindow();
}

// Cut, copy and paste reach only a text field inside the main window, or the line edit of an
// editable list.
void Program::ForwardEditCommand(int menuItem) {
    QWidget* focused = QApplication::focusWidget();
    if (!focused || !m_window->isAncestorOf(focused)) return;
    QLineEdit* field = qobject_cast<QLineEdit*>(focused);
    if (!field) {
        // A non-editable list has no line edit. The command then does nothing.
        if (auto* list = qobject_cast<QComboBox*>(focused)) field = list->lineEdit();
    }
    if (!field) return;
    switch (menuItem) {
    case menu::Cut: field->cut(); break;
    case menu::Copy: field->copy(); break;
    case menu::Paste: field->paste(); break;
    default: break;
    }
}

// A right click opens the workbook already named in the field. A normal click offers the file
// requester, starting at that path.
void Program::BrowseForWorkbook(int button, EventSubtype subtype) {
    const bool input = button == control::InputBrowseButton;
    const int field = input ? control::InputWorkbookField : control::OutputWorkbookField;
    const QString current = fieldText(field);
    if (subtype == EventSubtype::RightClick) {
        if (isNonEmptyFile(current)) openDocument(current);
        return;
    }
    const QString chosen = m_dialogs->openFileName(UiText(input ? "TXT00050" : "TXT00137"), current,
                                                   workbookFilter(spreadsheetEngine()));
    // A cancelled choice, or an empty file, leaves the field as it was.
    if (isNonEmptyFile(chosen)) setFieldText(field, chosen);
}

// Sorts dropped files into input workbook, output workbook and configuration according to target
// and extensions, then applies them.
void Program::HandleDroppedFiles(const QStringList& paths, DropTarget target) {
    // Raised before any deferral, so the user sees the window and its status message even while a
    // run is open.
    RaiseMainWindow();
    if (deferWhileRunOpen(UiText("TXT02602"), [this, paths, target] { HandleDroppedFiles(paths, target); })) return;
    const DropOutcome outcome =
        ClassifyDroppedFiles(paths, target, UiText("Config_Ext"), WorkbookExtensions(spreadsheetEngine()));
    if (outcome.inputWorkbook) setFieldText(control::InputWorkbookField, *outcome.inputWorkbook);
    if (outcome.outputWorkbook) setFieldText(control::OutputWorkbookField, *outcome.outputWorkbook);
    if (outcome.configurationFile) ApplyConfigurationFile(*outcome.configurationFile);
}

// Looks for the manual in the program folder first, then in m_helpFolder. A warning names the
// program-folder path if neither has it.
void Program::OpenHelpDocument() {
    const QString document = UiText("Offline_Hilfe");
    QString path = m_environment.folders.program + document;
    // Started from the build folder, the manual is the one in the source tree.
    if (!QFileInfo::exists(path) && !m_helpFolder.isEmpty() && QFileInfo::exists(m_helpFolder + document)) {
        path = m_helpFolder + document;
    }
    if (!QFileInfo::exists(path)) {
        m_dialogs->warning(UiText("TXT00001"), UiText("TXT00702").arg(QDir::toNativeSeparators(path)));
        return;
    }
    // One help window, shown again where it was.
    if (!m_helpWindow) m_helpWindow = new HelpWindow(path, m_window.get());
    m_helpWindow->showOverOwner();
}

// Opens a local file with the desktop's own application, warning if the file is missing or cannot
// be opened.
void Program::openDocument(const QString& path) {
    if (!QFileInfo::exists(path)) {
        m_dialogs->warning(UiText("TXT00001"), UiText("TXT00702").arg(QDir::toNativeSeparators(path)));
        return;
    }
    if (!m_dialogs->openUrl(QUrl::fromLocalFile(path))) {
        m_dialogs->warning(UiText("TXT00001"), UiText("TXT00703").arg(QDir::toNativeSeparators(path)));
    }
}

// The key is looked up in the text table. A failure names the address that was tried.
void Program::OpenWebAddress(const char* key) {
    const QString address = UiText(key);
    if (!m_dialogs->openUrl(QUrl(address))) m_dialogs->warning(UiText("TXT00001"), UiText("TXT00704").arg(address));
}

// First explains the check in one message, then opens the file properties of the running
// executable.
void Program::SignatureCheck() {
    const QString space = QStringLiteral(" ");
    m_dialogs->information(UiText("TXT00172"), UiText("TXT00173") + space + UiText("TXT00174") + space +
                                                   UiText("TXT00175") + QStringLiteral("\n\n") + UiText("TXT00176"));
    m_dialogs->showFileProperties(UiText("TXT00708"), m_environment.executablePath);
}

void Program::AboutBox() {
    AboutContent content;
    content.title = UiText("TXT02670");
    content.logo = m_environment.logo;
    content.name = UiText("Program_NameGross");
    content.version = UiText("Version_Name");
    content.copyright = UiText("Copyright_Text");
    // The web address appears only when it is a real one, the same test that hides the web menu
    // items.
    if (IsRealWebAddress(UiText("Online_Adresse"))) content.webAddress = UiText("Online_Adresse");
    content.noticesHeading = UiText("TXT02671");
    content.notices = DataNotices();
    m_dialogs->about(content);
}

// Once an update is ready the flag stays set. Returning it makes the dispatch leave the event
// loop, and EndProgram then finishes the update.
bool Program::UpdateCheck() {
    UpdateDialogsAdapter dialogs(*m_dialogs);
    if (CheckForUpdate(UpdateEnvironment{m_environment.folders.update.toStdString(), m_systemValues.installationId},
                       dialogs)) {
        m_updateReady = true;
    }
    return m_updateReady;
}

// Takes the text up to the first double quote as the path. "run.cfg\" extra" gives run.cfg, and
// text with no quote is used whole.
void Program::HandOver(const QString& text) {
    const QString path = text.section(QLatin1Char('"'), 0, 0);
    // Anything but an existing, non-empty file is ignored.
    if (!isNonEmptyFile(path)) return;
    ApplyConfigurationFile(path);
    RaiseMainWindow();
}

// Restores the main window and, while a run is open, brings its processing window in front of it.
void Program::RaiseMainWindow() {
    // In batch mode the window stays minimised for the whole run.
    if (!m_window || batchMode()) return;
    m_window->restoreAndRaise();
    // The main window takes no input while a run is open: its processing window is what the user must see.
    if (ProcessingWindow* processing = m_run ? m_run->processingWindow() : nullptr) {
        processing->raise();
        processing->activateWindow();
    }
}

// Returns true when a run is open and change has been queued. The caller must then return without
// acting.
bool Program::deferWhileRunOpen(const QString& statusText, std::function<void()> change) {
    if (!m_run || !m_run->runOpen()) return false;
    m_deferredChanges.push_back(std::move(change));
    if (m_window) m_window->statusBar()->showMessage(statusText);
    return true;
}

// Replays every queued change in order once no run is open, after clearing their status message.
void Program::applyDeferredChanges() {
    if (m_run && m_run->runOpen()) return;
    std::vector<std::function<void()>> changes;
    // Swapping first means a change that is queued again during replay, because a run has opened,
    // lands in the fresh member vector.
    changes.swap(m_deferredChanges);
    if (m_window && !changes.empty()) m_window->statusBar()->clearMessage();
    for (const auto& change : changes) change();
}

// A null instance only clears the pointer and connects nothing.
void Program::attachSingleInstance(SingleInstance* instance) {
    m_singleInstance = instance;
    if (!instance) return;
    // A hand-over does not pass through onEvent, so its failures are caught here.
    connect(instance, &SingleInstance::configurationHandedOver, this, [this](const QString& path) {
        try {
            HandOver(path);
        } catch (const std::exception&) {
            // A hand-over that fails leaves the settings as they were.
        }
    });
    connect(instance, &SingleInstance::raiseRequested, this, [this] { RaiseMainWindow(); });
}

// Empty when there is no window or the control is not a text field.
QString Program::fieldText(int number) const {
    const auto* field = m_window ? m_window->controlAs<QLineEdit>(number) : nullptr;
    return field ? field->text() : QString();
}

void Program::setFieldText(int number, const QString& text) {
    if (auto* field = m_window ? m_window->controlAs<QLineEdit>(number) : nullptr) field->setText(text);
}

// Collects every choice in the window into the options a run works from.
RunOptions Program::runOptions() const {
    RunOptions options;
    const auto selection = [this](int number) {
        const auto* list = m_window->controlAs<QComboBox>(number);
        // -1 marks a missing list, as it does an unselected one.
        return list ? list->currentIndex() : -1;
    };
    options.inputPath = fieldText(control::InputWorkbookField).toStdString();
    options.sheetName = m_window->sheetChoice().toStdString();
    // List index 0 becomes column 1.
    options.nameColumn = selection(control::NameColumnList) + 1;
    options.nameFormat = selection(control::NameFormatList);
    // A list without a choice reads as none, as its empty entry does.
    const auto column = [&selection](int number) { return std::max(0, selection(number)); };
    options.inputColumns = {.salutation = column(control::InputSalutationColumnList),
                            .title = column(control::InputTitleColumnList),
                            .first = column(control::InputFirstColumnList),
                            .last = column(control::InputLastColumnList)};
    options.rowSelection = fieldText(control::RowSelectionField).toStdString();
    const auto* header = m_window->controlAs<QCheckBox>(control::HeaderRowCheckBox);
    options.headerRow = header && header->isChecked();
    options.outputMode = selection(control::OutputModeList);
    options.outputPath = fieldText(control::OutputWorkbookField).toStdString();
    options.columnGender = selection(control::GenderColumnList);
    options.columnAddress = selection(control::AddressColumnList);
    options.columnFirst = selection(control::FirstNameColumnList);
    options.columnLast = selection(control::LastNameColumnList);
    options.columnTitle = selection(control::TitleColumnList);
    options.columnPraefix = selection(control::PraefixColumnList);
    options.columnSuffix = selection(control::SuffixColumnList);
    options.columnSalutationLine = selection(control::SalutationLineColumnList);
    options.columnRecipientLine = column(control::RecipientLineColumnList);
    options.phrases.male = toU16(fieldText(control::MaleAddressField));
    options.phrases.female = toU16(fieldText(control::FemaleAddressField));
    options.phrases.unknown = toU16(fieldText(control::UnknownAddressField));
    options.salutationFamily = toU16(fieldText(control::FamilySalutationField));
    options.salutationNobody = toU16(fieldText(control::NobodySalutationField));
    // Entry 1 means the first name. Every other index, -1 included, means the last name.
    options.salutationName =
        selection(control::SalutationNameList) == 1 ? SalutationName::FirstName : SalutationName::LastName;
    // The recipient words and the gender letters are trimmed. The address phrases above keep their
    // spaces.
    options.recipientWords = {.male = toU16(fieldText(control::MaleRecipientField).trimmed()),
                              .female = toU16(fieldText(control::FemaleRecipientField).trimmed())};
    options.genderLetters = {.male = fieldText(control::MaleLetterField).trimmed().toStdString(),
                             .female = fieldText(control::FemaleLetterField).trimmed().toStdString(),
                             .unknown = fieldText(control::UnknownLetterField).trimmed().toStdString()};
    return options;
}

QWidget* Program::mainWindow() { return m_window.get(); }

void Program::focusInputWorkbookField() {
    if (QWidget* field = m_window->control(control::InputWorkbookField)) field->setFocus();
}

void Program::focusOutputWorkbookField() {
    if (QWidget* field = m_window->control(control::OutputWorkbookField)) field->setFocus();
}

void Program::focusRowSelectionField() {
    if (QWidget* field = m_window->control(control::RowSelectionField)) field->setFocus();
}

bool Program::batchMode() const { return m_environment.commandLine.batch; }

// The guard keeps Qt's override-cursor stack balanced: each set is matched by exactly one restore.
void Program::setBusyCursor(bool on) {
    if (on == m_busy) return;
    m_busy = on;
    if (on) {
        QApplication::setOverrideCursor(m_environment.busyCursor);
    } else {
        QApplication::restoreOverrideCursor();
    }
}

void Program::dispatchControlEvent(int controlNumber) {
    // Tagged as coming from the processing window. Table rows with window -1 take it like any
    // other control event.
    onEvent(Event{EventKind::Control, controlNumber, EventSubtype::None, ProcessingWindowNumber});
}

void Program::dispatchTimerEvent(int timerNumber) {
    onEvent(Event{EventKind::Timer, timerNumber, EventSubtype::None, ProcessingWindowNumber});
}

// Stores the exit code, then posts a Close event for the main window. That event hits the Close
// row, whose Leave ends the loop, and EndProgram returns the stored code.
void Program::requestClose(int exitCode) {
    m_exitCode = exitCode;
    // Posted, so that the run's own handler returns before the loop is left.
    QMetaObject::invokeMethod(
        this, [this] { onEvent(Event{EventKind::Close, MainWindowNumber, EventSubtype::None, MainWindowNumber}); },
        Qt::QueuedConnection);
}

// Records a first name with its gender letter in the own-names file, then updates the list in
// memory and in the database.
bool Program::rememberFirstName(const std::string& name, char letter, std::string& error) {
    FirstNameDatabase& names = database();
    std::vector<OwnFirstName> list = m_ownNames;
    // One line a name: the new letter replaces whatever the list said of it before.
    const std::string key = LookupKey(toU16(QString::fromStdString(name)));
    // Entries are compared by lookup key, so a name spelled differently but with the same key is
    // replaced rather than duplicated.
    std::erase_if(list, [&key](const OwnFirstName& entry) {
        return LookupKey(toU16(QString::fromStdString(entry.name))) == key;
    });
    list.push_back({name, letter});
    // The file is written before anything in memory changes. A failed write leaves the old list in
    // use and puts the reason in error.
    if (!WriteOwnFirstNamesFile(ownFirstNamesPath().toStdString(), list, error)) return false;
    m_ownNames = std::move(list);
    names.setOwnFirstNames(m_ownNames);
    return true;
}

// Like database(), joins the decoding before the map is read.
const FirstNameDatabase& Program::firstNames() const {
    finishFirstNameLoad();
    return m_database;
}

// The engine fixed by the first settings load, or the system value if none has been set yet.
SpreadsheetEngine Program::spreadsheetEngine() const { return m_engine.value_or(m_systemValues.engine()); }

} // namespace tallivor
