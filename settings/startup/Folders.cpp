#include "settings/startup/StartupEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace tallivor {

namespace {

QString withSlash(QString path)
{
    if (!path.isEmpty() && !path.endsWith(u'/'))
        path += u'/';
    return path;
}

// The sub-folder texts of the text table may carry the Windows separator.
QString subfolder(const QString& text)
{
    QString result = text;
    result.replace(u'\\', u'/');
    while (result.startsWith(u'/'))
        result.remove(0, 1);
    return withSlash(result);
}

// The base of a special folder may be missing on a fresh account (XDG folders are created on demand, unlike the
// Windows folders they stand for); the program's own folder inside it is created as a single last level.
void createFolder(const QString& base, const QString& folder)
{
    if (base.isEmpty() || folder.isEmpty())
        return;
    QDir().mkpath(base);
    QDir().mkdir(folder);
}

} // namespace

Folders PrepareFolders(const QString& appDataSubdir, const QString& tempSubdir)
{
    Folders folders;

    // The user's data location (XDG_DATA_HOME, usually ~/.local/share) plays the part of the roaming
    // application-data folder: it is per user, survives restarts and is where programs keep what they write
    // for themselves (settings files and the recorded program folder). The generic location is used because the
    // sub-folder text already names the program.
    const QString dataBase = withSlash(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    if (!dataBase.isEmpty())
        folders.data = dataBase + subfolder(appDataSubdir);

    // The temporary folder in its long form: symbolic links resolved.
    QString temp = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    const QString canonicalTemp = QFileInfo(temp).canonicalFilePath();
    if (!canonicalTemp.isEmpty())
        temp = canonicalTemp;
    const QString tempBase = withSlash(temp);
    if (!tempBase.isEmpty())
        folders.update = tempBase + subfolder(tempSubdir);

    folders.documents = withSlash(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    if (QCoreApplication::instance() != nullptr)
        folders.program = withSlash(QCoreApplication::applicationDirPath());

    createFolder(dataBase, folders.data);
    createFolder(tempBase, folders.update);
    return folders;
}

} // namespace tallivor
