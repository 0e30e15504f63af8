// Draws the main frame as it stands after a login into a picture:
//   xvfb-run -s "-screen 0 1366x768x24" ./mainframe_shot out.png [wait-ms] [menu item]
// The menu item (its object name, "MnuLocalLevel" when not given) is chosen
// once the frame stands.
// A fresh data folder and fiscal-year database are made for it; the login is
// the real one, as the Administrator with the initial password.
#include "frame/connections.h"
#include "frame/context.h"
#include "frame/fonts/legacyfont.h"
#include "shell/mainframe.h"
#include "shell/strip.h"

#if __has_include("frame/ui/login.h")
#include "frame/ui/login.h"
#include "frame/ui/startupsettings.h"
#include "frame/ui/yeardb.h"
#define HV_SHOT_LOGIN 1
#endif

#include <QAction>
#include <QApplication>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    hv::ensureProgramFonts(); // as the program does at start
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("mainframe.png");
    QTemporaryDir home;
    qputenv("HALVOREN_HOME", home.path().toLocal8Bit());

    hv::WorkingContext &c = hv::ctx();
    c.server.sqlServerName = QStringLiteral(".");
    c.server.databaseName = QStringLiteral("ZUB208081");
    c.office.officeName = QStringLiteral("lhNnf lzIff sfof{no");
    c.office.officeAddress = QStringLiteral("kf]v/f");
    c.office.districtName = QStringLiteral("sf:sL");
    c.office.officeAddressLine = QStringLiteral("kf]v/f, sf:sL, k|b]z g+= 4");
    c.office.fYearLabel = QStringLiteral("2080\u00F781");
#ifdef HV_SHOT_LOGIN
    try {
        hv::createYearDatabase(c.server.databaseName);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "cannot create the database: %s\n", e.what());
        return 1;
    }
    hv::LoginLogic login;
    if (!login.load()
        || login.open(hv::login::Administrator, hv::initialAdminPassword(), QStringLiteral("208081"))
               != hv::LoginLogic::Opened::LoggedIn) {
        std::fprintf(stderr, "the login failed\n");
        return 1;
    }
#else
    std::fprintf(stderr, "no login window in this build\n");
    return 1;
#endif

    hv::MDIForm1 *frame = hv::openMainFrame();
    if (QScreen *screen = frame->screen())
        frame->setGeometry(screen->availableGeometry());
    const QString item = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("MnuLocalLevel");
    if (QAction *a = frame->strip()->menuAction(item); a && a->isEnabled())
        a->trigger();

    const int waitMs = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 1500;
    QTimer::singleShot(waitMs, [&] {
        QScreen *screen = frame->screen();
        const QPixmap shot = screen ? screen->grabWindow(0) : frame->grab();
        const bool ok = shot.save(out);
        std::fprintf(stderr, "%s %s\n", ok ? "saved" : "could not save", qPrintable(out));
        QCoreApplication::exit(ok ? 0 : 1);
    });
    return app.exec();
}
