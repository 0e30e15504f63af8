#include "frame/paths.h"

#include "calendar/error.h"

#include <QDir>
#include <QStandardPaths>

namespace hv {

QString dataFolder()
{
    QString folder = qEnvironmentVariable("HALVOREN_HOME");
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (folder.isEmpty())
        throw AppError(ErrFile, QStringLiteral("No folder for the program's data."));
    if (!QDir().mkpath(folder))
        throw AppError(ErrFile, QStringLiteral("Cannot create the data folder %1.").arg(folder));
    return QDir(folder).absolutePath();
}

QString dataSubfolder(const QString &name)
{
    const QString folder = QDir(dataFolder()).filePath(name);
    if (!QDir().mkpath(folder))
        throw AppError(ErrFile, QStringLiteral("Cannot create the folder %1.").arg(folder));
    return folder;
}

} // namespace hv
