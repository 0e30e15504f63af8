/*
 * Drives the retirement and staff details windows through their own controls, then opens the staff
 * lists from a frame. The fixture seeds one office, one post and two members and swaps in a URL
 * opener that opens nothing. The tests fill boxes, send focus and key events, and read the grid,
 * the recorded prompts and the clipboard. Within a test the window keeps its state from step to
 * step, so the steps depend on their order.
 */
#include "reports/staff/liststest.h"

#include "frame/kit/export.h"
#include "reports/common/reportgrid.h"
#include "reports/staff/openers.h"
#include "reports/staff/retirementwindow.h"
#include "reports/staff/teacherdetailswindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

using namespace hv;
using namespace hv::staffreports;
using namespace hv::test;

namespace {

// Lets the tests write dates in plain ASCII: each slash becomes the division sign that separates
// year, month and day in the stored dates.
QString date(const char *ymd)
{
    return QString::fromLatin1(ymd).replace(QLatin1Char('/'), QStringLiteral("\u00F7"));
}

// Sends the focus-out event straight to the widget, so its handler runs at once even though the
// window was never shown and holds no real focus.
void leave(QWidget *w)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(w, &out);
}

// The key code is 0 and just the text is set, so a filter in the widget has to judge the
// character. Unlike setText, this goes through the widget's key handling.
void typeKey(QWidget *w, QChar c)
{
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(w, &press);
}

class StaffListWindowsTest : public StaffListsTest {
protected:
    void SetUp() override
    {
        StaffListsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The stub reports success, so code that opens a URL carries on as usual. The opener
        // outlives the test object, which is why the previous one is kept for TearDown to put
        // back.
        previousOpener = setUrlOpener([](const QUrl &) { return true; });
        insert("Allowance", {{"SN", 1}, {"Name", "Al1"}});
        office(1, QStringLiteral("Adarsha"), 1, {{"BNum", 300}, {"RemoteSchool", 1}});
        post(1, QStringLiteral("PT"), ClassPrimary, {{"rAll", 800}, {"ForLocal", 50}});
        // Member 1 is permanent and retired, member 2 temporary and not retired, both with an
        // Rdate in 2081. Whichever of them is listed therefore shows the chosen option and status
        // at work.
        staff(1, 1, 1, {{"Rdate", date("2081/01/15")}, {"Retire", 1}, {"Salary", 1000}});
        staff(2, 1, 1, {{"Rdate", date("2081/03/01")}, {"Salary", 500}, {"IsLocal", 1}, {"Status", StatusTemporary}});
    }

    void TearDown() override
    {
        setUrlOpener(previousOpener);
        StaffListsTest::TearDown();
    }

    UrlOpener previousOpener;
};

} // namespace

TEST_P(StaffListWindowsTest, RetirementWindowChecksItsDatesThenListsCountsAndExports)
{
    RetirementWindow w;
    EXPECT_EQ(w.windowTitle(), RetirementCaption);
    EXPECT_EQ(w.shown().columnCount(), 9);
    EXPECT_EQ(w.TxtType->currentText(), ChoiceAll);
    EXPECT_TRUE(w.Option1->isChecked());
    EXPECT_EQ(w.countLabel()->text(), QStringLiteral("0 hgf"));
    EXPECT_EQ(w.TxtDate1->displayText(), UntouchedDate);

    // Untouched boxes: the first refusal, the list and count as they were.
    w.showReport();
    EXPECT_EQ(say->texts(PromptKind::Critical), QStringList{SelectInitialDate});

    // Leaving a box corrects it as a date.
    w.TxtDate1->setText(date("2081/00/15"));
    leave(w.TxtDate1);
    // Month 00 has become 01. The range now starts on the very day of member 1's Rdate, so the
    // single line found below also shows that the first day is included.
    EXPECT_EQ(w.TxtDate1->displayText(), date("2081/01/15"));
    w.TxtDate2->setText(date("2081/12/30"));
    w.showReport();
    ASSERT_EQ(w.shown().lines.size(), 1);
    EXPECT_EQ(w.shown().lines.at(0).cells.at(2), QStringLiteral("T1 -PT_"));
    EXPECT_EQ(w.countLabel()->text(), QStringLiteral("1 hgf"));
    w.Option2->setChecked(true);
    w.TxtType->setCurrentText(StatusTemporary);
    w.showReport();
    ASSERT_EQ(w.shown().lines.size(), 1);
    EXPECT_EQ(w.shown().lines.at(0).cells.at(1), QStringLiteral("2"));

    // Drops the earlier refusal, leaving the record to what the export itself says.
    say->clear();
    w.MnuExport->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("Jilla Shiksha Karyalaya\r\nKaski\r\n") + w.shown().captions().join(QLatin1Char('\t')) +
                  QStringLiteral("\r\n") + w.shown().lines.at(0).cells.join(QLatin1Char('\t')));
    EXPECT_EQ(say->texts(PromptKind::Info), QStringList{PasteHint});

    // A reversed range leaves the list and count as they were.
    w.TxtDate1->setText(date("2082/01/01"));
    // The second box still holds 2081/12/30, which lies before the new initial date.
    w.showReport();
    EXPECT_EQ(say->last(), EndingBeforeInitial);
    EXPECT_EQ(w.shown().lines.size(), 1);
    EXPECT_EQ(w.countLabel()->text(), QStringLiteral("1 hgf"));
}

