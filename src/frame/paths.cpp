#include "frame/paths.h"

#include "calendar/error.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace hv {

namespace {

constexpr auto UserOnlyFolder = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
constexpr auto UserOnlyFile =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;

void makeFolder(const QString &folder, const QString &what)
{
    if (!QDir().mkpath(folder))
        throw AppError(ErrFile, QStringLiteral("Cannot create %1 %2.").arg(what, folder));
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
    makeFolder(folder, QStringLiteral("the data folder"));
    return QDir(folder).absolutePath();
}

QString dataSubfolder(const QString &name)
{
    const QString folder = QDir(dataFolder()).filePath(name);
    makeFolder(folder, QStringLiteral("the folder"));
    return folder;
}

} // namespace hv
