/*
 * Drives the three bank windows through their widgets: boxes are picked or typed into, buttons
 * clicked, and the list, labels and messages read back. The figures themselves matter little here;
 * the tests look at how one box fills the next, when buttons become usable, and what happens when
 * focus moves. Seeded data must be in place before a window is constructed, since its boxes are
 * filled from the database. Tests about focus activate their window first, because Qt gives
 * keyboard focus only inside the active window.
 */
#include "letters/staffseed.h"

#include "letters/bankwindows.h"
#include "letters/openers.h"
#include "letters/texts.h"
#include "frame/kit/widget_test_util.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

using namespace hv;
using namespace hv::letters;
using namespace hv::test;

namespace {

// Seeds three offices at one bank, each with a release, one staff member and one salary on the
// same date, so the same data serves all three windows.
class BankWindowsTest : public StaffTest {
protected:
    void SetUp() override
    {
        StaffTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addHeadings(1);
        for (int i = 1; i <= 3; ++i) {
            addOffice(i, QStringLiteral("S%1").arg(i), 1, 1, i);
            addRelease({i, 1, i, D1, First, {1000.0 * i}});
            addStaff({i, i, QStringLiteral("T%1").arg(i)});
            addSalary({i, i, D1, 20000});
        }
    }

    // Setting the index from code does not emit textActivated, which Qt keeps for a choice made by
    // the user. Emitting it by hand runs the handlers that fill the boxes further down.
    static void pick(QComboBox *box, const QString &text)
    {
        box->setCurrentIndex(box->findText(text));
        emit box->textActivated(text);
    }
};

} // namespace

TEST_P(BankWindowsTest, TheOfficeListThroughItsCascade)
{
    BankReportWindow w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Reports for Bank"));
    EXPECT_EQ(w.TxtTopic->currentText(), AllHeadings);
    EXPECT_FALSE(w.CmdPreview->isEnabled());
    pick(w.TxtDate, D1);
    // The one seeded local level appears after the date is picked; ticking it in turn fills the
    // levels.
    ASSERT_EQ(w.List1->count(), 1);
    w.List1->item(0)->setCheckState(Qt::Checked);
    // The releases share one level, so the box holds that level and the entry for all.
    EXPECT_EQ(w.TxtLevel->count(), 2);
    pick(w.TxtLevel, AllTypes);
    pick(w.TxtRecord, AllTypes);
    pick(w.TxtNikasa, AllTypes);
    pick(w.TxtBank, QStringLiteral("01 Rastriya Banijya Bank"));
    w.CmdShow->click();
    EXPECT_EQ(w.countLabel()->text(), QStringLiteral("3 Record(s)"));
    // Three offices and one page total. The label counts offices alone.
    EXPECT_EQ(w.list()->model()->rowCount(), 4);
    // Three offices are too few for page breaks, so Show sets the box to 0 and locks it.
    EXPECT_EQ(w.TxtBreak->text(), QStringLiteral("0"));
    EXPECT_FALSE(w.TxtBreak->isEnabled());
    EXPECT_TRUE(w.CmdPreview->isEnabled());
    // picking a type again reloads the banks: Show refuses until one is picked
    pick(w.TxtNikasa, AllTypes);
    w.CmdShow->click();
    EXPECT_EQ(shown(), QStringList{QStringLiteral("C:Select Bank Name from the list.")});
}

TEST_P(BankWindowsTest, TheStaffAndDepositWindows)
{
    StaffBankWindow s;
    EXPECT_EQ(s.windowTitle(), QStringLiteral("Reports for Bank-Individuals"));
    pick(s.TxtDate, D1);
    pick(s.TxtBank, QStringLiteral("01 Rastriya Banijya Bank"));
    s.ChTax->setChecked(true);
    s.ChAnnualTax->setChecked(true);
    // The two tax boxes exclude each other: ticking the second clears the first.
    EXPECT_FALSE(s.ChTax->isChecked());
    s.CmdShow->click();
    EXPECT_EQ(s.countLabel()->text(), QStringLiteral("3 Record(s)"));
    // The list has three lines beyond the three persons, which the count label leaves out. The
    // deposit list below shows the same: one person, four lines.
    EXPECT_EQ(s.list()->model()->rowCount(), 6);
    EXPECT_TRUE(s.CmdLetter->isEnabled());

    DepositWindow d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Dakhila Reports"));
    EXPECT_FALSE(d.ChTax->isEnabled());
    // The letter body starts empty (it prints as it stands); the office id stays out of sight.
    EXPECT_TRUE(d.TxtLetterBody->toPlainText().isEmpty());
    EXPECT_TRUE(d.LblSID->isHidden());
    EXPECT_EQ(d.TxtSchool->itemText(0), AllEntry);
    pick(d.TxtDate, D1);
    pick(d.TxtDate1, D1);
    pick(d.TxtSchool, QStringLiteral("S2"));
    // Picking an office puts its id into the hidden label, and picking the entry for all empties
    // it again.
    EXPECT_EQ(d.LblSID->text(), QStringLiteral("2"));
    d.CmdShow->click();
    EXPECT_EQ(d.list()->model()->rowCount(), 4);
    pick(d.TxtSchool, AllEntry);
    EXPECT_EQ(d.LblSID->text(), QString());
}

