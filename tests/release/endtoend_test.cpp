// The release window with the real salary sheet: a new release browsed,
// submitted, pasted and saved with its staff rows; then the salary of the saved
// release edited and saved again.
#include "savetest.h"

#include "calendar/bscalendar.h"
#include "calendar/money.h"
#include "frame/kit/calc.h"
#include "frame/lookups.h"

#include <QListWidget>
#include "salarysheet/rsalarywindow.h"
#include "salarysheet/sheet.h"

namespace {

using namespace hv;
using namespace hv::test;
using salarysheet::RSalary;

// The period covers one whole month; months of this calendar can run to 32 days.
const QString From = MakeBSDate(2080, 4, 1);
const QString To = MakeBSDate(2080, 4, 32);
const QString ReleaseDay = MakeBSDate(2080, 5, 2);
// The grid column of heading 1, the only heading set up and the one flagged as salary.
constexpr int SalaryColumn = 3;

// Three offices, two of them with one staff member each, and the release window already open on
// them. The middle office differs in local level and has no staff, so the release and the salary
// sheet divide the same offices differently.
class EndToEndTest : public EntryWindowFixture {
protected:
    void SetUp() override
    {
        EntryWindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ctx().todayBS = ReleaseDay;
        ctx().office.fYearLabel = QStringLiteral("2080\u00F781");
        addLevel(3, QStringLiteral("Three"));
        addLevel(5, QStringLiteral("Five"));
        // Local levels 3, 5, 3 in account order; Yak has no staff, so the sheet's
        // offices form one run of local level 3 where the release has three numbers.
        addOffice(1, QStringLiteral("Zen"), 3, 10);
        addOffice(2, QStringLiteral("Yak"), 5, 20);
        addOffice(3, QStringLiteral("Xen"), 3, 30);
        // There is no WHERE, so this reaches all three offices and has to come after they are
        // added.
        exec(db(), QStringLiteral("UPDATE School SET %1 = ?").arg(qi(QStringLiteral("Level"))),
             QVariantList{release::legacy::kPrimary.toString()});
        exec(db(), QStringLiteral("INSERT INTO TLevel (SN, Name, %1, AutoC) VALUES (1, 'Post', ?, 1)")
                       .arg(qi(QStringLiteral("Level"))),
             QVariantList{release::legacy::kBasic.toString()});
        // The two salaries differ, so nets pasted into each other's rows would show. Staff 11
        // belongs to Zen and staff 31 to Xen; addOffice itself created none.
        for (const auto &[tid, sid, salary] : {std::tuple{11, 1, 1000.0}, {31, 3, 3000.0}})
            exec(db(),
                 QStringLiteral("INSERT INTO TeacherInfo (TID, SID, %1, Name, Status, Salary, Grade, PF, Ins, HM, "
                                "HMValue, Festival, Poshak, Adate, EDate, Rdate, Stop, Retire) "
                                "VALUES (?, ?, 1, ?, ?, ?, 0, 0, 0, 0, 0, 0, 0, ?, ?, ?, 0, 0)")
                     .arg(qi(QStringLiteral("Level"))),
                 QVariantList{tid, sid, QStringLiteral("Staff %1").arg(tid), QStringLiteral("c:yfoL"), salary,
                              MakeBSDate(2070, 1, 1), EmptyDateBS, EmptyDateBS});
        addHeadings(1, {1});
        addLetter(1);
        // Opened last, when the offices, heading and letter it works with are already in the
        // tables.
        w = release::ReleaseEntryWindow::open(area);
        settle();
    }

    // Looked up afresh on each call, as the sheet is deleted and made anew during a test; null
    // when there is none.
    RSalary *sheetWindow() const { return area->findChild<RSalary *>(); }

    // Show on the sheet for the test period, then Submit.
    void showAndSubmit(RSalary *s, bool newSheet)
    {
        if (newSheet) {
            s->TxtDate1->setText(From);
            s->TxtDate2->setText(To);
            s->Check1->setChecked(true);
            // setChecked does not emit clicked, so the handler is called directly.
            s->Check1_Click();
            s->CmdShow_Click();
            settle();
        }
        ASSERT_TRUE(s->CmdUpdate->isEnabled());
        s->CmdUpdate_Click();
        settle();
    }

