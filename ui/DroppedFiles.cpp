#include "ui/DroppedFiles.h"

namespace tallivor {

QString DroppedPathExtension(const QString& path) {
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot < 0) return {};
    const QString extension = path.mid(dot + 1);
    for (QChar c : extension) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('/') || c == QLatin1Char('\\')) return {};
    }
    return extension.toLower();
}

DropOutcome ClassifyDroppedFiles(const QStringList& paths, DropTarget target, const QString& configExtension) {
    DropOutcome outcome;
    const QString configExt = configExtension.toLower();
    for (const QString& path : paths) {
        const QString extension = DroppedPathExtension(path);
        if (target == DropTarget::MainWindow && paths.size() == 1 && extension == configExt) {
            outcome.configurationFile = path;
        } else if (extension == QLatin1String("xlsx")) {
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
