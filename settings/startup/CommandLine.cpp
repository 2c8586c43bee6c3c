#include "settings/startup/StartupEnvironment.h"

#include <QFileInfo>

namespace tallivor {

namespace {

// Only the blank (U+0020) is trimmed; other white space is part of a path.
QString trimBlanks(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    return text.mid(begin, end - begin);
}

// The extension after the last full stop of the file name, without the full stop.
QString extensionOf(const QString& path)
{
    return QFileInfo(path).suffix();
}

} // namespace

CommandLine ReadCommandLine(const QStringList& parameters, const QString& configExtension)
{
    // The configuration extension may be given with or without its full stop; its letter case is kept, so an
    // extension written with capitals never matches the lower-cased parameter.
    QString wanted = configExtension;
    if (wanted.startsWith(u'.'))
        wanted.remove(0, 1);

    CommandLine result;
    for (const QString& raw : parameters) {
        QString parameter = raw;
        parameter.remove(u'\t');
        parameter.remove(u'"');
        parameter = trimBlanks(parameter);
        const QString lower = parameter.toLower();
        if (lower == u"batch") {
            result.batch = true;
            continue;
        }
        if (wanted.isEmpty() || extensionOf(lower) != wanted)
            continue;
        const QFileInfo file(parameter);
        if (file.isFile() && file.size() > 0)
            result.configurationFile = parameter;
        else
            result.unusableConfigurationFile = parameter;
    }
    return result;
}

} // namespace tallivor
