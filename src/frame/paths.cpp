#include "frame/paths.h"

#include "calendar/error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace hv {

namespace {

constexpr auto UserOnlyFolder = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
constexpr auto UserOnlyFile =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;

// Creates the folder and each missing folder above it, user-only from the
// start. True when the folder itself was made here.
bool createPrivateFolder(const QString &folder, const QString &what)
{
    const QString path = QDir::cleanPath(QDir(folder).absolutePath());
    if (QFileInfo(path).isDir())
        return false;
    QStringList missing;
    for (QString p = path; !QFileInfo::exists(p); p = QFileInfo(p).path()) {
        missing.prepend(p);
        if (QFileInfo(p).path() == p)
            break;
    }
    for (const QString &p : std::as_const(missing))
        if (!QDir().mkdir(p, UserOnlyFolder) && !QFileInfo(p).isDir())
            throw AppError(ErrFile, QStringLiteral("Cannot create %1 %2.").arg(what, folder));
    if (!QFileInfo(path).isDir())
        throw AppError(ErrFile, QStringLiteral("Cannot create %1 %2.").arg(what, folder));
    return true;
}

void makePrivate(const QString &folder, const QString &what)
{
    if (QFile::permissions(folder) != UserOnlyFolder && !QFile::setPermissions(folder, UserOnlyFolder))
        throw AppError(ErrFile, QStringLiteral("Cannot make %1 %2 private to this user.").arg(what, folder));
}

} // namespace

void preparePrivateFile(const QString &path)
{
    QFile f(path);
    if (!f.exists()) {
        // Made user-only as it is created, never readable by others for a moment.
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly, UserOnlyFile) && !f.exists())
            throw AppError(ErrFile, QStringLiteral("Cannot create %1: %2").arg(path, f.errorString()));
        f.close();
    }
    if (QFile::permissions(path) != UserOnlyFile && !QFile::setPermissions(path, UserOnlyFile))
        throw AppError(ErrFile, QStringLiteral("Cannot make %1 private to this user.").arg(path));
}

QString dataFolder()
{
    QString folder = qEnvironmentVariable("HALVOREN_HOME");
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (folder.isEmpty())
        throw AppError(ErrFile, QStringLiteral("No folder for the program's data."));
    // A folder that was there before keeps its mode (a shared one stays shared):
    // what the program puts in it is private on its own.
    if (createPrivateFolder(folder, QStringLiteral("the data folder")))
        makePrivate(folder, QStringLiteral("the data folder"));
    return QDir(folder).absolutePath();
}

QString dataSubfolder(const QString &name)
{
    const QString folder = QDir(dataFolder()).filePath(name);
    createPrivateFolder(folder, QStringLiteral("the folder"));
    makePrivate(folder, QStringLiteral("the folder"));
    return folder;
}

} // namespace hv
