// Draws the release entry window over a small generated district into a picture:
//   xvfb-run -s "-screen 0 1366x768x24" ./entrywindow_shot out.png [wait-ms]
// Logs in as the Administrator, opens "Transaction Entry" from the menu, lists
// every office for a first instalment, looks up the marks of heading 4 and
// types an amount into the first free cell. With a third argument "frames" it
// also clicks the salary column (its frame) and opens the dress fill's frame.
#include "district/district.h"
#include "district/releaseyear.h"

#include "frame/connections.h"
#include "frame/context.h"
#include "frame/fonts/legacyfont.h"
#include "frame/kit/numbereditor.h"
#include "frame/kit/paygridview.h"
#include "frame/ui/login.h"
#include "frame/ui/startupsettings.h"
#include "frame/ui/yeardb.h"
#include "release/entrywindow.h"
#include "release/legacy_strings.h"
#include "release/releasegrid.h"
#include "shell/mainframe.h"
#include "shell/strip.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMdiArea>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>

// Setup runs straight through: database, login, generated district, main frame and entry window,
// each needing the one before. The typing and the picture are left to two single-shot timers,
// which fire only once app.exec() runs the event loop. The exit code is 0 only when the picture
// was saved; a failed database, login or window opening ends the run early with 1.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    hv::ensureProgramFonts();
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("entrywindow.png");
    QTemporaryDir home;
    // Set before the first use of the context below. The temporary directory goes away with home
    // when main returns.
    qputenv("HALVOREN_HOME", home.path().toLocal8Bit());

    hv::WorkingContext &c = hv::ctx();
    c.server.sqlServerName = QStringLiteral(".");
    c.server.databaseName = QStringLiteral("ZUB208081");
    c.office.officeName = QStringLiteral("lhNnf lzIff sfof{no");
    c.office.districtName = QStringLiteral("sf:sL");
    c.office.fYearLabel = QStringLiteral("2080\u00F781");
    try {
        hv::createYearDatabase(c.server.databaseName);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "cannot create the database: %s\n", e.what());
        return 1;
    }
    hv::LoginLogic login;
    // The short circuit keeps open() from being tried when load() fails.
    if (!login.load()
        || login.open(hv::login::Administrator, hv::initialAdminPassword(), QStringLiteral("208081"))
               != hv::LoginLogic::Opened::LoggedIn) {
        std::fprintf(stderr, "the login failed\n");
        return 1;
    }
    hv::district::DistrictPlan plan;
    plan.offices = 60;
    plan.staff = 500;
    plan.localLevels = 5;
    // The release year is built from the returned district, so the district has to be generated
    // first.
    const hv::district::District d = hv::district::generateDistrict(hv::mainDb(), plan);
    hv::district::generateReleaseYear(hv::mainDb(), d);

    hv::MDIForm1 *frame = hv::openMainFrame();
    if (QScreen *screen = frame->screen())
        frame->setGeometry(screen->availableGeometry());
    if (QAction *entry = frame->strip()->menuAction(QStringLiteral("MnuTransaction")); entry && entry->isEnabled())
        entry->trigger();
    // Looked up right after the trigger, before any event loop runs. A missing or disabled menu
    // entry also ends here, as a null pointer.
    auto *w = frame->mdiArea()->findChild<hv::release::ReleaseEntryWindow *>();
    if (!w) {
        std::fprintf(stderr, "the window did not open\n");
        return 1;
    }
    const bool frames = argc > 3 && QString::fromLocal8Bit(argv[3]) == QLatin1String("frames");
    QTimer::singleShot(300, [w, frames] {
        w->ChRC->setChecked(true);
        w->TxtLevel->setEditText(hv::release::legacy::kBasicLevel.toString());
        w->TxtStatus->setEditText(hv::release::legacy::kFirst.toString());
        w->CmdAdd->click();
        const int column = hv::release::ReleaseDraft::FirstHeadingColumn + 3;
        w->MSFlexGrid1->setFocus();
        for (int r = 0; r < w->draft().rowCount(); ++r) {
            w->MSFlexGrid1->setCurrentIndex(w->model()->index(r, column));
            // Making the cell current looks up its column's released amounts; until that is done
            // canOpen() refuses every row, so the order matters.
            if (w->draft().canOpen(r, column)) {
                // The first key goes to the grid and opens the editor, which takes the rest: "1"
                // and "250" make 1250. No Enter follows, so the picture can show the editor open.
                QTest::keyClicks(w->MSFlexGrid1, QStringLiteral("1"));
                QTest::keyClicks(w->txtNumber, QStringLiteral("250"));
                break;
            }
        }
        if (frames) {
            const QModelIndex salary = w->model()->index(0, hv::release::ReleaseDraft::FirstHeadingColumn);
            w->MSFlexGrid1->setCurrentIndex(salary);
            // Setting the current index does not emit clicked, so the click's own steps are
            // started by hand.
            emit w->MSFlexGrid1->clicked(salary);
            w->MnuDress->trigger();
        }
    });
    // A text that is not a number gives 0. Any wait under 300 ms takes the picture and quits
    // before the entries are made.
    const int waitMs = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 1500;
    QTimer::singleShot(waitMs, [&] {
        QScreen *screen = frame->screen();
        // Window 0 is the whole screen, so separate windows lying over the frame are included;
        // frame->grab() draws the frame alone.
        const QPixmap shot = screen ? screen->grabWindow(0) : frame->grab();
        const bool ok = shot.save(out);
        std::fprintf(stderr, "%s %s\n", ok ? "saved" : "could not save", qPrintable(out));
        QCoreApplication::exit(ok ? 0 : 1);
    });
    return app.exec();
}
