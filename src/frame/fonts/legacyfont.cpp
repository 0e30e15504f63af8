#include "frame/fonts/legacyfont.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QStringList>

#include <utility>

namespace hv {

namespace {

const QStringList FontFiles = {QStringLiteral("FONTASY_HIMALI_TT.ttf"), QStringLiteral("FONTASY_HIMALI_TT-Bold.ttf")};

// The shipped Latin faces (from the distribution's fonts-liberation, metric-compatible
// with the families the program was drawn with) and their files in the "latin" folder.
const std::pair<const char *, const char *> LatinFaces[] = {
    {"Liberation Sans", "LiberationSans"},
    {"Liberation Sans Narrow", "LiberationSansNarrow"},
    {"Liberation Serif", "LiberationSerif"},
    {"Liberation Mono", "LiberationMono"},
};
const char *const LatinStyles[] = {"Regular", "Bold", "Italic", "BoldItalic"};

// Every family a window, a style sheet or a layout names, and the face drawing it.
// Verdana's and MS Sans Serif's wide letters are closest to DejaVu Sans and Arial's.
const std::pair<const char *, const char *> FamilyFaces[] = {
    {"Arial", "Liberation Sans"},
    {"Arial Narrow", "Liberation Sans Narrow"},
    {"Helvetica", "Liberation Sans"},
    {"MS Sans Serif", "Liberation Sans"},
    {"Microsoft Sans Serif", "Liberation Sans"},
    {"Tahoma", "DejaVu Sans"},
    {"Verdana", "DejaVu Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Times", "Liberation Serif"},
    {"Serif", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
    {"Courier", "Liberation Mono"},
};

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

QString latinFaceFor(const QString &family)
{
    for (const auto &[named, face] : FamilyFaces) {
        if (family.compare(QLatin1String(named), Qt::CaseInsensitive) == 0)
            return QLatin1String(face);
    }
    return family;
}

void ensureLatinFonts()
{
    const QString dir = legacyFontDir();
    for (const auto &[family, file] : LatinFaces) {
        if (dir.isEmpty() || QFontDatabase::hasFamily(QLatin1String(family)))
            continue;
        for (const char *style : LatinStyles)
            QFontDatabase::addApplicationFont(dir + QStringLiteral("/latin/%1-%2.ttf").arg(QLatin1String(file), QLatin1String(style)));
    }
    // Substitutes are asked only for a family the machine lacks: a real Arial is kept.
    for (const auto &[named, face] : FamilyFaces) {
        const QString family = QLatin1String(named);
        QFont::removeSubstitutions(family);
        QFont::insertSubstitution(family, QLatin1String(face));
    }
}

bool ensureProgramFonts()
{
    const bool legacy = ensureLegacyFont();
    ensureLatinFonts();
    return legacy;
}

} // namespace hv
