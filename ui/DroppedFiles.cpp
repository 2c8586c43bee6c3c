#include "ui/DroppedFiles.h"

namespace tallivor {

namespace {

struct EngineExtensions {
    SpreadsheetEngine engine;
    const char* extensions; // separated by blanks, the usual one first
};

// The embedded engine reads .xlsx workbooks, .csv lists and .ods documents; the office also opens the older
// binary format.
constexpr EngineExtensions kEngineExtensions[] = {
    {SpreadsheetEngine::Embedded, "xlsx csv ods"},
    {SpreadsheetEngine::Office, "xlsx ods xls"},
};

} // namespace

QStringList WorkbookExtensions(SpreadsheetEngine engine) {
    for (const EngineExtensions& row : kEngineExtensions) {
        if (row.engine == engine) return QString::fromLatin1(row.extensions).split(QLatin1Char(' '));
    }
    return {QStringLiteral("xlsx")};
}

QString DroppedPathExtension(const QString& path) {
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot < 0) return {};
    const QString extension = path.mid(dot + 1);
    for (QChar c : extension) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('/') || c == QLatin1Char('\\')) return {};
    }
    return extension.toLower();
}

DropOutcome ClassifyDroppedFiles(const QStringList& paths, DropTarget target, const QString& configExtension,
                                 const QStringList& workbookExtensions) {
    DropOutcome outcome;
    const QString configExt = configExtension.toLower();
    for (const QString& path : paths) {
        const QString extension = DroppedPathExtension(path);
        if (target == DropTarget::MainWindow && paths.size() == 1 && extension == configExt) {
            outcome.configurationFile = path;
        } else if (workbookExtensions.contains(extension)) {
            if (target == DropTarget::MainWindow) {
                outcome.inputWorkbook = path;
            } else {
                outcome.outputWorkbook = path;
            }
        } else if (extension.isEmpty()) {
            // A folder (or a file without extension) names where results go.
            outcome.outputWorkbook = path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
        }
    }
    return outcome;
}

} // namespace tallivor
