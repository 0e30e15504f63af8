#include "frame/ui/helpfile.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>

namespace hv {

namespace {

std::function<bool(const QUrl &)> &opener()
{
    static std::function<bool(const QUrl &)> f;
    return f;
}

} // namespace

QString helpFilePath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(HelpFileName);
}

bool openHelpFile()
{
    const QUrl url = QUrl::fromLocalFile(helpFilePath());
    if (opener())
        return opener()(url);
    return QDesktopServices::openUrl(url);
}

void setFileOpener(std::function<bool(const QUrl &)> f)
{
    opener() = std::move(f);
}

} // namespace hv
