// Not a test: the program as a clerk meets it, logged in on a small register
// (two offices, three posts with their scale), for trying the staff window by
// hand under xvfb-run:
//   xvfb-run -s "-screen 0 1366x768x24" ./staff_tryout [action]
// An action names a window to open at once (SalaryDetails, GradeUpdate ...).
// A fresh data folder and fiscal-year database are made for it; the login is
// the real one, as the Administrator with the initial password.
#include "frame/connections.h"
#include "frame/context.h"
#include "frame/fonts/legacyfont.h"
#include "frame/sql.h"
#include "frame/windowopeners.h"
#include "frame/ui/login.h"
#include "frame/ui/startupsettings.h"
#include "frame/ui/yeardb.h"
#include "schema/table.h"
#include "shell/mainframe.h"

#include <QApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char *argv[])
{
    // Must come first: Qt needs the application object before fonts are loaded or widgets built.
    // It also takes Qt's own options out of argc and argv, so argv[1] further down is the action.
    QApplication app(argc, argv);
    hv::ensureProgramFonts(); // as the program does at start
    // The folder is deleted when main returns, so nothing entered in a session outlives it.
    QTemporaryDir home;
    // Set before the context, the database and the login are first used, so that whatever reads
    // the variable meets the temporary folder.
    qputenv("HALVOREN_HOME", home.path().toLocal8Bit());

    // A reference to the shared context, not a copy: what is set here is what the calls below work
    // with.
    hv::WorkingContext &c = hv::ctx();
    c.server.sqlServerName = QStringLiteral(".");
    c.server.databaseName = QStringLiteral("ZUB208182");
    c.office.officeName = QStringLiteral("lhNnf lzIff sfof{no");
    c.office.districtName = QStringLiteral("sfe|]knf~rf]s");
    c.office.fYearLabel = QStringLiteral("2081\u00F782");
    try {
        hv::createYearDatabase(c.server.databaseName);
        const QSqlDatabase db = hv::openMain();
        // The quoted column name is spliced in as %1 wherever a table has this column.
        const QString level = hv::qi(QStringLiteral("Level"));
        // School rows point at these centres and at the banks by RID and BID, so the numbers must
        // agree.
        hv::exec(db, "INSERT INTO RCentre (RID, Name, UID) VALUES (1, 'agf]kf', 1), (2, 'kgf}tL', 1)");
        hv::exec(db, "INSERT INTO Bank (BID, Name, AcNo, UID) VALUES (1, '/fi^«o jfl)fHo a}+s', '1', 1), "
                     "(2, 's[fb a}+s', '2', 1)");
        // Only the first office has RemoteSchool set, so the two offices show the pay summary with
        // and without a remote line.
        hv::exec(db, QStringLiteral("INSERT INTO School (SID, RID, BID, %1, Name, AcNo, RemoteSchool, Checked, BNum) "
                                    "VALUES (1, 1, 1, 'k|f=lj=', 'hgtf k|f=lj= agf]kf', '101-11', 1, 0, 101), "
                                    "(2, 2, 2, 'df=lj=', '>L dfWolds ljBfno', '202-22', 0, 0, 202)")
                         .arg(level));
        // Only the first level carries a remote allowance: 1000, of which a local person gets 50
        // %, that is 500. The third differs in having AutoC off.
        hv::exec(db, QStringLiteral("INSERT INTO TLevel (SN, Name, %1, AutoC, Darbandi, rAll, ForLocal) VALUES "
                                    "(1, 'k|f=lj= lzIfs', 'k|f=lj=', 1, 1, 1000, 50), "
                                    "(2, 'df=lj= lzIfs', 'df=lj=', 1, 1, 0, 0), "
                                    "(3, 'sfof{no ;xof]uL', 'cGo=', 0, 1, 0, 0)")
                         .arg(level));
        // LID is the SN of the TLevel row, one scale row for each of the three posts.
        hv::exec(db, "INSERT INTO SalarySheet (SN, LID, Salary, Grade, Ins, A1) VALUES (1, 1, 28000, 600, 500, 2000), "
                     "(2, 2, 34000, 800, 500, 2000), (3, 3, 19000, 400, 300, 2000)");
        hv::exec(db, "INSERT INTO Allowance (SN, Name) VALUES (1, 'dx+uL eQf')");
        hv::exec(db, QStringLiteral("INSERT INTO District (SN, %1) VALUES (1, 'sfe|]knf~rf]s'), (2, 'sf7df8f}+')")
                         .arg(hv::qi(QStringLiteral("District"))));
        hv::exec(db, "INSERT INTO Subjects (SN, SName) VALUES (1, 'u)fLt'), (2, 'lj1fg')");
        // Has to follow the SalarySheet insert, since it works on the rows already there. Limits
        // is the salary plus five grades: 28000 + 5 * 600 gives 31000 for the first post.
        hv::exec(db, "UPDATE SalarySheet SET Limits = Salary + 5 * Grade, HMValue = 1500, Poshak = 3000");
        hv::exec(db, "INSERT INTO OtherSetting (PF, PFType) VALUES (10, 'Percent')");
        // SID and the level number refer to the School and TLevel rows above. All four people have
        // Stop and Retire at 0, so they count as serving; the first two share office and post but
        // differ in status, grade and the HM flag.
        hv::exec(db, QStringLiteral("INSERT INTO TeacherInfo (TID, Name, SID, %1, Status, Adate, Stop, Retire, HM, "
                                    "Salary, Grade, PF, Ins) VALUES "
                                    "(1, '/fd axfb\"/ yfkf', 1, 1, ':yfoL', '2070\u00F701\u00F701', 0, 0, 1, 28000, 1250, 0, 0), "
                                    "(2, ';Ltf sf]O/fnf', 1, 1, 'c:yfoL', '2075\u00F704\u00F710', 0, 0, 0, 28000, 0, 0, 0), "
                                    "(3, 'xl/ k|;fb u\"?=', 2, 2, ':yfoL', '2080\u00F701\u00F715', 0, 0, 0, 34000, 800, 0, 0), "
                                    "(4, 'ut{ axfb\"/', 2, 3, ':yfoL', '2068\u00F709\u00F701', 0, 0, 0, 19000, 400, 0, 0)")
                         .arg(level));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "cannot prepare the database: %s\n", e.what());
        return 1;
    }
    hv::LoginLogic login;
    // open runs only when load has succeeded. The digits given as the year are those that end the
    // database name set above, and the initial password fits because the database was just
    // created.
    if (!login.load()
        || login.open(hv::login::Administrator, hv::initialAdminPassword(), QStringLiteral("208182"))
               != hv::LoginLogic::Opened::LoggedIn) {
        std::fprintf(stderr, "the login failed\n");
        return 1;
    }
    // Opened only after the login has succeeded; a failure above leaves main without showing the
    // frame.
    hv::MDIForm1 *frame = hv::openMainFrame();
    // screen() can be null, and then the frame keeps its own size.
    if (QScreen *screen = frame->screen())
        frame->setGeometry(screen->availableGeometry());
    // Printed before the event loop starts, so the folder can be looked into while the program
    // runs.
    std::fprintf(stderr, "data folder %s\n", qPrintable(home.path()));
    if (argc > 1)
        hv::runAction(QString::fromLocal8Bit(argv[1]), frame);
    return app.exec();
}
