// The pay tools: whole grade steps, the salary assignment (proposal, editing,
// save with its events and audit row, failure, the printed SalarySheet), the
// yearly grade increase (listing, apply, removal, GradePlus, the web page), the
// re-basing and the grade setting by hand.
#include "fixture.h"

#include "../frame/kit/widget_test_util.h"
#include "../layouts/pdf_util.h"

#include "district/district.h"
#include "district/payroll.h"
#include "district/statementcounter.h"

#include "staff/gradeincrease.h"
#include "staff/gradesetup.h"
#include "staff/gradesetupwindow.h"
#include "staff/gradeupdatewindow.h"
#include "staff/newgrade.h"
#include "staff/newgradewindow.h"
#include "staff/paygrid.h"
#include "staff/salaryassign.h"
#include "staff/salaryassignwindow.h"

#include "calendar/error.h"
#include "calendar/money.h"
#include "frame/kit/export.h"
#include "frame/kit/paygridview.h"
#include "frame/kit/widget_test_util.h"
#include "frame/lookups.h"
#include "frame/paths.h"
#include "layouts/printing.h"

#include <QAction>
#include <QCheckBox>
#include <QListWidget>
#include <QRadioButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTreeView>

namespace {

using namespace hv;
using namespace hv::staff;
using namespace hv::test;

// Any remainder lifts the grade to the next multiple of the step: 1250 over 500 leaves 250, so 250
// is added and 1500 comes out. A grade already on a multiple stays, and a step of zero or below
// gives 0.
TEST(WholeSteps, AGradeIsBroughtToWholeStepsOfTheScale)
{
    struct Case {
        double grade, step, expected;
    };
    // The remainder comes from the rounded operands but is made up on the unrounded grade, so a
    // fraction survives: 1250.5 leaves 250 and becomes 1250.5 + 250 = 1500.5, while 1251.5 leaves
    // 252 and becomes 1251.5 + 248 = 1499.5.
    const Case cases[] = {
        {1250, 500, 1500}, {1500, 500, 1500}, {1250, 0, 0},  {1250, 600, 1800}, {1200, 600, 1200},
        {0, 500, 0},       {250, 500, 500},   {1250, -5, 0},
        // the remainder is taken of the operands rounded half to even: 1250.5 rounds to 1250, 1251.5 to 1252
        {1250.5, 500, 1500.5}, {1251.5, 500, 1499.5},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(wholeSteps(c.grade, c.step), c.expected) << c.grade << " / " << c.step;
}

// Fixture for the pay tools: a scale with head-teacher, dress and ceiling amounts, a 10 percent
// fund, and helpers that read results back as joined text so that a whole row is compared at once.
class PayToolsTest : public StaffTest {
protected:
    // The ids run on from 11, so P2 is 12 and NoScale is 16; expected rows spell some of them out
    // as text. Other stands apart because assignmentRegister() does not add it.
    enum Person { P1 = 11, P2, P3, Temp, Contract, NoScale, Other = 20 };

    void SetUp() override
    {
        StaffTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Clerk gets the add and edit flags that saving and posting ask for; tests switch to
        // NoDelete to see the refusals and back to Clerk to go on.
        exec(db(), "UPDATE UserProfile SET GAdd = 1, GEdit = 1 WHERE UID = ?", int(Clerk));
        // The limit is a ceiling on salary plus grade. With a Primary salary of 20000 it leaves
        // 1200 for the grade, and with a Helper salary of 15000 the next line leaves 1000; the
        // yearly increase tests count on both.
        exec(db(), "UPDATE SalarySheet SET HMValue = 700, Poshak = 2500, Limits = 21200 WHERE LID = ?", int(Primary));
        exec(db(), "UPDATE SalarySheet SET HMValue = 900, Poshak = 2600, Limits = 16000 WHERE LID = ?", int(Helper));
        // Fund figures below follow from this: 10 percent of 21500 is 2150.
        exec(db(), "INSERT INTO OtherSetting (PF, PFType) VALUES (10, 'Percent')");
        // The probe answers false during a test, whatever printers the machine has. The one it
        // replaces is process-wide state, so it is kept for TearDown() to put back.
        previousProbe_ = setPrinterProbe([] { return false; });
    }
    void TearDown() override
    {
        setPrinterProbe(previousProbe_);
        StaffTest::TearDown();
    }

    // Adds a staff member whose stored pay differs from any proposal: a salary of 1 shows that the
    // scale's salary is taken. A2 = 77 has a heading and must survive a save, A3 = 5 has none and
    // is written as 0, and PerGrade = 250 shows where the recorded step is kept.
    void person(int tid, const QString &name, int level, const QString &status, double grade, double pf = 0)
    {
        Staff s;
        s.tid = tid;
        s.name = name;
        s.level = level;
        s.status = status;
        s.grade = grade;
        s.pf = pf;
        s.salary = 1;
        addStaff(s);
        exec(db(), "UPDATE TeacherInfo SET A2 = 77, A3 = 5, PerGrade = 250 WHERE TID = ?", tid);
    }

    // The assignment's register: every status, automatic and other posts, a post without scale.
    void assignmentRegister()
    {
        person(P1, "Asha", Primary, staff::StatusPermanent, 1250);
        person(P2, "Bina", Helper, staff::StatusPermanent, 900);
        // Bina is a head whose fund base is another post than her own, so her pay comes from the
        // Helper scale while her fund and grade step come from the Secondary one.
        exec(db(), "UPDATE TeacherInfo SET HM = 1, PreLevel = ? WHERE TID = ?", QVariantList{int(Secondary), int(P2)});
        person(P3, "Chet", Helper, staff::StatusPermanent, 900, 333);
        person(Temp, "Deu", Primary, staff::StatusTemporary, 800);
        person(Contract, "Ekal", Primary, staff::StatusContract, 800);
        person(NoScale, "Fulo", Unscaled, staff::StatusPermanent, 600);
        // Asha gets two open events and Deu one, so that a save can be seen to accept several
        // events of one person. The column name goes through qi() for quoting.
        exec(db(), QStringLiteral("INSERT INTO PIProfile (SN, TID, %1) VALUES (1, ?, 0), (2, ?, 0), (3, ?, 0)").arg(qi("Edit")),
             QVariantList{int(P1), int(P1), int(Temp)});
    }

    // Cells are joined with a bar, so section('|', n, m) on the result picks columns n to m by
    // their table numbers.
    static QString rowText(const SalaryAssignment &a, int row)
    {
        QStringList cells = a.table().cells.at(row);
        return cells.join('|');
    }
    // Finds a person's row by the number in the id cell, or -1 when not listed. It compares
    // through idOfCell() because the id cell can carry the row mark besides the number.
    static int rowOf(const PayTable &t, int tid)
    {
        for (int r = 0; r < t.rowCount(); ++r)
            if (idOfCell(t.text(r, 0)) == tid)
                return r;
        return -1;
    }

    // Reads the stored pay columns as plain numbers, so 1500.00 comes out as "1500" on either
    // database. QString::number() keeps six significant digits here, so amounts compared through
    // it must fit in six. No staff row gives an empty list.
    QStringList payRow(int tid) const
    {
        QStringList out;
        const auto r = firstRow(db(),
                                "SELECT Salary, Grade, PF, Ins, A1, A2, A3, A8, Gtotal, HMValue, Festival, Poshak, "
                                "PerGrade FROM TeacherInfo WHERE TID = ?",
                                tid);
        for (int i = 0; r && i < r->count(); ++i)
            out << QString::number(r->value(i).toDouble());
        return out;
    }

    // Saves the job as a PDF in the test's home folder and returns one text per page; pages are
    // numbered from 1. The file name is fixed, so a second call in a test writes to the same path.
    QStringList pdfOf(const ReportJob &job)
    {
        const QString pdf = QDir(home()).filePath("report.pdf");
        const int pages = job.savePdf(pdf);
        QStringList text;
        for (int p = 1; p <= pages; ++p)
            text << squeezed(pdfText(pdf, p));
        return text;
    }

    std::function<bool()> previousProbe_;
};

// ---- salary assignment -------------------------------------------------------------------

TEST_P(PayToolsTest, TheProposalFollowsStatusPostAndScale)
{
    assignmentRegister();
    SalaryAssignment a;
    // Two allowance headings make 17 columns: 15 fixed ones and one for each heading.
    ASSERT_EQ(a.allowanceCount(), 2);
    ASSERT_EQ(a.table().columnCount(), 17);
    // Post 0 with an empty name prefix lists every post.
    a.load(0, QString());
    const PayTable &t = a.table();
    ASSERT_EQ(t.rowCount(), 6);
    // id|name|status|salary|grade|sum|PF|ins|total|HM|A1|A2|allowances|grand|festival|dress|step
    const QString perm = staff::StatusPermanent;
    // Asha's 1250 is lifted to 1500, three whole steps of 500. Then 20000 + 1500 = 21500, with
    // fund 2150 and insurance 400 it is 24050, and with allowances of 1000 + 77 the grand total is
    // 25127.
    EXPECT_EQ(rowText(a, rowOf(t, P1)),
              "11|M Asha|" + perm + "|20000.00|1500.00|21500.00|2150.00|400.00|24050.00|0.00|1000.00|77.00|"
                                    "1077.00|25127.00|21500.00|2500.00|500.00");
    // Another post: the recorded grade, the fund and the step of the fund-base post; a head's own scale allowance.
    EXPECT_EQ(rowText(a, rowOf(t, P2)),
              "12|M Bina|" + perm + "|15000.00|900.00|15900.00|2590.00|300.00|18790.00|900.00|800.00|77.00|"
                                    "1777.00|20567.00|15900.00|2600.00|600.00");
    // No fund-base scale: the recorded fund and grade step stay.
    EXPECT_EQ(rowText(a, rowOf(t, P3)).section('|', 3, 16),
              "15000.00|900.00|15900.00|333.00|300.00|16533.00|0.00|800.00|77.00|877.00|17410.00|15900.00|2600.00|"
              "250.00");
    // Temporary and contract staff get the scale's salary and allowances but no grade, fund,
    // insurance or step, whatever grade is recorded for them.
    for (int tid : {int(Temp), int(Contract)})
        EXPECT_EQ(rowText(a, rowOf(t, tid)).section('|', 3, 16),
                  "20000.00|0.00|20000.00|0.00|0.00|20000.00|0.00|1000.00|77.00|1077.00|21077.00|20000.00|2500.00|"
                  "0.00")
            << tid;
    // Without a scale only the stored allowance of 77 is left, and the dress and step cells are
    // empty instead of 0.00.
    EXPECT_EQ(rowText(a, rowOf(t, NoScale)).section('|', 3, 16),
              "0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|77.00|77.00|77.00|0.00||");

    // White cells point at what to type; a non-head's head-teacher cell is locked.
    const int p1 = rowOf(t, P1), p2 = rowOf(t, P2);
    EXPECT_EQ(t.colour(p1, 4), CellColour::White);
    EXPECT_EQ(t.colour(p1, 3), CellColour::Sheet);
    EXPECT_EQ(t.colour(p1, 9), CellColour::Locked);
    for (int c : {3, 6, 9, 10, 15})
        EXPECT_EQ(t.colour(p2, c), CellColour::White) << c;
    // All posts: nothing opens; one post: the amounts open, the locked cell never.
    EXPECT_FALSE(a.canEdit(p1, 4));
    a.load(Primary, QString());
    const int one = rowOf(a.table(), P1);
    EXPECT_TRUE(a.canEdit(one, 4));
    EXPECT_FALSE(a.canEdit(one, 9));
    EXPECT_FALSE(a.canEdit(one, 1));
    // Typed amounts move the sums but leave the fund alone: 20000 + 2000 = 22000, and with the
    // earlier fund of 2150 and no insurance the total is 24150. A typed 0 is held as an empty cell
    // until the grid leaves it.
    a.write(one, 4, "2000");
    a.write(one, 7, "0");
    EXPECT_EQ(rowText(a, one).section('|', 3, 13), "20000.00|2000.00|22000.00|2150.00||24150.00|0.00|1000.00|77.00|"
                                                     "1077.00|25227.00");
    // The name prefix.
    a.load(0, "b");
    // The lower-case prefix finds "Bina", so the match ignores case. The next line adds the row
    // mark by hand to show that idOfCell() still reads the number.
    ASSERT_EQ(a.table().rowCount(), 1);
    EXPECT_EQ(idOfCell(a.table().text(0, 0) + RowMark), int(P2));
}

// The fund of half a paisa: 10 % of 10009.97 + 38.38 is 1004.835, shown and
// stored as 1004.84, the figure the staff window and the sheet give.
TEST_P(PayToolsTest, TheAssignedFundIsRoundedOnceOnTheExactPay)
{
    // The Secondary salary is the one changed because Bina's fund is reckoned on her PreLevel
    // post; her own Helper salary would give quite another fund.
    exec(db(), "UPDATE SalarySheet SET Salary = 10009.97 WHERE LID = ?", int(Secondary));
    person(P2, "Bina", Helper, staff::StatusPermanent, 38.38);
    exec(db(), "UPDATE TeacherInfo SET PreLevel = ? WHERE TID = ?", QVariantList{int(Secondary), int(P2)});
    SalaryAssignment a;
    a.load(0, QString());
    const int r = rowOf(a.table(), P2);
    ASSERT_GE(r, 0);
    // The table text and the stored column must both give this figure, so that the rounding is
    // done once and not repeated on a value already rounded.
    EXPECT_EQ(a.table().text(r, 6), "1004.84");
    ASSERT_TRUE(a.save());
    EXPECT_EQ(payRow(P2).at(2), "1004.84");
}

TEST_P(PayToolsTest, UpdateWritesEveryListedRowAcceptsItsEventsAndKeepsStoredAllowances)
{
    assignmentRegister();
    person(Other, "Zed", Primary, staff::StatusPermanent, 100);
    // Zed's open event raises the number a full save must accept to four.
    exec(db(), QStringLiteral("INSERT INTO PIProfile (SN, TID, %1) VALUES (9, ?, 0)").arg(qi("Edit")), int(Other));

    // A fresh window saves no staff row, yet writes its audit row.
    SalaryAssignment fresh;
    // Saving before any load() succeeds with no rows to write; the audit row comes regardless of
    // how many staff were listed.
    EXPECT_TRUE(fresh.save());
    EXPECT_EQ(payRow(P1).at(1), "1250");
    EXPECT_EQ(auditRows(), QStringList{"SALARY ASSIGN|0|&Update|" + Today + "|2"});

    SalaryAssignment a;
    a.load(0, "A"); // Asha only; "Zed" and the others not listed
    // A user without the right gets false and one message, and neither staff nor audit rows
    // change; the count of two audit rows at the end relies on that.
    loginAs(NoDelete);
    EXPECT_FALSE(a.save());
    EXPECT_EQ(texts(Kind::Critical), QStringList{NoAddAuthority});
    EXPECT_EQ(payRow(P1).at(1), "1250");
    loginAs(Clerk);

    a.load(0, QString());
    // A listed row nobody opened is written as proposed.
    ASSERT_TRUE(a.save());
    // One message from the fresh save and one from the full one; the refused save adds none.
    EXPECT_EQ(texts(Kind::Info), (QStringList{MsgAssignDone, MsgAssignDone}));
    // Salary Grade PF Ins A1 A2 A3 A8 Gtotal HMValue Festival Poshak PerGrade
    EXPECT_EQ(payRow(P1).join(' '), "20000 1500 2150 400 1000 77 0 0 25127 0 21500 2500 500");
    EXPECT_EQ(payRow(P3).join(' '), "15000 900 333 300 800 77 0 0 17410 0 15900 2600 250");
    // The empty dress and step cells of a person without scale are stored as 0.
    EXPECT_EQ(payRow(NoScale).join(' '), "0 0 0 0 0 77 0 0 77 0 0 0 0");
    // Zed's grade of 100 becomes one step of 500, so the fund is 10 percent of 20500 and the total
    // is 20500 + 2050 + 400 + 1077 = 24027.
    EXPECT_EQ(payRow(Other).join(' '), "20000 500 2050 400 1000 77 0 0 24027 0 20500 2500 500");
    // Two events of Asha, one of Deu and one of Zed.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PIProfile WHERE %1 = 1").arg(qi("Edit"))), 4);
    EXPECT_EQ(auditRows().size(), 2);
}

TEST_P(PayToolsTest, AFailedUpdateLeavesEveryRowAsItWas)
{
    assignmentRegister();
    SalaryAssignment a;
    a.load(0, QString());
    // The failure hits the audit row, not the staff rows. Staff, events and audit therefore have
    // to share one transaction, or pay would change with no trace of who changed it.
    injectFailure("UserRecord", "INSERT");
    EXPECT_THROW(a.save(), AppError);
    // These are the values person() stored, with A3 still 5 and the salary still 1.
    EXPECT_EQ(payRow(P1).join(' '), "1 1250 0 0 0 77 5 0 0 0 0 0 250");
    EXPECT_EQ(payRow(Temp).at(1), "800");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PIProfile WHERE %1 = 1").arg(qi("Edit"))), 0);
    EXPECT_TRUE(texts(Kind::Info).isEmpty());
}

TEST_P(PayToolsTest, OneHeadingGivesSixteenColumnsAndThePrintedAssignment)
{
    assignmentRegister();
    // One heading less takes one column away, so the columns after the allowances move left by
    // one. Code that addresses them by fixed numbers would fail here.
    exec(db(), "DELETE FROM Allowance WHERE SN = 2");
    ctx().office.fYearLabel = QStringLiteral("2081÷82");
    SalaryAssignWindow w;
    w.show();
    ASSERT_EQ(w.logic().table().columnCount(), 16);
    w.findChild<QComboBox *>("TxtLevel")->setCurrentIndex(0); // "001 Primary teacher"
    w.showClicked();
    // Asha, Deu and Ekal are the Primary staff; the Helper posts and the unscaled one fall out.
    ASSERT_EQ(w.logic().table().rowCount(), 3);
    const GridData grid = w.logic().gridData();
    // The first row of the export holds the headings, so table row r is found at r + 1.
    EXPECT_EQ(grid.rows.first().at(10), "dx+uL");
    EXPECT_EQ(grid.rows.first().size(), 16);

    // Typed into the grade cell of the first row through the grid and its editor.
    PayGridView *view = w.grid();
    view->setCurrentIndex(view->model()->index(0, 4));
    QKeyEvent digit(QEvent::KeyPress, Qt::Key_3, Qt::NoModifier, "3");
    // sendEvent() delivers at once, so the editor can be checked on the next line without running
    // the event loop.
    QCoreApplication::sendEvent(view, &digit);
    ASSERT_TRUE(view->editor()->isOpen());
    view->editor()->setText("3000");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Enter in the editor writes the cell, closes the editor and moves to the same column one row
    // down.
    QCoreApplication::sendEvent(view->editor(), &enter);
    EXPECT_FALSE(view->editor()->isOpen());
    EXPECT_EQ(w.logic().table().text(0, 4), "3000.00");
    EXPECT_EQ(w.logic().table().text(0, 5), "23000.00");
    EXPECT_EQ(view->currentIndex().row(), 1);
    // The view marks the id cell of the current row. The mark belongs to the display and must not
    // reach the printout, which is checked at the end.
    EXPECT_TRUE(view->model()->data(view->model()->index(1, 0)).toString().endsWith(RowMark));

    const std::unique_ptr<ReportJob> job = w.makeReport();
    EXPECT_EQ(job->printer().pageLayout().orientation(), QPageLayout::Landscape);
    const QStringList pages = pdfOf(*job);
    ASSERT_EQ(pages.size(), 1);
    const QString &p = pages.first();
    // The grand total of 26550.00 shows that the typed grade reached the printout: 20000 + 3000,
    // the unchanged fund of 2150, insurance of 400 and the single allowance of 1000.
    for (const QString &s :
         {QString("District Office, Kavre"), QString("cf=j=M 2081÷82"), QString("lzIfs tna ljj/)F"),
          QString("001 Primary teacher >])fL"), QString("ldltM ") + Today, QString("d=eQf"), QString("k|ltu|]*"),
          QString("Asha"), QString("3000.00"), QString("26550.00"), QString("1 of 1")})
        EXPECT_TRUE(p.contains(s)) << s.toStdString() << "\n" << p.toStdString();
    EXPECT_FALSE(p.contains("2500.00")) << "the dress amount is not printed";
    EXPECT_FALSE(p.contains(RowMark));
}

// The progress bar counts the staff while the proposal loads, reaches its end and hides.
TEST_P(PayToolsTest, TheProgressBarRunsToTheEndWhileTheProposalLoads)
{
    assignmentRegister();
    SalaryAssignWindow w;
    w.show();
    auto *bar = w.findChild<QProgressBar *>("ProgressBar1");
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->isVisible());
    // The watch has to be in place before the listing starts, since the bar is filled and hidden
    // again within showClicked().
    ProgressWatch watch(bar);
    w.findChild<QComboBox *>("TxtLevel")->setCurrentIndex(0);
    w.showClicked();
    // The maximum is one more than the staff listed, so three Primary staff give 4.
    EXPECT_EQ(bar->maximum(), w.logic().table().rowCount() + 1);
    EXPECT_GT(watch.values.size(), 2);
    EXPECT_TRUE(watch.ranToTheEnd());
}

// A cell emptied in either pay grid (0 typed, or Delete) shows "0.00" once the grid
// leaves it, in the grid and in the export made from it.
TEST_P(PayToolsTest, AnEmptiedCellShowsZeroOnceTheGridLeavesIt)
{
    assignmentRegister();
    SalaryAssignWindow w;
    w.show();
    w.findChild<QComboBox *>("TxtLevel")->setCurrentIndex(0);
    w.showClicked();
    PayGridView *view = w.grid();
    const auto at = [&](int r, int c) { return view->model()->index(r, c); };
    // A reference to the live table, so each check below sees the latest edit without asking
    // again.
    const PayTable &t = w.logic().table();

    view->setCurrentIndex(at(0, 4));
    // The cell must start with an amount, or the 0.00 expected later would prove nothing.
    ASSERT_NE(t.text(0, 4), "0.00");
    QKeyEvent digit(QEvent::KeyPress, Qt::Key_0, Qt::NoModifier, "0");
    QCoreApplication::sendEvent(view, &digit);
    ASSERT_TRUE(view->editor()->isOpen());
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(view->editor(), &enter);
    // Enter moves the grid down a row, and that move is what turns the empty cell into 0.00.
    EXPECT_EQ(view->currentIndex(), at(1, 4));
    EXPECT_EQ(t.text(0, 4), "0.00") << "written empty, then left";

    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    view->setCurrentIndex(at(1, 3));
    // Delete empties the cell without opening the editor, and the cell stays current. The empty
    // text must last until the grid moves away.
    QCoreApplication::sendEvent(view, &del);
    EXPECT_EQ(t.text(1, 3), "") << "empty while current";
    view->setCurrentIndex(at(1, 6));
    EXPECT_EQ(t.text(1, 3), "0.00");
    EXPECT_EQ(t.text(1, 5), t.text(1, 4)) << "the row's totals count it as 0";
    const GridData grid = w.logic().gridData();
    // Row 1 of the export is table row 0 because of the heading row; both emptied cells must read
    // 0.00 there too.
    EXPECT_EQ(grid.rows.at(1).at(4), "0.00");
    EXPECT_EQ(grid.rows.at(2).at(3), "0.00");

}

// ---- yearly grade increase ---------------------------------------------------------------

class GradeIncreaseTest : public PayToolsTest {
protected:
    // The ids run from 31 to 40 in this order. The batch texts below spell them out as numbers, so
    // a new name in the middle would shift them. This enum hides the one of the base fixture.
    enum Person { Room200 = 31, Full, Ceiling, Recent, Boundary, Helpers, Stopped, Retired, Temporary, NoScaleRow };

