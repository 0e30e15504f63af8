// main() of every test program: an offscreen QApplication with the program's Latin fonts, then all tests.
#include "frame/fonts/legacyfont.h"

#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Only the program's fonts, whatever else the machine has: text fits and wraps alike everywhere.
    if (qEnvironmentVariableIsEmpty("FONTCONFIG_FILE"))
        qputenv("FONTCONFIG_FILE", HALVOREN_FONTCONFIG_FILE);
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Halvoren"));
    QApplication::setApplicationName(QStringLiteral("HalvorenTests"));
    // The Latin faces as the program sets them up at start; a test drawing legacy text
    // registers the legacy font itself, as the program does.
    hv::ensureLatinFonts();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
