/*
 * Works through the two windows in which statuses and posts are ticked before a list is filled:
 * the salary report and the teacher reports. The fixture writes two posts and three members of
 * different status. The tests tick and click, then read the prompts, the frames shown, the grid
 * and the clipboard. In the second window the posts are rebuilt from the ticked statuses, so
 * statuses have to be ticked before posts.
 */
#include "reports/staff/liststest.h"

#include "frame/kit/checklist.h"
#include "frame/kit/export.h"
#include "reports/common/reportgrid.h"
#include "reports/staff/talabwindow.h"
#include "reports/staff/teacherreportswindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace hv;
using namespace hv::staffreports;
using namespace hv::test;

namespace {

class PickWindowsTest : public StaffListsTest {
protected:
    void SetUp() override
    {
        StaffListsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Keeps the exports from opening a page while still reporting success to them.
        previousOpener = setUrlOpener([](const QUrl &) { return true; });
        localLevel(1, QStringLiteral("Pokhara"));
        office(1, QStringLiteral("Adarsha"), 1);
        post(1, QStringLiteral("PT"));
        // A three-digit number shows that the key in the post list is padded to two digits but not
        // cut: 1 is listed as 01, 101 as it stands.
        post(101, QStringLiteral("Post101"));
        staff(1, 1, 1, {{"Status", StatusTemporary}, {"Salary", 500}});
        // Grade 300 at 100 per grade makes the 3 that the third format shows in cell 13.
        staff(2, 1, 101, {{"Salary", 1000}, {"Grade", 300}, {"PerGrade", 100}});
        // The sole relief member is retired, so the relief entry in the second test's status list
        // can come from nobody else.
        staff(3, 1, 1, {{"Status", StatusRelief}, {"Retire", 1}});
    }

    void TearDown() override
    {
        setUrlOpener(previousOpener);
        StaffListsTest::TearDown();
    }

    UrlOpener previousOpener;
};

} // namespace

TEST_P(PickWindowsTest, TalabWindowPicksStatusesAndKeyedPostsAndFillsTheChosenFormat)
{
    TalabWindow w;
    EXPECT_EQ(w.windowTitle(), TalabCaption);
    // Opens with the first format's headings, the status frame shown and the post frame hidden.
    EXPECT_EQ(w.shown().columnCount(), 20);
    EXPECT_EQ(w.shown().lines.size(), 1);
    EXPECT_FALSE(w.Frame2->isHidden());
    EXPECT_TRUE(w.Frame1->isHidden());
    // An index of -1 means nothing is chosen, the state in which MnuAll below falls back to the
    // third format.
    EXPECT_EQ(w.txtFormat->currentIndex(), -1);
    EXPECT_EQ(w.TxtLevel->currentIndex(), -1);
    EXPECT_EQ(w.LstStatus->count(), 3);
    ASSERT_EQ(w.List1->count(), 2);
    EXPECT_EQ(w.List1->item(0)->text(), QStringLiteral("01 PT"));
    EXPECT_EQ(w.List1->item(1)->text(), QStringLiteral("101 Post101"));

    // No status: the message, the status frame back, the grid as it was.
    w.Frame2->hide();
    // The status frame was hidden just before, so its return can only come from the refusal.
    w.CmdShow->click();
    EXPECT_EQ(say->texts(PromptKind::Critical), QStringList{SelectTeacherStatus});
    EXPECT_FALSE(w.Frame2->isHidden());
    EXPECT_EQ(w.shown().columnCount(), 20);

    // A status but no post: told what to choose, the post frame shown, the grid as it was.
    w.LstStatus->setTicked(0, true);
    // Without this the status refusal from the step above would still be in the record and break
    // the comparison.
    say->clear();
    w.CmdShow->click();
    EXPECT_EQ(say->texts(PromptKind::Critical), QStringList{SelectLevels});
    EXPECT_FALSE(w.Frame1->isHidden());
    EXPECT_EQ(w.shown().lines.size(), 1);
    // Undoes the tick, and the post frame is hidden next, so that the toggle below starts from a
    // hidden frame.
    w.LstStatus->setTicked(0, false);
    w.Frame1->hide();

    // Select Level toggles the post frame; its ticks stay.
    w.CmdLevel->click();
    EXPECT_FALSE(w.Frame1->isHidden());
    // Picks post 101, whose one member is T2.
    w.List1->setTicked(1, true);
    w.CmdLevel->click();
    EXPECT_TRUE(w.Frame1->isHidden());
    w.LstStatus->setTicked(0, true);
    // Nothing chosen in the format box: the third format.
    w.MnuAll->trigger();
    EXPECT_TRUE(w.Frame2->isHidden());
    EXPECT_EQ(w.shown().columnCount(), 15);
    ASSERT_EQ(w.shown().lines.size(), 3);
    EXPECT_EQ(w.shown().lines.at(0).cells.at(4), QStringLiteral("T2"));
    EXPECT_EQ(w.shown().lines.at(0).cells.at(13), QStringLiteral("3"));

    w.txtFormat->setCurrentText(QStringLiteral("Format1"));
    w.CmdShow->click();
    EXPECT_EQ(w.shown().columnCount(), 20);
    EXPECT_EQ(w.shown().lines.at(1).cells.at(3), QStringLiteral("T2"));

    w.CmdSchool->click();
    const QStringList lines = QGuiApplication::clipboard()->text().split(QStringLiteral("\r\n"));
    // Three lines above the captions, the captions, and four grid lines.
    ASSERT_EQ(lines.size(), 3 + 1 + 4);
    EXPECT_EQ(lines.at(2), QStringLiteral("cf=j= 2081\u00F782 sf] tnaL k|ltj]bg"));
    // 18 tabs separate 19 cells, one fewer than the grid's 20 columns.
    EXPECT_EQ(lines.at(3).count(QLatin1Char('\t')), 18);
    // Index 7 is the last grid line; its third cell gives the number of members listed, here 1.
    EXPECT_EQ(lines.at(7).split(QLatin1Char('\t')).at(2), CountBefore + QStringLiteral("1") + CountAfter);

    // The addressee box hides the status frame when it gets the focus.
    w.CmdStatus->click();
    EXPECT_FALSE(w.Frame2->isHidden());
    // Sent directly because the window is never shown and so cannot receive real focus.
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(w.TxtTo, &in);
    EXPECT_TRUE(w.Frame2->isHidden());
    EXPECT_EQ(w.TxtTo->maxLength(), 200);
}