    // One person for each rule of the yearly listing. All limits are measured on salary plus
    // grade, with a step of 500 for Primary and 300 for Helper.
    void increaseRegister()
    {
        const auto add = [&](int tid, const char *name, int level, double grade, const QString &adate,
                             const QString &status = staff::StatusPermanent) {
            Staff s;
            s.tid = tid;
            s.name = name;
            s.level = level;
            s.status = status;
            // The stored salary matches the scale here, so the present pay column is simply this
            // plus the grade: 20000 + 1000 = 21000 for Room200.
            s.salary = level == Helper ? 15000 : 20000;
            s.grade = grade;
            s.adate = adate;
            addStaff(s);
        };
        const QString old = "2070÷01÷01";
        add(Room200, "Room", Primary, 1000, old);           // limit 21200: room 200
        add(Full, "Full", Primary, 0, old);                 // room 1200: a whole step
        add(Ceiling, "Ceil", Primary, 1200, old);           // at the limit
        add(Recent, "Recent", Primary, 0, "2079÷01÷15");    // held back
        add(Boundary, "Bound", Primary, 0, "2078÷12÷30");   // on the cutoff: raised
        add(Helpers, "Help", Helper, 0, old);               // a post of another kind, not automatic
        add(Stopped, "Stop", Primary, 0, old);
        add(Retired, "Ret", Primary, 0, old);
        add(Temporary, "Tmp", Primary, 0, old, staff::StatusTemporary);
        add(NoScaleRow, "Nos", Unscaled, 0, old);
        exec(db(), "UPDATE TeacherInfo SET Stop = 1 WHERE TID = ?", int(Stopped));
        exec(db(), "UPDATE TeacherInfo SET Retire = 1 WHERE TID = ?", int(Retired));
    }
    double grade(int tid) const { return value("Grade", tid).toDouble(); }
    // The posted batch as "id date amount" texts ordered by id, so tests compare the whole table,
    // including the absence of rows.
    QStringList batch() const
    {
        QStringList out;
        for (const QSqlRecord &r : rows(db(), QStringLiteral("SELECT TID, %1, GradePlus FROM GradeTemp ORDER BY TID").arg(qi("Date"))))
            out << QStringLiteral("%1 %2 %3").arg(r.value(0).toInt()).arg(r.value(1).toString()).arg(r.value(2).toDouble());
        return out;
    }
};

TEST_P(GradeIncreaseTest, AnEmptiedIncreaseShowsZeroOnceTheGridLeavesIt)
{
    increaseRegister();
    GradeUpdateWindow g;
    g.show();
    g.showClicked();
    PayGridView *gv = g.grid();
    const PayTable &gt = g.logic().table();
    ASSERT_FALSE(gt.text(0, IncId).isEmpty());
    gv->setCurrentIndex(gv->model()->index(0, IncPlus));
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::sendEvent(gv, &del);
    EXPECT_EQ(gt.text(0, IncPlus), "");
    // Moving to another column of the same row is enough to leave the cell; no change of row is
    // needed.
    gv->setCurrentIndex(gv->model()->index(0, IncGrade));
    EXPECT_EQ(gt.text(0, IncPlus), "0.00");
    // With the increase at zero, the total falls back to the present grade.
    EXPECT_EQ(gt.text(0, IncTotal), gt.text(0, IncGrade));
    EXPECT_EQ(g.logic().gridData().rows.at(1).at(IncPlus), "0.00");
}

TEST_P(GradeIncreaseTest, TheListingProposesAStepOrTheRoomAndHoldsBackRecentStaff)
{
    increaseRegister();
    // An earlier batch row for Full neither marks the person as promoted nor stops a new proposal;
    // only the appointment date holds Recent back.
    exec(db(), QStringLiteral("INSERT INTO GradeTemp (TID, %1, GradePlus) VALUES (?, '2079÷05÷01', 500)").arg(qi("Date")), int(Full));
    GradeIncrease g;
    EXPECT_EQ(g.load("2080÷05÷01"), "Promoted: 1 Records");
    const PayTable &t = g.table();
    // Not automatic first, then by id; stopped, retired, temporary and unscaled staff are not listed.
    QList<int> ids;
    for (int r = 0; r < t.rowCount(); ++r)
        ids << idOfCell(t.text(r, IncId));
    EXPECT_EQ(ids, (QList<int>{Helpers, Room200, Full, Ceiling, Recent, Boundary}));
    // Six rows are listed. Recent counts although nothing is proposed, and only Ceiling is left
    // out, which gives 5.
    EXPECT_EQ(g.listedCount(), 5) << "the staff member at the ceiling is not counted";
    EXPECT_EQ(g.promotedCount(), 1);
    // Skips the first three cells, leaving date, present pay, limit, grade, increase, total and
    // remark.
    const auto line = [&](int tid) { return t.cells.at(rowOf(t, tid)).mid(3).join('|'); };
    EXPECT_EQ(t.text(rowOf(t, Room200), IncName), "M Room -" + staff::StatusPermanent + "_");
    // The room is 21200 - 21000 = 200, less than the step of 500, so only 200 is proposed and the
    // pay ends exactly on the limit.
    EXPECT_EQ(line(Room200), "2070÷01÷01|21000.00|21200.00|1000.00|200.00|1200.00| ");
    // Here the room is 1200, so the whole step of 500 fits.
    EXPECT_EQ(line(Full), "2070÷01÷01|20000.00|21200.00|0.00|500.00|500.00| ");
    EXPECT_EQ(line(Ceiling), "2070÷01÷01|21200.00|21200.00|1200.00|0.00|1200.00| ");
    EXPECT_EQ(line(Recent), "2079÷01÷15|20000.00|21200.00|0.00|0.00|0.00|" + RemarkPromoted);
    EXPECT_EQ(line(Boundary), "2078÷12÷30|20000.00|21200.00|0.00|500.00|500.00| ");
    EXPECT_EQ(line(Helpers), "2070÷01÷01|15000.00|16000.00|0.00|300.00|300.00| ");
    EXPECT_EQ(t.colour(rowOf(t, Full), IncPlus), CellColour::Magenta);
    EXPECT_EQ(t.colour(rowOf(t, Helpers), IncPlus), CellColour::White);
    EXPECT_EQ(t.colour(rowOf(t, Room200), IncPlus), CellColour::Sheet);
    // Every amount opens the editor; the id and the texts never do.
    for (int c = IncId; c <= IncRemarks; ++c)
        EXPECT_EQ(g.canEdit(0, c), c >= IncCurrent && c <= IncTotal) << c;

    // Against a date fifteen years later even the most recent appointment is no longer held back.
    EXPECT_EQ(g.load("2095÷01÷01"), "Promoted: 0 Records");
}

TEST_P(GradeIncreaseTest, ApplyTwiceAndRemoveTwiceFromOneListing)
{
    increaseRegister();
    GradeIncrease g;
    g.load("2080÷05÷01");
    // The correction must be what is posted, and also what the batch records, or a later removal
    // would take off the wrong amount.
    g.write(rowOf(g.table(), Full), IncPlus, "400"); // corrected by hand before posting

    // The listing starts locked. The lock is tested before the question is asked, so no answer is
    // queued for this call.
    EXPECT_FALSE(g.apply("2080÷05÷01"));
    EXPECT_EQ(texts(Kind::Critical), QStringList{MsgUnlockFirst});
    g.setLocked(false);
    prompts.queueAnswer(false);
    EXPECT_FALSE(g.apply("2080÷05÷01"));
    EXPECT_EQ(grade(Full), 0);

    // Posting again from the same listing must not add up: Room200 stays at 1200 and does not go
    // to 1400. The batch also keeps one row per person.
    for (int round = 0; round < 2; ++round) {
        g.setLocked(false);
        prompts.queueAnswer(true);
        ASSERT_TRUE(g.apply("2080÷05÷01"));
        // Each posting sets the lock again, which is why the loop opens it at the start of every
        // round.
        EXPECT_TRUE(g.locked());
        EXPECT_EQ(grade(Room200), 1200);
        EXPECT_EQ(grade(Full), 400);
        EXPECT_EQ(grade(Boundary), 500);
        EXPECT_EQ(grade(Recent), 0);
        // Ceiling and Recent had nothing to gain, so they leave no batch row.
        EXPECT_EQ(batch(), (QStringList{"31 2080÷05÷01 200", "32 2080÷05÷01 400", "35 2080÷05÷01 500",
                                        "36 2080÷05÷01 300"}));
    }
    EXPECT_EQ(texts(Kind::Info), (QStringList{MsgGradePosted, MsgGradePosted}));
    EXPECT_EQ(auditRows(), (QStringList{"Automatic Grade Update|0|Grade Plus|" + Today + "|2",
                                        "Automatic Grade Update|0|Grade Plus|" + Today + "|2"}));
    const PreviousBatch before = GradeIncrease::previousBatch();
    EXPECT_EQ(before.date, "2080÷05÷01");
    // 200 + 400 + 500 + 300.
    EXPECT_EQ(before.amount, "1400.00");

    // Rights: the viewer may neither post nor remove.
    loginAs(NoDelete);
    // Unlocked on purpose, so that the refusal can only come from the missing right and not from
    // the lock.
    g.setLocked(false);
    EXPECT_FALSE(g.apply("2080÷05÷01"));
    EXPECT_FALSE(GradeIncrease::removeBatch());
    EXPECT_EQ(texts(Kind::Critical).mid(1), (QStringList{MsgNoAddGradePlus, MsgNoRemoveGradePlus}));
    loginAs(Clerk);

    // A grade changed by hand after posting keeps its change: only the batch amount comes off.
    exec(db(), "UPDATE TeacherInfo SET Grade = 1450 WHERE TID = ?", int(Room200));
    prompts.queueAnswer(false);
    EXPECT_FALSE(GradeIncrease::removeBatch());
    EXPECT_EQ(batch().size(), 4);
    // The second round finds an empty batch; it still succeeds and takes nothing more off.
    for (int round = 0; round < 2; ++round) {
        prompts.queueAnswer(true);
        EXPECT_TRUE(GradeIncrease::removeBatch());
        EXPECT_EQ(grade(Room200), 1250);
        EXPECT_EQ(grade(Full), 0);
        EXPECT_EQ(grade(Helpers), 0);
        EXPECT_TRUE(batch().isEmpty());
    }
    EXPECT_EQ(GradeIncrease::previousBatch().date, EmptyDate);
    EXPECT_EQ(GradeIncrease::previousBatch().amount, "0.00");
    EXPECT_EQ(auditRows().size(), 2) << "the removal writes no audit row";
}

TEST_P(GradeIncreaseTest, AnAllZeroApplyEmptiesTheBatchAndAFailureKeepsIt)
{
    increaseRegister();
    // A batch from the year before, to show what a posting without any increase does to it.
    exec(db(), QStringLiteral("INSERT INTO GradeTemp (TID, %1, GradePlus) VALUES (?, '2079÷05÷01', 500)").arg(qi("Date")), int(Full));
    GradeIncrease g;
    g.load("2080÷05÷01");
    for (int r = 0; r < g.table().rowCount(); ++r)
        g.write(r, IncPlus, "0");
    g.setLocked(false);

    // The audit row is made to fail, so the old batch has to come back with the rollback, and the
    // lock must stay open for another try.
    injectFailure("UserRecord", "INSERT");
    prompts.queueAnswer(true);
    EXPECT_THROW(g.apply("2080÷05÷01"), AppError);
    EXPECT_EQ(batch(), QStringList{"32 2079÷05÷01 500"});
    EXPECT_FALSE(g.locked());

    // PostgreSQL wants the table named when a trigger is dropped and SQLite does not. The name has
    // to match the trigger made by injectFailure().
    exec(db(), isPg() ? "DROP TRIGGER hv_fail_userrecord_insert ON UserRecord" : "DROP TRIGGER hv_fail_userrecord_insert");
    prompts.queueAnswer(true);
    ASSERT_TRUE(g.apply("2080÷05÷01"));
    // A posting replaces the batch even with nothing to put in its place, so the old row is gone.
    // The one audit row belongs to this call, as the failed one left none.
    EXPECT_TRUE(batch().isEmpty());
    EXPECT_EQ(grade(Full), 0);
    EXPECT_EQ(auditRows().size(), 1);
}

TEST_P(GradeIncreaseTest, TheWindowPostsAndPrintsGradePlusAndTheWebPage)
{
    increaseRegister();
    // Markup characters in a name, to be found escaped in the web page further down.
    exec(db(), "UPDATE TeacherInfo SET Name = 'Room <b>&' WHERE TID = ?", int(Room200));
    // A set date instead of the real one; the printout below is checked for it.
    ctx().todayBS = QStringLiteral("2080÷05÷01");
    ctx().office.officeAddressLine = QStringLiteral("Dhulikhel, Kavre");
    ctx().office.fYearLabel = QStringLiteral("2080÷81");
    GradeUpdateWindow w;
    EXPECT_EQ(w.windowTitle(), "Automatic Grade Update");
    auto *apply = w.findChild<QPushButton *>("CmdUpdate");
    // Posting stays disabled until a listing has been shown.
    EXPECT_FALSE(apply->isEnabled());
    w.showClicked();
    EXPECT_TRUE(apply->isEnabled());
    EXPECT_EQ(w.findChild<QLabel *>("LblCount")->text(), "5 Record(s).");
    EXPECT_TRUE(texts(Kind::Info).contains("Promoted: 1 Records"));

    // An enabled button is not enough: the window opens locked, so the first click ends in the
    // message and posts nothing.
    apply->click();
    EXPECT_EQ(texts(Kind::Critical), QStringList{MsgUnlockFirst});
    QAction *lock = w.findChild<QAction *>("MnuLock");
    lock->trigger();
    prompts.queueAnswer(true);
    apply->click();
    // The menu item follows the lock that the posting has set again.
    EXPECT_TRUE(lock->isChecked());
    EXPECT_EQ(grade(Room200), 1200);
    // Nothing was corrected by hand here, so Full gets the whole step: 200 + 500 + 500 + 300 =
    // 1500.
    EXPECT_EQ(w.findChild<QLineEdit *>("TxtInfoAmt")->text(), "1500.00");

    const std::unique_ptr<ReportJob> job = w.makeReport();
    EXPECT_EQ(job->printer().pageLayout().orientation(), QPageLayout::Portrait);
    const QStringList pages = pdfOf(*job);
    ASSERT_EQ(pages.size(), 1);
    const QString &p = pages.first();
    for (const QString &s : {QString("District Office"), QString("Dhulikhel, Kavre"), QString("jflif{s u|]* yk ljj/)F"),
                             QString("cf=j=M 2080÷81"), QString("ldltM 2080÷05÷01"), QString("hDdf u|]*"),
                             QString("Recent -:yfoL_"), QString("2079/01/15"), QString("21200.00")})
        EXPECT_TRUE(p.contains(s)) << s.toStdString() << "\n" << p.toStdString();
    // The listing puts "M " before the name, and the printout leaves it out.
    EXPECT_FALSE(p.contains("M Recent"));

    // The web page: in the data folder, its texts escaped.
    QUrl openedUrl;
    // Catches the address instead of starting a browser. The function refers to a local variable,
    // so the earlier opener is put back as soon as the page is written.
    const UrlOpener previous = setUrlOpener([&](const QUrl &u) {
        openedUrl = u;
        return true;
    });
    w.printToWebClicked();
    setUrlOpener(previous);
    const QString page = QDir(dataFolder()).filePath(WebReportsFile);
    EXPECT_EQ(openedUrl.toLocalFile(), page);
    QFile f(page);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(html.contains("Grade Plus Reports"));
    // The name must arrive as text; with its tags left in place it would change the markup of the
    // page.
    EXPECT_TRUE(html.contains("&lt;b&gt;&amp;")) << html.toStdString();
    EXPECT_FALSE(html.contains("<b>&"));
}

// ---- re-basing -------------------------------------------------------------------------------

TEST_P(PayToolsTest, ReBasingKeepsTheFirstOldValuesAndNeverWritesTheClosingLines)
{
    // Each person starts with a recorded step of 400, different from any step of the scale, so
    // that old and new steps can be told apart.
    const auto add = [&](int tid, const char *name, int level, double grade, const QString &status, int sid) {
        Staff s;
        s.tid = tid;
        s.name = name;
        s.level = level;
        s.status = status;
        s.grade = grade;
        s.sid = sid;
        addStaff(s);
        exec(db(), "UPDATE TeacherInfo SET PerGrade = 400 WHERE TID = ?", tid);
    };
    add(1, "One", Secondary, 1250, staff::StatusPermanent, Beta);
    add(2, "Two", Secondary, 1200, staff::StatusPermanent, Alpha);
    add(3, "Three", Unscaled, 900, staff::StatusPermanent, Alpha);
    add(4, "Four", Secondary, 1250, staff::StatusTemporary, Alpha);
    add(5, "Five", Secondary, 1250, staff::StatusPermanent, 0); // no office: not listed
    exec(db(), "UPDATE TeacherInfo SET Stop = 1 WHERE TID = 2");  // stopped staff are re-based too

    GradeRebasing r;
    r.load();
    // One, Two and Three remain; the temporary person and the one without an office are not
    // listed.
    ASSERT_EQ(r.staffCount(), 3);
    const QStringList sep{"========", "========", "============================", "============================",
                          "=================", "=================", "=================", "=================",
                          "================="};
    // By office, then post: Alpha's posts 2 and 5, then Beta's.
    const QList<QStringList> expected{
        {"2", "1", "Alpha school", "Two", "Secondary teacher", "1200.00", "400.00", "600.00", "1200.00"},
        {"3", "2", "Alpha school", "Three", "Unscaled post", "900.00", "400.00", "0.00", "0.00"},
        {"1", "3", "Beta school", "One", "Secondary teacher", "1250.00", "400.00", "600.00", "1800.00"},
        sep,
        {" ", " ", " ", "  hDdf", " ", "3350.00", " ", " ", "3000.00"},
        sep};
    // The new grade is the old one brought to whole steps of the scale: 1250 over 600 gives 1800,
    // 1200 stays, and without a scale it becomes 0. The total line adds 1200 + 900 + 1250 = 3350
    // and 1200 + 0 + 1800 = 3000.
    EXPECT_EQ(r.lines(), expected);

    // The window shows the same lines, amounts to the right, the key column hidden.
    NewGradeWindow w;
    w.showClicked();
    auto *view = w.findChild<QTreeView *>(QStringLiteral("ListView1"));
    ASSERT_TRUE(view);
    // The two rules and the total between them are rows of the list as well, so code that walks
    // the rows must not take them for staff.
    ASSERT_EQ(view->model()->rowCount(), expected.size());
    EXPECT_EQ(view->model()->index(2, 3).data().toString(), QStringLiteral("One"));
    EXPECT_EQ(view->model()->index(4, 5).data().toString(), QStringLiteral("3350.00"));
    EXPECT_EQ(view->model()->index(0, NgOldGrade).data(Qt::TextAlignmentRole).toInt(),
              int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_TRUE(view->isColumnHidden(NgId));
    EXPECT_EQ(view->model()->headerData(3, Qt::Horizontal).toString(), NewGradeHeadings.at(3));

    r.apply();
    // Completion is announced with the critical kind of message, so that is where it is looked
    // for.
    EXPECT_EQ(texts(Kind::Critical), QStringList{MsgRecordsUpdated});
    EXPECT_EQ(value("Grade", 1).toDouble(), 1800);
    EXPECT_EQ(value("PerGrade", 1).toDouble(), 600);
    EXPECT_EQ(value("Grade", 3).toDouble(), 0);
    // The temporary person was not listed and keeps the grade.
    EXPECT_EQ(value("Grade", 4).toDouble(), 1250);

    // A new step: the old values stay those of the first re-basing, the new grade comes from the present one.
    exec(db(), "UPDATE SalarySheet SET Grade = 500 WHERE LID = ?", int(Secondary));
    r.load();
    // The old columns still show 1250 and 400 from the history, while the new grade starts from
    // the present 1800: over 500 it leaves 300, so 200 is added and 2000 comes out.
    EXPECT_EQ(r.lines().at(2).mid(5), (QStringList{"1250.00", "400.00", "500.00", "2000.00"}));
    r.apply();
    EXPECT_EQ(value("Grade", 1).toDouble(), 2000);
    QStringList history;
    for (const QSqlRecord &h : rows(db(), "SELECT TID, OldGrade, OldPerGrade, NewPerGrade, NewGrade FROM GradeHistry "
                                          "ORDER BY TID"))
        history << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(h.value(0).toInt())
                       .arg(h.value(1).toDouble())
                       .arg(h.value(2).toDouble())
                       .arg(h.value(3).toDouble())
                       .arg(h.value(4).toDouble());
    // One history row per person, updated by the second run: the old values stay and the new ones
    // are replaced. Two's present 1200 gives 1500 with the new step.
    EXPECT_EQ(history, (QStringList{"1 1250 400 500 2000", "2 1200 400 500 1500", "3 900 400 0 0"}));

    // A failure writes nothing.
    injectFailure("TeacherInfo", "UPDATE");
    EXPECT_THROW(r.apply(), AppError);
    EXPECT_EQ(count("SELECT COUNT(*) FROM GradeHistry"), 3);

    const QStringList lines = r.exportText().split("\r\n");
    EXPECT_EQ(lines.at(0), "District Office");
    EXPECT_EQ(lines.at(1), "Kavre");
    EXPECT_EQ(lines.at(2), NewGradeHeadings.join('\t'));
    // Three heading lines and the six lines of the listing, closing ones included. The count also
    // shows that no line break follows the last line.
    EXPECT_EQ(lines.size(), 3 + 6);
}

// ---- grade setting by hand -------------------------------------------------------------------

TEST_P(PayToolsTest, GradeSetupListsByOfficeStatusAndNameAndUpdates)
{
    // Five people covering a prefix shared by three, two offices, no office, an office number
    // without an office, and an id longer than four digits.
    const auto add = [&](int tid, const char *name, int sid, const QString &status) {
        Staff s;
        s.tid = tid;
        s.name = name;
        s.sid = sid;
        s.status = status;
        s.grade = 100;
        addStaff(s);
    };
    add(7, "Gita", Alpha, staff::StatusPermanent);
    add(8, "Hari", Beta, staff::StatusTemporary);
    add(9, "Gopal", 0, staff::StatusRelief);
    add(10001, "Gyan", Beta, staff::StatusPermanent);
    add(12, "Ishwor", 77, staff::StatusPermanent); // an office that no longer exists

    const auto list = [](GradeSetupFilter f) { return GradeSetup::staffItems(f); };
    // Ids are padded to four digits, and longer ones are shown in full.
    EXPECT_EQ(list({}), (QStringList{"0007 Gita", "0008 Hari", "0009 Gopal", "0012 Ishwor", "10001 Gyan"}));
    // The filter's fields are name prefix, office, without office, and status; empty or zero means
    // no restriction.
    EXPECT_EQ(list({"G", 0, false, {}}), (QStringList{"0007 Gita", "0009 Gopal", "10001 Gyan"}));
    EXPECT_EQ(list({{}, Beta, false, {}}), (QStringList{"0008 Hari", "10001 Gyan"}));
    EXPECT_EQ(list({{}, Beta, true, {}}), QStringList{"0009 Gopal"}) << "no office wins over the filter";
    EXPECT_EQ(list({{}, 0, false, staff::StatusPermanent}), (QStringList{"0007 Gita", "0012 Ishwor", "10001 Gyan"}));
    EXPECT_EQ(list({{}, Beta, false, staff::StatusTemporary}), QStringList{"0008 Hari"});

    // Two offices share a number and both are listed; the names in the next check are all
    // different.
    EXPECT_EQ(GradeSetup::officeItems("AcNo"), (QStringList{AllOffices, "100-1", "100-1", "200-2"}));
    EXPECT_EQ(GradeSetup::officeItems("Name"), (QStringList{AllOffices, "Alpha school", "Beta school", "Gamma school"}));
    EXPECT_EQ(GradeSetup::officeOf("Name", "Beta school"), int(Beta));
    EXPECT_EQ(GradeSetup::officeOf("AcNo", "200-2"), int(Beta));
    // The entry for all offices gives 0, the same value that means no restriction in the filter.
    EXPECT_EQ(GradeSetup::officeOf("AcNo", AllOffices), 0);

    // A key of five digits picks its own person.
    EXPECT_EQ(GradeSetup::keyOf("10001 Gyan"), 10001);
    GradeSetupFields f;
    ASSERT_TRUE(GradeSetup::load(GradeSetup::keyOf("10001 Gyan"), f));
    EXPECT_EQ(f.office, "Beta school");
    EXPECT_EQ(f.level, "Primary teacher");
    EXPECT_EQ(f.date, "2070÷01÷01");
    EXPECT_EQ(f.grade, "100.00");
    f.grade = "2500.5";
    // Saving goes by the office id; the name in f still says Beta school and has no effect.
    f.sid = Gamma;
    f.date = "2075÷02÷03";
    GradeSetup::update(10001, f);
    EXPECT_EQ(value("Grade", 10001).toDouble(), 2500.5);
    EXPECT_EQ(value("SID", 10001).toInt(), int(Gamma));
    EXPECT_EQ(value("Adate", 10001).toString(), "2075÷02÷03");

    // Ishwor's office number 77 matches no office, so the marker is shown in place of a name.
    ASSERT_TRUE(GradeSetup::load(12, f));
    EXPECT_EQ(f.office, NoneMarker);
    // An emptied grade is stored as 0, the marker resolves to office 0, which replaces the stale
    // 77, and a date left untouched is stored as the empty date.
    f.grade.clear();
    f.sid = GradeSetup::officeOfName(f.office);
    f.date = UntouchedDate;
    GradeSetup::update(12, f);
    EXPECT_EQ(value("Grade", 12).toDouble(), 0);
    EXPECT_EQ(value("SID", 12).toInt(), 0);
    EXPECT_EQ(value("Adate", 12).toString(), EmptyDate);
    EXPECT_TRUE(prompts.empty());
}

// The listings of a generated district cost a fixed number of statements, however many staff they list.
class PayToolsDistrictTest : public DbTest {};

// Two hundred staff make a query per person show at once, as the counts would rise into the
// hundreds. The expected figures are cumulative from one starting count.
TEST_P(PayToolsDistrictTest, TheListingsTakeAFixedNumberOfStatements)
{
    district::DistrictPlan plan;
    plan.offices = 20;
    plan.staff = 200;
    const district::District d = district::generateDistrict(db(), plan);
    district::generatePayroll(db(), d);
    district::SqliteStatementCounter counter(db());
    // On SQLite a missing counter is a failure, so that the check cannot drop out unnoticed; on
    // PostgreSQL the test is just skipped.
    if (!counter.available()) {
        if (!isPg())
            ADD_FAILURE() << "the statement counter is not available";
        GTEST_SKIP() << "statements are counted on SQLite";
    }
    SalaryAssignment a;
    // Taken after the assignment object is built, so only its load() is counted. The two objects
    // below are built inside the counted stretch.
    const int opening = counter.count();
    a.load(0, QString());
    EXPECT_EQ(a.table().rowCount(), plan.staff);
    EXPECT_EQ(counter.count() - opening, 4); // scale, posts, rates, staff
    GradeIncrease g;
    g.load(QStringLiteral("2081÷05÷01"));
    EXPECT_GT(g.table().rowCount(), 1);
    EXPECT_EQ(counter.count() - opening, 4 + 2); // the batch, the staff
    GradeRebasing r;
    r.load();
    EXPECT_GT(r.staffCount(), 1);
    EXPECT_EQ(counter.count() - opening, 6 + 3); // scale, history, staff
}

TEST_P(PayToolsTest, TheGradeSetupWindowPicksFiltersAndUpdates)
{
    Staff s;
    s.tid = 10001;
    s.name = "Gyan";
    s.sid = Beta;
    s.grade = 100;
    addStaff(s);
    // The same record is used again, so Gita also gets the grade of 100; only the fields set here
    // differ.
    s.tid = 7;
    s.name = "Gita";
    s.sid = Alpha;
    s.status = staff::StatusTemporary;
    addStaff(s);

    GradeSetupWindow w;
    auto *names = w.findChild<QListWidget *>("LstName");
    EXPECT_EQ(w.findChild<QLabel *>("LblRecord")->text(), "2 Record(s).");
    auto *office = w.findChild<QComboBox *>("CbSchool");
    EXPECT_EQ(office->itemText(0), AllOffices);
    EXPECT_EQ(office->itemText(1), "100-1"); // account numbers when the window opens
    office->setCurrentText("200-2");
    // Called directly to apply the filter, without moving the focus.
    w.officeFilterLeft();
    ASSERT_EQ(names->count(), 1);
    EXPECT_EQ(names->item(0)->text(), "10001 Gyan");
    // Both people have an office, so the list becomes empty; the second click takes the
    // restriction off again.
    w.findChild<QCheckBox *>("ChNotSchool")->click();
    EXPECT_EQ(names->count(), 0);
    w.findChild<QCheckBox *>("ChNotSchool")->click();
    office->setCurrentText(AllOffices);
    w.officeFilterLeft();
    w.findChild<QRadioButton *>("OpTemporory")->click();
    ASSERT_EQ(names->count(), 1);
    EXPECT_EQ(names->item(0)->text(), "0007 Gita");
    // The status filter is lifted first, because the person is chosen by position in the list and
    // Gyan is second only in the full one.
    w.findChild<QRadioButton *>("OpAll")->click();

    w.personChosen(1); // "10001 Gyan"
    EXPECT_EQ(w.findChild<QLineEdit *>("TxtSchool")->text(), "Beta school");
    EXPECT_EQ(w.findChild<QLineEdit *>("TxtVal")->text(), "100.00");
    w.findChild<QLineEdit *>("TxtVal")->setText("1500");
    auto *update = w.findChild<QPushButton *>("CmdUpdate");
    update->click();
    EXPECT_EQ(value("Grade", 10001).toDouble(), 1500);
    // Saving the grade alone must carry the office through unchanged.
    EXPECT_EQ(value("SID", 10001).toInt(), int(Beta));
    // After a save the window is back to having no person chosen, so a second click cannot write
    // the cleared 0.00.
    EXPECT_FALSE(update->isEnabled());
    EXPECT_EQ(w.findChild<QLineEdit *>("TxtVal")->text(), "0.00");
    EXPECT_TRUE(prompts.empty());

    // The office filter drops its list on getting the focus; Enter in it moves to the search box.
    activate(w);
    // The focus starts elsewhere, so that giving it to the office filter is a real change and
    // raises the focus event.
    w.findChild<QLineEdit *>("TxtSearch")->setFocus();
    settle();
    office->setFocus();
    settle();
    EXPECT_TRUE(office->view()->isVisible()) << "the list is down";
    office->hidePopup();
    settle();
    office->setFocus();
    settle();
    office->hidePopup();
    settle();
    // Setting the text alone does not filter; the list changes when Enter moves the focus away.
    office->setCurrentText("100-1");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(office, &enter);
    settle();
    EXPECT_TRUE(w.findChild<QLineEdit *>("TxtSearch")->hasFocus());
    ASSERT_EQ(names->count(), 1) << "leaving the filter applied it";
    EXPECT_EQ(names->item(0)->text(), "0007 Gita");
}

TEST_P(PayToolsTest, TheGradeBoxReadsOnlyAmounts)
{
    Staff s;
    s.tid = 10001;
    s.name = "Gyan";
    s.sid = Beta;
    s.grade = 100;
    addStaff(s);

    GradeSetupWindow w;
    activate(w);
    auto *box = w.findChild<QLineEdit *>("TxtVal");
    auto *update = w.findChild<QPushButton *>("CmdUpdate");
    struct Case {
        const char *typed;
        const char *shown; // once the box is left
        double stored;     // -1: refused, the grade as it was
    };
    // Characters that do not belong to an amount are dropped and the rest is read on: "-500"
    // becomes 500 and "1e300" becomes 1300. Twelve digits before the point are accepted, while
    // fourteen are refused and the text stays as typed.
    const Case cases[] = {
        {"1,250", "1250.00", 1250}, {"-500", "500.00", 500},     {"1e300", "1300.00", 1300},
        {"abc", "0.00", 0},         {"", "0.00", 0},             {"12345678901234", "12345678901234", -1},
        {"123456789012.5", "123456789012.50", 123456789012.5},
    };
    // A pasted text is taken as typing the same keys would take it.
    for (const bool pasted : {false, true})
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(pasted ? "pasted " : "typed ") + c.typed);
        // Every case starts again from 100, so that a refused amount can be told from a stored
        // one.
        exec(db(), "UPDATE TeacherInfo SET Grade = 100 WHERE TID = 10001");
        prompts.clear();
        // A successful update clears the fields and disables the button, so the person has to be
        // chosen again for each case.
        w.personChosen(0);
        box->setFocus();
        settle();
        box->clear();
        if (pasted)
            box->insert(QString::fromLatin1(c.typed));
        else
            type(box, QString::fromLatin1(c.typed));
        // The amount is brought into its shown form when the focus leaves the box, not while
        // typing.
        w.findChild<QLineEdit *>("TxtSearch")->setFocus(); // leaving the box
        settle();
        EXPECT_EQ(box->text(), QString::fromLatin1(c.shown));
        update->click();
        if (c.stored < 0) {
            EXPECT_EQ(value("Grade", 10001).toDouble(), 100);
            EXPECT_EQ(texts(Kind::Critical),
                      QStringList{"Grade: type an amount of at most 12 digits before the point."});
            // After a refusal the button stays enabled, so the amount can be corrected without
            // choosing the person again.
            EXPECT_TRUE(update->isEnabled());
        } else {
            EXPECT_EQ(value("Grade", 10001).toDouble(), c.stored);
            EXPECT_TRUE(prompts.empty());
        }
    }
    // A pasted text keeps what typing would keep.
    w.personChosen(0);
    box->clear();
    box->insert("1,250.5.5");
    // The comma and the second point are dropped and the digits after it kept, so "1,250.5.5"
    // reads as 1250.55.
    EXPECT_EQ(box->text(), "1250.55");
    box->clear();
    box->insert("1e300");
    EXPECT_EQ(box->text(), "1300");
}

HV_DB_TEST_SUITE(PayToolsTest);
HV_DB_TEST_SUITE(PayToolsDistrictTest);
// GradeIncreaseTest derives from PayToolsTest but is a suite of its own, so it needs its own line
// here.
HV_DB_TEST_SUITE(GradeIncreaseTest);

} // namespace