    // "SID:TrID" of the staff rows, by TID.
    QStringList staffRows() const
    {
        QStringList out;
        for (const QSqlRecord &r : rows(db(), "SELECT SID, TrID FROM SalaryProfile ORDER BY TID"))
            out << QStringLiteral("%1:%2").arg(intOr(r.value(0))).arg(intOr(r.value(1)));
        return out;
    }
};

TEST_P(EndToEndTest, ANewReleaseWithItsSheetThenItsSalaryEdited)
{
    addNew();
    ASSERT_EQ(w->draft().rowCount(), 3);
    click(0, SalaryColumn);
    ASSERT_TRUE(w->Frame1->isVisible());
    w->Op1month->click();
    w->CmdBrowse->click();
    settle();
    RSalary *s = sheetWindow();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(s->TxtMonths->text(), "1");
    ASSERT_EQ(s->LstSchool->count(), 3);
    // The sheet gives its offices in the reverse of the release's account order, yet the SIDs
    // submitted below come in account order.
    EXPECT_EQ(s->chosenOffices(), (QList<int>{3, 2, 1}));
    showAndSubmit(s, true);
    // Yak is absent because it has no staff. The submitted amounts run parallel to these SIDs, so
    // the first net is Zen's and the second is Xen's.
    EXPECT_EQ(ctx().submittedSIDs, "1,3");
    EXPECT_FALSE(s->isVisible());
    ASSERT_TRUE(w->CmdReplace->isEnabled());
    w->CmdReplace->click();
    settle();
    const QStringList nets = ctx().submittedAmounts.split(',');
    ASSERT_EQ(nets.size(), 2);
    EXPECT_EQ(text(0, SalaryColumn), FormatMoney(Val(nets[0])));
    // Yak was not submitted and keeps zero. Pasting by position instead of by SID would have put
    // Xen's net here.
    EXPECT_EQ(text(1, SalaryColumn), "0.00");
    EXPECT_EQ(text(2, SalaryColumn), FormatMoney(Val(nets[1])));
    // Without this the comparisons above would also hold if both nets were zero.
    EXPECT_GT(Val(nets[0]), 0);

    w->LstLetter->setEditText(QStringLiteral("1"));
    w->TxtDate->setText(ReleaseDay);
    say->clear();
    w->CmdSave->click();
    settle();
    EXPECT_TRUE(shown().isEmpty()) << shown().join('\n').toStdString();
    // Each pair is a local level and its release number. A new number starts whenever the level
    // changes from one row to the next, so levels 3, 5, 3 give 1, 2, 3 and the second run of level
    // 3 does not go back to number 1.
    EXPECT_EQ(ctx().ridTranIDList, "3-1,5-2,3-3");
    // Each staff member under the release number of their own office's row.
    EXPECT_EQ(staffRows(), (QStringList{"1:1", "3:3"}));
    EXPECT_EQ(intOr(scalar(db(), "SELECT COUNT(*) FROM SalaryProfile WHERE Tdate = ? AND Status = ?",
                           ReleaseDay, FirstInstalment)),
              2);
    QStringList actions;
    for (const AuditRow &a : audit())
        actions << a.record + "|" + a.action;
    EXPECT_EQ(actions.size(), 2);
    EXPECT_TRUE(actions.contains("NIKASA DETAILS|&Save"));
    EXPECT_EQ(w->salarySheet(), nullptr);
    // Posted deferred deletes are delivered here by force, so that the lookup on the next line can
    // find the sheet gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(sheetWindow(), nullptr);

    // The salary of release 3 edited: the sheet shows its saved rows.
    w->CmbTID->setEditText(QStringLiteral("3"));
    w->CmdShow->click();
    settle();
    ASSERT_EQ(w->draft().shownTranId(), 3);
    w->CmdEdit->click();
    settle();
    click(0, SalaryColumn);
    ASSERT_TRUE(w->Frame1->isVisible());
    EXPECT_EQ(w->CmdBrowse->text(), "E&dit Salary");
    w->CmdBrowse->click();
    settle();
    s = sheetWindow();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->editingMode());
    // Only staff 31 was saved under release 3; Zen's staff member under release 1 must not be
    // drawn into the edit.
    EXPECT_EQ(s->sheet().staffCount(), 1);
    showAndSubmit(s, false);
    EXPECT_EQ(ctx().submittedSIDs, "3");
    w->CmdReplace->click();
    settle();
    // A second date makes the reach of the edit visible: the staff row and the release row of
    // number 3 move to it, while number 1 keeps the first date.
    const QString newDay = MakeBSDate(2080, 5, 9);
    w->TxtDate->setText(newDay);
    say->clear();
    w->CmdSave->click();
    settle();
    EXPECT_TRUE(shown().isEmpty()) << shown().join('\n').toStdString();
    EXPECT_EQ(staffRows(), (QStringList{"1:1", "3:3"}));
    EXPECT_EQ(textOr(scalar(db(), "SELECT Tdate FROM SalaryProfile WHERE TrID = 3")), newDay);
    EXPECT_EQ(textOr(scalar(db(), "SELECT tDate FROM Master WHERE TranID = 3")), newDay);
    EXPECT_EQ(textOr(scalar(db(), "SELECT Tdate FROM SalaryProfile WHERE TrID = 1")), ReleaseDay);
    // Two entries from the first save and two more from this one.
    EXPECT_EQ(audit().size(), 4);
    EXPECT_EQ(w->draft().mode(), release::EntryMode::Browsing);
}

TEST_P(EndToEndTest, ClosingTheWindowClosesItsSheet)
{
    addNew();
    click(0, SalaryColumn);
    w->CmdBrowse->click();
    settle();
    ASSERT_NE(sheetWindow(), nullptr);
    // Unsubmitted, the sheet asks its own question once.
    say->clear();
    // The answer is set before the close, since the question comes up while the close is still
    // running.
    say->answer(true);
    w->parentWidget()->close();
    settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A list of one entry proves that the question is asked once, although both the release window
    // and its sheet are closing.
    EXPECT_EQ(shown(), QStringList{"Q:Are sure to exit without saving Salary Profile?"});
    EXPECT_EQ(sheetWindow(), nullptr);
    // The pointer turns null when the window is destroyed, so this shows it deleted and not merely
    // hidden.
    EXPECT_TRUE(w.isNull());
}

HV_DB_TEST_SUITE(EndToEndTest);

} // namespace
