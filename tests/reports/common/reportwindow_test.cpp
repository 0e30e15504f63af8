#include "reports/common/reportwindow.h"

#include "calendar/error.h"
#include "frame/context.h"
#include "frame/kit/prompts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QStatusBar>
#include <QTableWidget>
#include <QTreeWidget>

using namespace hv::reports;

namespace {

ReportList twoOffices()
{
    ReportList l;
    l.columns = {{QStringLiteral("SID"), 600}, {QStringLiteral("Amount"), 1400, Align::Right},
                 {QStringLiteral("Hidden"), 0, Align::Left, true}};
    ListBuilder b(l, {1});
    b.addData({QStringLiteral("3"), money(10), Blank}, 3, true);
    b.addData({QStringLiteral("5"), money(20), Blank}, 5, true);
    b.addTotal({}).colour = colourValue(255);
    return l;
}

} // namespace

TEST(ReportWindow, ShowsTheListWithTicksAndHandsTicksBack)
{
    hv::ScriptedPrompter prompts;
    ReportWindow w(QStringLiteral("Test"), QStringLiteral("Test Report"));
    w.showList(twoOffices(), true);
    QTreeWidget *view = w.list();
    ASSERT_EQ(view->topLevelItemCount(), 3);
    EXPECT_TRUE(view->isColumnHidden(2));
    EXPECT_EQ(view->topLevelItem(0)->checkState(0), Qt::Checked);
    EXPECT_EQ(view->topLevelItem(2)->foreground(1).color(), QColor(255, 0, 0));
    EXPECT_TRUE(view->topLevelItem(2)->font(0).bold());
    EXPECT_EQ(w.countLabel()->text(), QStringLiteral("2 Record(s)."));

    QList<QPair<int, bool>> seen;
    QObject::connect(&w, &ReportWindow::lineTicked, [&](int line, bool on) { seen << qMakePair(line, on); });
    view->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(seen, (QList<QPair<int, bool>>{{1, false}}));
    EXPECT_EQ(w.shown().tickedKeys(), QList<qint64>{3});
}

TEST(ReportWindow, HandlersShowErrorsInTheStandardBoxAndResetThePointer)
{
    hv::ScriptedPrompter prompts;
    ReportWindow w(QStringLiteral("Test"), QStringLiteral("Test Report"));
    bool busy = false;
    EXPECT_FALSE(w.run(
        [&] {
            busy = QApplication::overrideCursor() != nullptr;
            throw hv::AppError(hv::ErrDatabase, QStringLiteral("gone"));
        },
        true));
    EXPECT_TRUE(busy);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(prompts.texts(hv::PromptKind::Error), QStringList{QStringLiteral("3146: gone")});
}

TEST(ReportWindow, ClosingPutsTheDatabaseBackInTheThirdPanel)
{
    hv::ScriptedPrompter prompts;
    hv::resetContext();
    hv::ctx().server.databaseName = QStringLiteral("ZUB208182");
    QMainWindow frame;
    auto *area = new QMdiArea(&frame);
    frame.setCentralWidget(area);
    auto *panel = new QLabel(QStringLiteral("Total: 5"), frame.statusBar());
    panel->setObjectName(QStringLiteral("Panel3"));
    auto *w = new ReportWindow(QStringLiteral("Test"), QStringLiteral("Test Report"));
    openReportWindow(w, &frame);
    w->close();
    EXPECT_EQ(panel->text(), QStringLiteral("Connect to: ZUB208182"));
}

TEST(ReportWindow, AGridShowsTheSameLines)
{
    QTableWidget grid;
    showReportGrid(&grid, twoOffices());
    ASSERT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.columnCount(), 3);
    EXPECT_TRUE(grid.isColumnHidden(2));
    EXPECT_EQ(grid.horizontalHeaderItem(1)->text(), QStringLiteral("Amount"));
    EXPECT_EQ(grid.item(1, 1)->text(), QStringLiteral("20.00"));
    EXPECT_EQ(grid.item(2, 1)->text(), QStringLiteral("30.00"));
    EXPECT_TRUE(grid.item(2, 1)->font().bold());
    EXPECT_FALSE(grid.item(0, 0)->flags() & Qt::ItemIsEditable);
}
