#pragma once
// What a run needs from the program around it: the options of the main window's controls, read at the
// moment they are needed, and the few window operations a run performs on the main window.

#include "names/FirstNameSalutation.h"
#include "names/NameAnalysis.h"
#include "names/RecipientLine.h"
#include "names/SalutationLine.h"
#include "workbook/run/NameForm.h"
#include "workbook/run/WriteStep.h"
#include "workbook/spreadsheet/Spreadsheet.h"

#include <string>

class QWidget;

namespace tallivor {

class FirstNameDatabase;

// The run options, as the main window's controls hold them when asked.
struct RunOptions {
    std::string inputPath;     // input-workbook field
    std::string sheetName;     // sheet list: the sheet read (and written in the input workbook); empty: the active one
    int nameColumn = 1;        // 1 = A ... 52 = AZ
    int nameFormat = 0;        // 3 = first names only, 4 = names in separate columns
    InputColumns inputColumns; // name format 4: the columns of the name's parts
    std::string rowSelection;  // as typed
    bool headerRow = false;    // reading starts at row 2
    int outputMode = 0;        // 0 input workbook, 1 output workbook, 2 output workbook numbered consecutively
    std::string outputPath;    // output-workbook field
    int columnGender = 0;      // 0 = not written, 1 = A ... 52 = AZ
    int columnAddress = 0;
    int columnFirst = 0;
    int columnLast = 0;
    int columnTitle = 0;
    int columnPraefix = 0;
    int columnSuffix = 0;
    int columnSalutationLine = 0;
    int columnRecipientLine = 0;
    AddressPhrases phrases;
    GenderLetters genderLetters; // written into the gender column and shown in the result list
    std::u16string salutationFamily = SalutationTexts{}.family; // greets a family, before its last name
    std::u16string salutationNobody = SalutationTexts{}.nobody; // greets an organisation or a cell without a name
    SalutationName salutationName = SalutationName::LastName;    // the name the salutation line greets with
    RecipientWords recipientWords;                                // begin the recipient line of a man and a woman
};

// Implemented by the main window; the run calls it, never the other way round except through RunController.
class RunHost {
public:
    virtual ~RunHost() = default;

    // The current state of the main window's run controls.
    virtual RunOptions runOptions() const = 0;

    // The main window: owner of the processing window, disabled while an interactive run is open.
    virtual QWidget* mainWindow() = 0;

    // Give the keyboard focus to the input-workbook field (53), the output-workbook field (66) or the
    // row-selection field (33).
    virtual void focusInputWorkbookField() = 0;
    virtual void focusOutputWorkbookField() = 0;
    virtual void focusRowSelectionField() = 0;

    // True when the program was started with "batch".
    virtual bool batchMode() const = 0;

    // Shows or removes the busy cursor over both windows.
    virtual void setBusyCursor(bool on) = 0;

    // Feeds an event of the processing window into the program's event table: controls 100 (write) and
    // 101 (cancel), timer 100 (start of reading).
    virtual void dispatchControlEvent(int controlNumber) = 0;
    virtual void dispatchTimerEvent(int timerNumber) = 0;

    // Batch end: asks the program to close its main window and end with this exit code.
    virtual void requestClose(int exitCode) = 0;

    // The loaded first-name map.
    virtual const FirstNameDatabase& firstNames() const = 0;

    // «Vorname merken»: adds a first name with its letter ('M', 'F' or '?') to the user's own list, replacing an
    // entry of the same name, saves the list and puts it into firstNames(). False, with the reason in `error`,
    // when the list could not be saved; nothing then changes.
    virtual bool rememberFirstName(const std::string& name, char letter, std::string& error) = 0;

    // The engine behind the automation objects of this run.
    virtual SpreadsheetEngine spreadsheetEngine() const = 0;
};

} // namespace tallivor
