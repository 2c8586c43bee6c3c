#pragma once
// What a drop of files does to the main window: which field receives which path and whether a configuration
// file is applied.

#include "workbook/spreadsheet/Spreadsheet.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tallivor {

// Where the files were dropped.
enum class DropTarget { MainWindow, OutputWorkbookField };

// The effect of one drop; empty members leave their field as it is.
struct DropOutcome {
    std::optional<QString> configurationFile; // apply this configuration file
    std::optional<QString> inputWorkbook;     // new text of the input-workbook field (53)
    std::optional<QString> outputWorkbook;    // new text of the output-workbook field (66)
};

// The extension of a path in lower case: the text after the last full stop, unless a blank or a slash
// follows that full stop; empty otherwise.
QString DroppedPathExtension(const QString& path);

// The workbook extensions (lower case, without the full stop) the engine opens, for the browse requester and drops.
QStringList WorkbookExtensions(SpreadsheetEngine engine);

// Decides what happens to the dropped paths (in order; later paths overwrite earlier ones). configExtension is
// the text of Config_Ext; workbookExtensions are the lower-case extensions taken as workbooks. Paths are used
// unchanged; nothing is checked on disk.
DropOutcome ClassifyDroppedFiles(const QStringList& paths, DropTarget target, const QString& configExtension,
                                 const QStringList& workbookExtensions);

} // namespace tallivor
