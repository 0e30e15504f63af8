/*
 * Drives the summary report window through its boxes, buttons, menu and keys, and reads the
 * outcome from the list model, the labels and the database. A date and a type followed by
 * showList() fill the list; its ticked rows feed LblRecord, and a filled list enables the print
 * and dispatch commands. The last test opens the window through its registered menu opener
 * instead.
 */
#include "reports/releasetest.h"

#include "letters/openers.h"
#include "letters/reportprintwindow.h"
#include "letters/texts.h"
#include "reports/common/reportmodel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeWidget>

using namespace hv;
using namespace hv::letters;
using namespace hv::test;

namespace {

// Two releases of type First on D1 and one Second on D2, for offices in different local levels, so
// the filters can be told apart by their counts.
class ReportPrintWindowTest : public ReleaseTest {
protected:
    void SetUp() override
    {
        ReleaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addHeadings(2);
        addOffice(1, QStringLiteral("Adarsha"), 1, 1, 100);
        addOffice(2, QStringLiteral("Bal Kalyan"), 2, 2, 200);
        addRelease({1, 1, 1, D1, First, {100, 20}});
        addRelease({2, 2, 2, D1, First, {300, 0}});
        addRelease({3, 3, 2, D2, Second, {50, 0}});
    }

    // Selects by index if the text is in the box; otherwise types it, which Qt honours only for an
    // editable box.
    static void choose(QComboBox *box, const QString &text)
    {
        const int i = box->findText(text);
        if (i >= 0)
            box->setCurrentIndex(i);
        else
            box->setEditText(text);
    }
};

} // namespace