TEST_P(StaffListWindowsTest, TeacherDetailsWindowTakesTheDressAmountAndExportsTheGrid)
{
    // The window shows this date as soon as it is built, so it has to be set before the
    // constructor runs.
    ctx().todayBS = date("2081/05/10");
    TeacherDetailsWindow w;
    EXPECT_EQ(w.windowTitle(), TeacherDetailsCaption);
    EXPECT_EQ(w.shown().columnCount(), 21);
    EXPECT_EQ(w.shown().lines.size(), 1);
    EXPECT_EQ(w.TxtDate->displayText(), date("2081/05/10"));
    EXPECT_EQ(w.TxtPoshak->text(), DressStart);
    EXPECT_EQ(w.grid()->objectName(), QStringLiteral("MSFlexGrid1"));

    // Digits only; leaving writes the amount with two decimals.
    w.TxtPoshak->clear();
    for (QChar c : QStringLiteral("9.0a0"))
        typeKey(w.TxtPoshak, c);
    // The point and the letter were refused one by one: 9.0a0 leaves 9, 0 and 0.
    EXPECT_EQ(w.TxtPoshak->text(), QStringLiteral("900"));
    leave(w.TxtPoshak);
    EXPECT_EQ(w.TxtPoshak->text(), QStringLiteral("900.00"));

    w.CmdShow->click();
    // Member 1 is retired, so the lines are the one the grid opened with and member 2. The latter
    // ends in 900, the salary of 500 plus an allowance of 400, and in 10800, twelve times that.
    ASSERT_EQ(w.shown().lines.size(), 2);
    // The temporary member draws no dress; the local one half the remote allowance.
    EXPECT_TRUE(w.shown()
                    .lines.at(1)
                    .cells.join(QLatin1Char('|'))
                    .endsWith(QStringLiteral("|0.00|400.00|900.00|0.00|0.00|10800.00")));

    w.CmdPreview->click();
    const QStringList lines = QGuiApplication::clipboard()->text().split(QStringLiteral("\r\n"));
    // Three lines above the captions, the captions, and two grid lines; the member is thus at
    // index 5.
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines.at(2), QStringLiteral("cf=j= 2081\u00F782 sf] tnaL k|ltj]bg"));
    EXPECT_TRUE(lines.at(5).startsWith(QStringLiteral("1\t0\tAdarsha\t1\tT2\t")));
}

TEST_P(StaffListWindowsTest, EachListOpensOnceInTheFrameAndEscClosesNone)
{
    QMainWindow frame;
    auto *area = new QMdiArea(&frame);
    frame.setCentralWidget(area);
    frame.show();
    QMap<QString, FrameOpener> openers;
    // Collects the openers by action name, so the test does not depend on the order in which they
    // are registered.
    registerStaffReportWindows([&](const QString &action, FrameOpener opener) { openers.insert(action, opener); });
    const QStringList actions{QStringLiteral("TalabPratibedan"), QStringLiteral("TeacherDetails"),
                              QStringLiteral("TeacherReports"), QStringLiteral("RetireMent")};
    for (const QString &action : actions) {
        ASSERT_TRUE(openers.contains(action)) << qPrintable(action);
        openers.value(action)(&frame);
        // The second call must not add another window; the count below would otherwise exceed the
        // number of actions.
        openers.value(action)(&frame);
    }
    ASSERT_EQ(area->subWindowList().size(), actions.size());
    for (QMdiSubWindow *sub : area->subWindowList()) {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(sub->widget(), &esc);
        // Lets work queued by the key press run, so that a window closing late would still be
        // noticed in the count.
        QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(area->subWindowList().size(), actions.size());
    EXPECT_TRUE(say->texts().isEmpty());
}

HV_DB_TEST_SUITE(StaffListWindowsTest);
