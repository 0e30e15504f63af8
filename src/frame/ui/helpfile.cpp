/*
 * Finds the help file beside the executable or in a substitute folder and hands it to the desktop,
 * with function-local statics holding both overrides.
 */
#include "frame/ui/helpfile.h"

#include "frame/kit/prompts.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

namespace hv {

namespace {

std::function<bool(const QUrl &)> &opener()
{
    static std::function<bool(const QUrl &)> f;
    return f;
}

QString &helpFolder()
{
    static QString folder;
    return folder;
}

} // namespace

QString helpFilePath()
{
    const QString folder = helpFolder().isEmpty() ? QCoreApplication::applicationDirPath() : helpFolder();
    return QDir(folder).filePath(HelpFileName);
}

bool openHelpFile()
{
    // The check comes before the handover, so a missing file, or a folder of that name, gives the
    // message and the opener is not called.
    if (!QFileInfo(helpFilePath()).isFile()) {
        showInfo(HelpFileMissing);
        return false;
    }
    const QUrl url = QUrl::fromLocalFile(helpFilePath());
    if (opener())
        return opener()(url);
    return QDesktopServices::openUrl(url);
}

void setFileOpener(std::function<bool(const QUrl &)> f)
{
    opener() = std::move(f);
}

void setHelpFolder(const QString &folder)
{
    helpFolder() = folder;
}

} // namespace hv
