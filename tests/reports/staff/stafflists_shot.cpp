// Draws the staff lists over a small generated district into pictures:
//   xvfb-run -s "-screen 0 1366x768x24" ./stafflists_shot prefix [wait-ms]
// Logs in as the Administrator, opens "Talab Pratibedan" from the menu, ticks
// every status and post and shows the first format; then opens "Staff Details
// Reports" and shows it; then opens "Disaster Templete". Writes prefix-talab.png,
// prefix-details.png and prefix-relief.png.
#include "district/district.h"
#include "district/stafflists.h"

#include "frame/connections.h"
#include "frame/context.h"
#include "frame/fonts/legacyfont.h"
#include "frame/kit/checklist.h"
#include "frame/ui/login.h"
#include "frame/ui/startupsettings.h"
#include "frame/ui/yeardb.h"
#include "reports/staff/talabwindow.h"
#include "reports/staff/teacherdetailswindow.h"
#include "shell/mainframe.h"
#include "shell/strip.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMdiArea>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    hv::ensureProgramFonts();
    const QString prefix = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("stafflists");
    QTemporaryDir home;
    // QTemporaryDir deletes its folder when home is destroyed at the end of main. The variable is
    // set before hv::ctx(), the database and the login are used, so a lookup of it from there on
    // finds this folder.
    qputenv("HALVOREN_HOME", home.path().toLocal8Bit());

    hv::WorkingContext &c = hv::ctx();
    c.server.sqlServerName = QStringLiteral(".");
    c.server.databaseName = QStringLiteral("ZUB208081");
    c.office.officeName = QStringLiteral("lhNnf lzIff sfof{no");
    c.office.districtName = QStringLiteral("sf:sL");
    c.office.fYearLabel = QStringLiteral("2080\u00F781");
    try {
        // The order matters from here on: the year's database has to exist before the login opens
        // it, and the generated district is then written through mainDb() before the main window
        // is opened.
        hv::createYearDatabase(c.server.databaseName);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "cannot create the database: %s\n", e.what());
        return 1;
    }
    hv::LoginLogic login;
    if (!login.load() || login.open(hv::login::Administrator, hv::initialAdminPassword(), QStringLiteral("208081")) !=
                             hv::LoginLogic::Opened::LoggedIn) {
        std::fprintf(stderr, "the login failed\n");
        return 1;
    }
    hv::district::DistrictPlan plan;
    plan.offices = 40;
    plan.staff = 300;
    plan.localLevels = 5;
    const hv::district::District d = hv::district::generateDistrict(hv::mainDb(), plan);
    hv::district::generateStaffLists(hv::mainDb(), d);

    hv::MDIForm1 *frame = hv::openMainFrame();
    if (QScreen *screen = frame->screen())
        frame->setGeometry(screen->availableGeometry());
    // Grabbing window 0 takes the whole screen, so windows floating above the main frame are in
    // the picture too. Without a screen the frame draws only itself. The result of the save is
    // returned because it decides the exit code.
    const auto shoot = [frame](const QString &file) {
        QScreen *screen = frame->screen();
        const QPixmap shot = screen ? screen->grabWindow(0) : frame->grab();
        const bool ok = shot.save(file);
        std::fprintf(stderr, "%s %s\n", ok ? "saved" : "could not save", qPrintable(file));
        return ok;
    };
    // A missing or disabled menu action is passed over here; the search for the window below then
    // finds nothing and ends the run with 1.
    if (QAction *a = frame->strip()->menuAction(QStringLiteral("MnuTalab")); a && a->isEnabled())
        a->trigger();
    auto *talab = frame->mdiArea()->findChild<hv::staffreports::TalabWindow *>();
    if (!talab) {
        std::fprintf(stderr, "the salary and grade window did not open\n");
        return 1;
    }
    // The wait has to be longer than the 300 ms after which the boxes are ticked, or the first
    // picture is taken too early. Text that is not a number gives 0.
    const int waitMs = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 1200;
    QTimer::singleShot(300, [talab] {
        talab->LstStatus->tickAll(true);
        talab->List1->tickAll(true);
        talab->txtFormat->setCurrentText(QStringLiteral("Format1"));
        talab->CmdShow->click();
    });
    // Capturing by reference holds because these variables belong to main, which stays in
    // app.exec() until one of the timers calls exit.
    QTimer::singleShot(waitMs, [&] {
        bool ok = shoot(prefix + QStringLiteral("-talab.png"));
        if (QAction *a = frame->strip()->menuAction(QStringLiteral("MnuTeacherDetails")); a && a->isEnabled())
            a->trigger();
        auto *details = frame->mdiArea()->findChild<hv::staffreports::TeacherDetailsWindow *>();
        if (!details) {
            std::fprintf(stderr, "the staff details window did not open\n");
            QCoreApplication::exit(1);
            return;
        }
        details->CmdShow->click();
        // ok is a local of the outer lambda, which has returned by the time this timer fires, so
        // it is copied while the variables of main stay references. The same goes for second one
        // level further in.
        QTimer::singleShot(waitMs, [&, ok] {
            const bool second = shoot(prefix + QStringLiteral("-details.png"));
            // The relief list opens with its post frame floating over the list.
            if (QAction *a = frame->strip()->menuAction(QStringLiteral("MnuDisaster")); a && a->isEnabled())
                a->trigger();
            QTimer::singleShot(waitMs, [&, ok, second] {
                const bool third = shoot(prefix + QStringLiteral("-relief.png"));
                // One picture that could not be saved is enough for exit code 1, though the later
                // ones are still tried.
                QCoreApplication::exit(ok && second && third ? 0 : 1);
            });
        });
    });
    return app.exec();
}
