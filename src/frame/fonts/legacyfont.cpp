#include "frame/fonts/legacyfont.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QStringList>

namespace hv {

namespace {

const QStringList FontFiles = {QStringLiteral("FONTASY_HIMALI_TT.ttf"), QStringLiteral("FONTASY_HIMALI_TT-Bold.ttf")};

} // namespace

QString legacyFontDir()
{
    // Beside the program, where it is installed, then the build tree it came from.
    const QString app = QCoreApplication::applicationDirPath();
    const QStringList candidates = {app + QStringLiteral("/fonts"), app + QStringLiteral("/../share/halvoren/fonts"),
                                    QStringLiteral(HALVOREN_FONT_DIR)};
    for (const QString &dir : candidates) {
        if (QFileInfo::exists(dir + QLatin1Char('/') + FontFiles.first()))
            return QDir::cleanPath(dir);
    }
    return {};
}

bool ensureLegacyFont()
{
    if (QFontDatabase::hasFamily(LegacyFontFamily))
        return true;
    const QString dir = legacyFontDir();
    if (dir.isEmpty())
        return false;
    bool any = false;
    for (const QString &file : FontFiles) {
        const int id = QFontDatabase::addApplicationFont(dir + QLatin1Char('/') + file);
        any = any || (id >= 0 && QFontDatabase::applicationFontFamilies(id).contains(LegacyFontFamily));
    }
    return any;
}

} // namespace hv