TEST_P(PickWindowsTest, TeacherReportsWindowRefillsPostsFromStatusesAndRefusesInOrder)
{
    TeacherReportsWindow w;
    EXPECT_EQ(w.windowTitle(), TeacherReportsCaption);
    EXPECT_TRUE(w.Option1->isChecked());
    ASSERT_EQ(w.List1->count(), 3); // retired staff count too
    EXPECT_EQ(w.List1->item(0)->text(), StatusRelief);

    w.CmdLevel->click();
    EXPECT_EQ(say->texts(PromptKind::Critical), QStringList{SelectStatusFirst});
    EXPECT_FALSE(w.Frame1->isHidden());

    // Ticking a status refills the posts from the ticked statuses.
    w.List1->setTicked(1, true); // ":yfoL"
    // Just the posts held by members of a ticked status are offered: member 2 is the one permanent
    // member and holds post 101. Ticking temporary as well brings in the post of member 1.
    ASSERT_EQ(w.List2->count(), 1);
    EXPECT_EQ(w.List2->item(0)->text(), QStringLiteral("101 Post101"));
    w.List1->setTicked(2, true); // "c:yfoL"
    EXPECT_EQ(w.List2->count(), 2);
    w.List2->setTicked(1, true);
    w.List1->setTicked(1, false); // refilled from "c:yfoL" alone; the post tick is lost
    ASSERT_EQ(w.List2->count(), 1);
    EXPECT_EQ(w.List2->item(0)->text(), QStringLiteral("01 PT"));
    EXPECT_EQ(w.List2->tickedCount(), 0);
    w.List1->setTicked(2, false); // no status ticked: unchanged
    // With no status left there is nothing to refill from, so the list keeps the one post of the
    // last ticked status.
    EXPECT_EQ(w.List2->count(), 1);

    // This tick refills the list with post 101, unticked. The status check then passes, and the
    // refusal that follows is about the post.
    w.List1->setTicked(1, true);
    say->clear();
    w.CmdShow->click();
    EXPECT_EQ(say->texts(PromptKind::Critical), QStringList{SelectLevelFromList});
    EXPECT_FALSE(w.Frame2->isHidden());

    // The post has to be ticked after the last change of status, since a refill would lose the
    // tick.
    w.List2->setTicked(0, true);
    w.Option2->setChecked(true);
    w.CmdShow->click();
    EXPECT_TRUE(w.Frame2->isHidden());
    EXPECT_EQ(w.shown().columnCount(), 35);
    ASSERT_EQ(w.shown().lines.size(), 1);
    EXPECT_EQ(w.shown().lines.at(0).cells.at(10), QStringLiteral("T2"));

    w.CmdExport->click();
    // Unlike the salary window's export, this one has no title line between the office lines and
    // the captions.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("Jilla Shiksha Karyalaya\r\nKaski\r\n") + w.shown().captions().join(QLatin1Char('\t')) +
                  QStringLiteral("\r\n") + w.shown().lines.at(0).cells.join(QLatin1Char('\t')));
}

HV_DB_TEST_SUITE(PickWindowsTest);
