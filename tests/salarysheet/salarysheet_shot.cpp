// Draws the salary sheet window over a small generated district into pictures:
//   xvfb-run -a -s "-screen 0 1280x800x24" ./salarysheet_shot prefix
// writes prefix-sheet.png (the loaded sheet, a cell being typed into),
// prefix-levels.png (the post frame) and prefix-calc.png (the part-month
// calculator over a row).
#include "district/district.h"
#include "district/payroll.h"
#include "frame/connections.h"
#include "frame/context.h"
#include "frame/dbserver.h"
#include "frame/fonts/legacyfont.h"
#include "frame/kit/paygridview.h"
#include "frame/windowopeners.h"
#include "salarysheet/legacy_strings.h"
#include "salarysheet/rsalarywindow.h"
#include "salarysheet/salarycalcwindow.h"
#include "salarysheet/sheetmodel.h"
#include "scripted_host.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

namespace {

using namespace hv::salarysheet;

// Grabs the whole screen (window id 0 means the desktop), so popups and other top-level windows
// over the sheet come into the picture too. Without a screen it draws only the widget's own
// window. The returned flag says whether the picture reached the disk.
bool shoot(QWidget *w, const QString &path)
{
    QScreen *screen = w->screen();
    const QPixmap shot = screen ? screen->grabWindow(0) : w->window()->grab();
    const bool ok = shot.save(path);
    std::fprintf(stderr, "%s %s\n", ok ? "saved" : "could not save", qPrintable(path));
    return ok;
}

// Sends a key press with no release. sendEvent handles the press before it returns, so the next
// statement already sees its effect, and the widget needs no keyboard focus to receive it.
void key(QWidget *w, int k, const QString &text = {})
{
    QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier, text);
    QApplication::sendEvent(w, &e);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    hv::ensureProgramFonts();
    const QString prefix = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("salarysheet");
    QTemporaryDir home;
    qputenv("HALVOREN_HOME", home.path().toLocal8Bit());

    hv::WorkingContext &c = hv::ctx();
    c.server.sqlServerName = QStringLiteral(".");
    c.office.fYearLabel = QStringLiteral("2080\u00F781");
    // Declared outside the try block because its from and to dates are needed again when the sheet
    // is filled in.
    hv::district::PayrollPlan payPlan;
    try {
        // The order matters: the database must exist before it is opened as MainConn, mainDb()
        // hands that connection to both generators, and the payroll is built on the district
        // returned by the first of them.
        hv::makeDbServer(c.server)->createDatabase(QStringLiteral("ZUBshot"));
        hv::makeDbServer(c.server)->open(hv::MainConn, QStringLiteral("ZUBshot"));
        hv::district::DistrictPlan plan;
        plan.offices = 20;
        plan.staff = 240;
        const hv::district::District d = hv::district::generateDistrict(hv::mainDb(), plan);
        hv::district::generatePayroll(hv::mainDb(), d, payPlan);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "cannot make the district: %s\n", e.what());
        return 1;
    }

    QMainWindow frame;
    auto *area = new QMdiArea(&frame);
    frame.setCentralWidget(area);
    if (QScreen *screen = frame.screen())
        frame.setGeometry(screen->availableGeometry());
    frame.show();

    ScriptedHost host;
    host.festival = host.dress = true;
    c.salaryLevelGroup = GroupBasic;
    c.salaryTranID = 0;
    auto *w = new RSalary(host);
    w->LoadLevel(true);
    w->LoadSchool(0, true, QString());
    // setChecked() does not emit clicked(), so the click handler is called by hand after each box
    // is set.
    w->Check2->setChecked(true);
    w->Check2_Click();
    hv::showInFrame(w, area);
    if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget()))
        sub->showMaximized();
    // The sheet asks for the same period the generated payroll was made for.
    w->TxtDate1->setText(payPlan.from);
    w->TxtDate2->setText(payPlan.to);
    w->Check1->setChecked(true);
    w->Check1_Click();
    w->TxtLevel->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    w->CmdShow_Click();

    // The timers all start counting from here, not from one another, and fire once app.exec()
    // runs. Each picture comes 600 ms after the step it shows (800 to 1400, 1600 to 2200, 2400 to
    // 3000), which leaves time to repaint; a step moved later needs its picture moved too.
    QTimer::singleShot(800, [&] {
        w->MSFlexGrid1->setFocus();
        w->MSFlexGrid1->setCurrentIndex(w->model()->index(SheetModel::modelRow(3), SheetLayout::Salary));
        // The first digit goes to the grid and the second to txtNumber, so the picture catches the
        // number while it is still being typed.
        key(w->MSFlexGrid1, Qt::Key_2, QStringLiteral("2"));
        key(w->txtNumber, Qt::Key_5, QStringLiteral("5"));
    });
    QTimer::singleShot(1400, [&] { shoot(w, prefix + QStringLiteral("-sheet.png")); });
    QTimer::singleShot(1600, [&] {
        // Escape ends the typing left open for the first picture before the post frame is opened.
        key(w->txtNumber, Qt::Key_Escape);
        w->CmdLevel->click();
    });
    QTimer::singleShot(2200, [&] { shoot(w, prefix + QStringLiteral("-levels.png")); });
    QTimer::singleShot(2400, [&] {
        w->CmdOK->click();
        w->MSFlexGrid1->setCurrentIndex(w->model()->index(SheetModel::modelRow(4), SheetLayout::Salary));
        w->MnuCalc->trigger();
        // If no calculator came up, the last picture is still taken and shows the sheet without
        // it.
        if (SalaryCalc *calc = w->calculator()) {
            calc->TxtDays->setText(QStringLiteral("15"));
            calc->CmdOK_Click();
        }
    });
    QTimer::singleShot(3000, [&] {
        // Only this last picture decides the exit code; a failure of the two earlier ones shows on
        // stderr alone.
        const bool ok = shoot(w, prefix + QStringLiteral("-calc.png"));
        hv::ctx().salarySubmitted = true; // close without the question
        QCoreApplication::exit(ok ? 0 : 1);
    });
    const int rc = app.exec();
    // The window goes while the database connection is still open and before the frame is
    // destroyed. Qt takes a deleted child off its parent, so the frame does not delete it a second
    // time.
    delete w;
    hv::removeConnection(hv::MainConn);
    return rc;
}
