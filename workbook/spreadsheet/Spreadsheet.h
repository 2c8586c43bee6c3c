#pragma once
// The spreadsheet layer: the operations a run performs on a workbook, behind one interface, so that
// the embedded .xlsx engine and an office suite driven through its automation interface are interchangeable.
// Qt-free. Rows and columns count from 1; texts are UTF-8.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tallivor {

// The largest row and column numbers a worksheet can hold.
constexpr long long kMaxSheetRow = 1048576;
constexpr int kMaxSheetColumn = 16384;

// One automation object: created for one reading or writing step, then quit and released.
class Spreadsheet {
public:
    virtual ~Spreadsheet() = default;

    // Chooses the sheet that the next open() makes the one read and written, by its name as its tab shows it;
    // empty (the default) is the sheet the workbook marks as active. Which sheet the file marks as active is never
    // changed, and a save changes no other sheet.
    virtual void chooseSheet(std::string name) = 0;

    // Opens a workbook read-only or for writing; false on failure (see errorMessage(), and sheetMissing()).
    virtual bool open(const std::string& path, bool readOnly) = 0;

    // True when the last open() failed only because the workbook has no sheet of the chosen name.
    virtual bool sheetMissing() const = 0;

    // The names of the workbook's sheets in the order of their tabs: of the open workbook, or of the one whose
    // open() failed for a missing sheet; empty otherwise.
    virtual std::vector<std::string> sheetNames() = 0;

    // Row of the last used cell of the sheet read; 0 when there is none or on failure.
    virtual long long lastUsedRow() = 0;

    // True when the open workbook was opened read-only (asked for, or the file cannot be written).
    virtual bool isReadOnly() = 0;

    // Why the open workbook cannot be written ("die Datei ist schreibgeschützt (…)", "sie ist in einem
    // Office-Programm geöffnet (…)"); empty when it can, when read-only was asked for, or when the engine cannot
    // tell.
    virtual std::string readOnlyReason() const { return {}; }

    // The displayed text of a cell, as the spreadsheet shows it; empty for empty cells and on failure.
    // The embedded engine shows numbers, truth values and dates as a German installation does
    // ("1.234,50", "WAHR"/"FALSCH", "15.03.2024").
    virtual std::string cellText(long long row, int column) = 0;

    // True when the cell holds a formula whose result was never computed and stored, so that it reads as empty.
    // Engines that compute formulas themselves never have one.
    virtual bool uncomputedFormula(long long /*row*/, int /*column*/) { return false; }

    // True when the cell may be written; false (see errorMessage()) for a locked cell of a protected sheet.
    // Engines that know no protection allow every cell.
    virtual bool canWrite(long long /*row*/, int /*column*/) { return true; }

    // Makes a cell a text cell (number format "@"), keeping its font, fill and borders.
    virtual bool setTextFormat(long long row, int column) = 0;

    // Stores a text value in a cell.
    virtual bool setValue(long long row, int column, std::string_view value) = 0;

    // Writes a text cell: setTextFormat, then setValue, each tried even when the other fails; true when both
    // succeeded. Engines that can do both with one look at the cell override it.
    virtual bool setText(long long row, int column, std::string_view value)
    {
        const bool formatted = setTextFormat(row, column);
        const bool stored = setValue(row, column, value);
        return formatted && stored;
    }

    // Saves the open workbook in place; false on failure, and the file on disk is then unchanged.
    virtual bool save() = 0;

    // Closes the workbook without saving and ends the application; safe to call more than once.
    virtual void quit() = 0;

    // What the last failed operation failed at, and where ("cannot open /x.xlsx: not a ZIP archive").
    virtual const std::string& errorMessage() const = 0;
};

// Which engine stands behind CreateAutomationObject (workbook/engines).
enum class SpreadsheetEngine { Embedded, Office };

} // namespace tallivor