TEST_P(ReportPrintWindowTest, ShowListsTheOfficesWithTheirTicksAndCommands)
{
    ReportPrintWindow w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Summary Reports"));
    EXPECT_EQ(w.TxtDate->count(), 3);
    EXPECT_EQ(w.TxtBank->currentText(), AllEntry);
    EXPECT_EQ(w.list()->model()->columnCount(), 8);
    EXPECT_FALSE(w.CmdPrint->isEnabled());
    EXPECT_FALSE(w.CmdPrintLetters->isEnabled());

    choose(w.TxtDate, D1);
    w.chooseDate();
    EXPECT_EQ(w.LstDisburse->count(), 2); // "===;a}===" and the one type of the date
    EXPECT_EQ(w.TxtSn->count(), 3);
    choose(w.LstDisburse, First);
    w.showList();
    // Two office rows and three closing rows, with the total at index 3; the record count below
    // leaves the closing rows out.
    ASSERT_EQ(w.list()->model()->rowCount(), 5);
    EXPECT_EQ(w.model()->text(0, 2), QStringLiteral("Adarsha"));
    EXPECT_EQ(w.model()->index(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(w.countLabel()->text(), QStringLiteral("2 Record(s)."));
    EXPECT_EQ(w.LblRecord->text(), QStringLiteral("1,2"));
    EXPECT_TRUE(w.CmdPrint->isEnabled());
    EXPECT_TRUE(w.CmdPrintLetters->isEnabled());
    EXPECT_TRUE(w.mnuChalani->isEnabled());

    // Unticking row 0 takes its number out of LblRecord, while ticking the total row must not add
    // one.
    w.model()->setData(w.model()->index(0, 0), Qt::Unchecked, Qt::CheckStateRole);
    EXPECT_EQ(w.LblRecord->text(), QStringLiteral("2"));
    w.model()->setData(w.model()->index(3, 0), Qt::Checked, Qt::CheckStateRole); // the total row
    EXPECT_EQ(w.LblRecord->text(), QStringLiteral("2"));

    // A search that matches nothing empties the list at once.
    w.TxtSearch->setText(QStringLiteral("Z"));
    EXPECT_EQ(w.list()->model()->rowCount(), 0);
    EXPECT_EQ(w.countLabel()->text(), QStringLiteral("0 Record(s)."));
    EXPECT_FALSE(w.CmdPrint->isEnabled());
    EXPECT_FALSE(w.mnuChalani->isEnabled());
}

TEST_P(ReportPrintWindowTest, ARefusedTypeSendsTheUserToTheTypeBox)
{
    ReportPrintWindow w;
    w.show();
    // hasFocus() is true only in the active window, so the window is shown and activated first.
    QApplication::setActiveWindow(&w);
    choose(w.TxtDate, D1);
    w.LstDisburse->setEditText(QStringLiteral("xyz"));
    w.showList();
    EXPECT_EQ(shown(), QStringList{QStringLiteral("I:Select Disbursement Type from the list.")});
    EXPECT_TRUE(w.LstDisburse->hasFocus());
    EXPECT_EQ(w.list()->model()->rowCount(), 0);
}

TEST_P(ReportPrintWindowTest, TheDispatchFrameSavesAndEscHidesIt)
{
    ReportPrintWindow w;
    // isVisible() is false for a child of a hidden window, so the frame can be checked only with
    // the window shown.
    w.show();
    choose(w.TxtDate, D1);
    choose(w.LstDisburse, First);
    w.showList();
    w.mnuChalani->trigger();
    ASSERT_TRUE(w.Frame1->isVisible());
    EXPECT_EQ(w.TxtCDate->displayText(), D1);
    w.TxtChNo->setText(QStringLiteral("12"));
    w.CmdChalan->click();
    EXPECT_FALSE(w.CmdChalan->isEnabled());
    // The two D1 releases on the list get the number; the D2 release does not, so the count is 2
    // and not 3.
    EXPECT_EQ(intOr(scalar(db(), "SELECT COUNT(*) FROM Master WHERE ChNo = '12'")), 2);

    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Esc goes to a box inside the frame and must close the frame alone, not the window.
    QApplication::sendEvent(w.TxtChNo, &esc);
    QApplication::processEvents();
    EXPECT_FALSE(w.Frame1->isVisible());
    EXPECT_TRUE(w.isVisible());
}

TEST_P(ReportPrintWindowTest, ChoosingSeveralLocalLevelsNarrowsTheList)
{
    ReportPrintWindow w;
    choose(w.TxtDate, D1);
    w.chooseDate();
    choose(w.LstDisburse, First);
    w.showMultiple();
    // The window is never shown here, so isVisible() would be false in any case; isHidden() reads
    // the frame's own state.
    EXPECT_FALSE(w.Frame3->isHidden());
    // With a date the local levels come by name.
    ASSERT_EQ(w.ListSource->count(), 2);
    EXPECT_EQ(w.ListSource->item(0)->text(), QStringLiteral("002 Annapurna"));
    w.ListSource->item(0)->setSelected(true);
    // LblRid holds the ids of the chosen levels. Level 2 has one office on D1, hence one record
    // after showList().
    EXPECT_EQ(w.LblRid->text(), QStringLiteral("2"));
    w.showList();
    EXPECT_EQ(w.countLabel()->text(), QStringLiteral("1 Record(s)."));
    // Check2 selects the whole list, and the ids follow the list's name order, so 2 comes before
    // 1.
    w.Check2->setChecked(true);
    EXPECT_EQ(w.LblRid->text(), QStringLiteral("2,1"));
    w.showList();
    EXPECT_EQ(w.countLabel()->text(), QStringLiteral("2 Record(s)."));
}

TEST_P(ReportPrintWindowTest, TheMenuOpensTheWindowAndClosingGivesTheFrameItsPanelBack)
{
    QMainWindow frame;
    auto *area = new QMdiArea(&frame);
    frame.setCentralWidget(area);
    auto *panel = new QLabel(QStringLiteral("Total: 5"), frame.statusBar());
    panel->setObjectName(QStringLiteral("Panel3"));
    // Takes the place of the main menu by keeping each action name with its opener.
    QMap<QString, FrameOpener> openers;
    registerLettersWindows([&](const QString &action, FrameOpener o) { openers.insert(action, std::move(o)); });
    ASSERT_TRUE(openers.contains(QStringLiteral("ReportPrint")));
    openers.value(QStringLiteral("ReportPrint"))(area);
    ASSERT_EQ(area->subWindowList().size(), 1);
    auto *w = qobject_cast<ReportPrintWindow *>(area->subWindowList().at(0)->widget());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(area->subWindowList().at(0)->pos(), QPoint(0, 0));
    // Closing may delete the window, so w is not used after this line.
    w->close();
    EXPECT_EQ(panel->text(), QStringLiteral("Connect to: ") + dbName());
}

HV_DB_TEST_SUITE(ReportPrintWindowTest);