// Every button lies in the window's band under the list, visible, in the order
// given, with nothing over it.
TEST_P(BankWindowsTest, EveryButtonIsPlacedAndTakesAClick)
{
    BankReportWindow bank;
    StaffBankWindow staff;
    DepositWindow deposit;
    // The order inside each list is the order expected on screen, so it differs from window to
    // window.
    const QList<std::pair<reports::ReportWindow *, QList<QPushButton *>>> windows{
        {&bank, {bank.CmdLetter, bank.CmdExport, bank.CmdShow, bank.CmdPreview}},
        {&staff, {staff.CmdShow, staff.CmdLetter, staff.CmdExport, staff.CmdPreview}},
        {&deposit, {deposit.CmdShow, deposit.CmdExport, deposit.CmdPrint}}};
    for (const auto &[w, buttons] : windows) {
        SCOPED_TRACE(w->windowTitle().toStdString());
        w->resize(1000, 600);
        w->show();
        // Positions are read after the window is exposed, because the layout is not settled before
        // that.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        // Starts at -1 so that a first button at the very left edge, at x = 0, still passes.
        int lastRight = -1;
        for (QPushButton *b : buttons) {
            SCOPED_TRACE(b->text().toStdString());
            EXPECT_TRUE(b->isVisible());
            // Maps the button into window coordinates, because a button inside a nested widget
            // reports its position relative to that widget.
            const QRect r(b->mapTo(w, QPoint(0, 0)), b->size());
            EXPECT_TRUE(w->rect().contains(r));
            // Below the list, in a row, left to right in the given order.
            EXPECT_GT(r.top(), w->list()->geometry().bottom());
            EXPECT_GT(r.left(), lastRight);
            lastRight = r.right();
            // childAt finds the topmost widget at that point, so a label or frame lying over the
            // button would be returned instead.
            EXPECT_EQ(w->childAt(r.center()), b);
            if (b->objectName() != QStringLiteral("CmdShow"))
                continue;
            // Show answers a click made where it stands (with nothing chosen, a refusal).
            QSignalSpy clicked(b, &QPushButton::clicked);
            // Sent to whatever lies at that point rather than to the button itself, so the click
            // takes the way a user's click would.
            QTest::mouseClick(w->childAt(r.center()), Qt::LeftButton);
            EXPECT_EQ(clicked.count(), 1);
            // Removes the refusal message, so it does not carry over to the next window.
            say->clear();
        }
        w->hide();
    }
}

// The letter-number lists are filled anew each time their box gets the focus, so a
// letter text added after the window opened is offered; the box keeps its text.
TEST_P(BankWindowsTest, TheLetterListsOfferALetterAddedAfterTheWindowOpened)
{
    StaffBankWindow s;
    DepositWindow d;
    struct Case {
        QWidget *window;
        QComboBox *box;
        // A second widget to hold the focus, so that giving it to the box afterwards is a real
        // change and raises a focus event.
        QWidget *elsewhere;
        const char *table;
    } cases[] = {{&s, s.TxtLetter, s.TxtCheque, "BLetters"}, {&d, d.TxtLetter, d.TxtStatus, "Letters"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table);
        activate(*c.window);
        c.elsewhere->setFocus();
        settle();
        // Makes sure the number is not offered yet; otherwise finding it later would prove
        // nothing.
        ASSERT_EQ(c.box->findText(QStringLiteral("42")), -1);
        exec(db(), QStringLiteral("INSERT INTO %1 (LID, Remarks) VALUES (42, 'later')").arg(c.table));
        // The box holds typed text while its list is refilled, and the refill must not replace it.
        c.box->setEditText(QStringLiteral("7"));
        c.box->setFocus();
        settle();
        EXPECT_GE(c.box->findText(QStringLiteral("42")), 0);
        EXPECT_EQ(c.box->currentText(), QStringLiteral("7"));
    }
}

// A date typed into the office list's date box runs the cascade when the box is left.
TEST_P(BankWindowsTest, ATypedDateRunsTheCascadeWhenLeft)
{
    BankReportWindow w;
    activate(w);
    w.TxtDate->setFocus();
    settle();
    w.TxtDate->setEditText(D1);
    // Typing alone must not run the cascade, or it would start on half a date.
    EXPECT_EQ(w.List1->count(), 0);
    w.CmdShow->setFocus();
    settle();
    ASSERT_EQ(w.List1->count(), 1);
    // Leaving it again with the same date keeps the ticks.
    w.List1->item(0)->setCheckState(Qt::Checked);
    w.TxtDate->setFocus();
    settle();
    w.CmdShow->setFocus();
    settle();
    EXPECT_EQ(w.List1->item(0)->checkState(), Qt::Checked);
}

TEST_P(BankWindowsTest, TheMenuActionsOpenTheWindows)
{
    QMdiArea area;
    QMap<QString, FrameOpener> openers;
    // The registration hands each opener to this callback, which keeps it under its action name as
    // the frame would.
    registerLettersWindows([&](const QString &action, FrameOpener o) { openers.insert(action, std::move(o)); });
    for (const char *action : {"BankReport1", "BankReportIndvidual", "BankReportIndvidual_School"}) {
        SCOPED_TRACE(action);
        // Must hold before the call below, because value() on a missing key returns an empty
        // opener.
        ASSERT_TRUE(openers.contains(QString::fromLatin1(action)));
        openers.value(QString::fromLatin1(action))(&area);
        // The newest subwindow comes last in the default order, and its widget carries the action
        // name as object name.
        EXPECT_EQ(area.subWindowList().last()->widget()->objectName(), QString::fromLatin1(action));
    }
}

HV_DB_TEST_SUITE(BankWindowsTest);
