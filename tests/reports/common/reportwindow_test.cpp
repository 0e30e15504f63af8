/*
 * Exercises the report window and its grid with small lists built in memory. A list goes in
 * through showList or showGrid, is read back through the Qt model role by role, and is compared
 * with what shown() returns. Other tests drive the error path, where a handler throws and the
 * prompter records the box, and the handling of windows in an MDI area. Tests that open a window
 * create the prompter first, so that a message from the window lands there.
 */
#include "reports/common/reportwindow.h"
#include "reports/common/reportgrid.h"
#include "reports/common/reportmodel.h"

#include "calendar/error.h"
#include "frame/context.h"
#include "frame/kit/prompts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBrush>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTreeView>
#include <functional>

using namespace hv::reports;

namespace {

// Two ticked data lines with keys 3 and 5, then a total. The builder is told to sum column 1, so
// 10 and 20 give 30.00 without an amount being passed to addTotal. The hidden column still takes a
// cell, which keeps column numbers equal in list and views.
ReportList twoOffices()
{
    ReportList l;
    l.columns = {{QStringLiteral("SID"), 600}, {QStringLiteral("Amount"), 1400, Align::Right},
                 {QStringLiteral("Hidden"), 0, Align::Left, true}};
    ListBuilder b(l, {1});
    b.addData({QStringLiteral("3"), money(10), Blank}, 3, true);
    b.addData({QStringLiteral("5"), money(20), Blank}, 5, true);
    // 255 must come out as QColor(255, 0, 0), so the low byte of the number is the red part.
    b.addTotal({}).colour = colourValue(255);
    return l;
}

} // namespace

TEST(ReportWindow, ShowsTheListWithTicksAndHandsTicksBack)
{
    hv::ScriptedPrompter prompts;
    ReportWindow w(QStringLiteral("Test"), QStringLiteral("Test Report"));
    w.showList(twoOffices(), true);
    QTreeView *view = w.list();
    const auto at = [&](int r, int c) { return view->model()->index(r, c); };
    ASSERT_EQ(view->model()->rowCount(), 3);
    EXPECT_TRUE(view->isColumnHidden(2));
    EXPECT_EQ(at(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(at(2, 1).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(255, 0, 0));
    EXPECT_TRUE(at(2, 0).data(Qt::FontRole).value<QFont>().bold());
    // The total is a row of the model but not a record, so three rows give a count of 2.
    EXPECT_EQ(w.countLabel()->text(), QStringLiteral("2 Record(s)."));

    // Connected after showList, so seen holds what the click causes and nothing from loading.
    QList<QPair<int, bool>> seen;
    QObject::connect(&w, &ReportWindow::lineTicked, [&](int line, bool on) { seen << qMakePair(line, on); });
    // A click on the tick box, as the clerk clicks it.
    w.resize(600, 300);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // The tick box is no widget of its own. The style works out its rectangle inside the cell's,
    // in viewport coordinates, which is why the click goes to the viewport. The window must be
    // exposed by now, or the cell may not be laid out and the click could miss.
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.rect = view->visualRect(at(1, 0));
    option.features = QStyleOptionViewItem::HasCheckIndicator;
    const QRect box = view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, box.center());
    EXPECT_EQ(seen, (QList<QPair<int, bool>>{{1, false}}));
    EXPECT_EQ(at(1, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(w.shown().tickedKeys(), QList<qint64>{3});
}

TEST(ReportWindow, HandlersShowErrorsInTheStandardBoxAndResetThePointer)
{
    hv::ScriptedPrompter prompts;
    ReportWindow w(QStringLiteral("Test"), QStringLiteral("Test Report"));
    bool busy = false;
    // run catches what the handler throws and returns false. The second argument asks for the busy
    // pointer, which must be gone afterwards even though the handler did not return normally.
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

// A fill that fails part-way keeps the lines it added on show, then shows the error.
TEST(ReportWindow, AFillFailingPartWayKeepsItsLinesAndShowsTheError)
{
    hv::ScriptedPrompter prompts;
    ReportWindow w(QStringLiteral("Test"), QStringLiteral("Test Report"));
    const ReportList full = twoOffices();
    // The list is local to the lambda, so its rows reach the window through what fillKeepingRows
    // throws on. runFill shows them, reports the error and returns false.
    EXPECT_FALSE(w.runFill([&] {
        ReportList list;
        list.columns = full.columns;
        fillKeepingRows(list, [&] {
            for (int office = 1; office <= 3; ++office) {
                if (office == 3)
                    throw hv::AppError(hv::ErrDatabase, QStringLiteral("gone"));
                list.lines << full.lines.at(office - 1);
            }
        });
    }));
    EXPECT_EQ(w.list()->model()->rowCount(), 2);
    EXPECT_EQ(w.shown().dataCount(), 2);
    EXPECT_EQ(prompts.texts(hv::PromptKind::Error), QStringList{QStringLiteral("3146: gone")});

    // In the grid form the grid keeps them.
    ReportWindow g(QStringLiteral("Grid"), QStringLiteral("Grid Report"));
    g.showGrid(ReportList{full.columns, {}});
    // Thrown directly, the partial list includes the total, so a grid that began with columns and
    // no rows ends with three.
    EXPECT_FALSE(g.runFill([&] { throw PartialList(hv::AppError(hv::ErrDatabase, QStringLiteral("x")), full); }));
    EXPECT_EQ(g.grid()->rowCount(), full.lines.size());
}

TEST(ReportWindow, ClosingPutsTheDatabaseBackInTheThirdPanel)
{
    hv::ScriptedPrompter prompts;
    // The context is shared between tests, so it is reset before this one sets its database name.
    hv::resetContext();
    hv::ctx().server.databaseName = QStringLiteral("ZUB208182");
    QMainWindow frame;
    auto *area = new QMdiArea(&frame);
    frame.setCentralWidget(area);
    // The label is not handed to the window; it is found by its object name, so that name must
    // stay as it is.
    auto *panel = new QLabel(QStringLiteral("Total: 5"), frame.statusBar());
    panel->setObjectName(QStringLiteral("Panel3"));
    auto *w = new ReportWindow(QStringLiteral("Test"), QStringLiteral("Test Report"));
    openReportWindow(w, &frame);
    w->close();
    EXPECT_EQ(panel->text(), QStringLiteral("Connect to: ZUB208182"));
}

TEST(ReportWindow, AGridShowsTheSameLines)
{
    ReportGrid grid;
    grid.showList(twoOffices());
    const auto at = [&](int r, int c) { return grid.model()->index(r, c); };
    ASSERT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.columnCount(), 3);
    EXPECT_TRUE(grid.isColumnHidden(2));
    EXPECT_EQ(grid.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Amount"));
    EXPECT_EQ(grid.text(1, 1), QStringLiteral("20.00"));
    EXPECT_EQ(grid.text(2, 1), QStringLiteral("30.00"));
    EXPECT_TRUE(at(2, 1).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(at(0, 0).flags() & Qt::ItemIsEditable);
}

TEST(ReportWindow, AGridKeepsItsHiddenKeyColumnAndCellLooksAndEnterMovesDown)
{
    hv::ScriptedPrompter prompts;
    ReportList l;
    l.columns = {{QStringLiteral("Key"), 0, Align::Left, true},
                 {QStringLiteral("Name"), 2000},
                 {QStringLiteral("Amount"), 1400, Align::Right}};
    l.fixedColumns = 2;
    ListBuilder b(l, {2});
    b.addData({QStringLiteral("11"), QStringLiteral("Ram"), money(5)}, 11).background[2] = Qt::white;
    b.addData({QStringLiteral("12"), QStringLiteral("Sita"), money(7)}, 12);
    b.addTotal({{1, QStringLiteral("T")}});

    ReportWindow w(QStringLiteral("Test"), QStringLiteral("Test Report"));
    w.showGrid(l);
    ReportGrid *grid = w.grid();
    EXPECT_TRUE(grid->isColumnHidden(0));
    EXPECT_EQ(grid->text(0, 0), QStringLiteral("11"));
    EXPECT_EQ(grid->model()->index(0, 2).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::white));
    EXPECT_EQ(grid->model()->index(1, 2).data(Qt::BackgroundRole).value<QBrush>().style(), Qt::NoBrush);
    EXPECT_EQ(w.shown().lines.at(1).key, 12);
    // A cell rewritten by the window reaches both the grid and what is exported.
    w.setCellText(1, 0, QStringLiteral("12*"));
    EXPECT_EQ(grid->text(1, 0), QStringLiteral("12*"));
    EXPECT_EQ(w.shown().lines.at(1).cells.at(0), QStringLiteral("12*"));
    w.setCellText(9, 0, QStringLiteral("none")); // outside the list: nothing

    // Starting at row 0, three presses of Enter lead to rows 1, 2 and 2: on the last line the key
    // stays put and does not wrap to the top.
    grid->setEnterMovesDown(true);
    grid->setCurrentCell(0, 1);
    for (int expected : {1, 2, 2}) {
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(grid, &enter);
        EXPECT_EQ(grid->currentRow(), expected);
    }
}

// The cells take their column's alignment and their line's bold and colour
// from the list, in the list view and in the grid alike, as the views read
// them through the model; a look later given to one cell (a search's mark, a
// rewritten text) is that cell's own and wins.
TEST(ReportWindow, CellsShowTheirListsLooksUntilGivenTheirOwn)
{
    hv::ScriptedPrompter prompts;
    ReportList l = twoOffices();
    // A plainFont column hands out an explicit font, in the application's family. Column 1 of an
    // ordinary line answers with an invalid value instead, which leaves the font to the view.
    l.columns[0].plainFont = true;

    ReportWindow listWindow(QStringLiteral("Test"), QStringLiteral("Test Report"));
    listWindow.showList(l, false);
    QTreeView *view = listWindow.list();
    ReportWindow gridWindow(QStringLiteral("Grid"), QStringLiteral("Grid Report"));
    gridWindow.showGrid(l);
    ReportGrid &grid = *gridWindow.grid();

    struct Read {
        const char *what;
        std::function<QVariant(int row, int column, int role)> data;
    };
    const Read reads[] = {
        {"list", [&](int r, int c, int role) { return view->model()->data(view->model()->index(r, c), role); }},
        {"grid", [&](int r, int c, int role) { return grid.model()->data(grid.model()->index(r, c), role); }},
    };
    for (const Read &read : reads) {
        SCOPED_TRACE(read.what);
        EXPECT_EQ(read.data(1, 1, Qt::DisplayRole).toString(), QStringLiteral("20.00"));
        EXPECT_EQ(read.data(1, 1, Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
        EXPECT_EQ(read.data(1, 0, Qt::TextAlignmentRole).toInt(), int(Qt::AlignLeft | Qt::AlignVCenter));
        EXPECT_FALSE(read.data(1, 1, Qt::FontRole).isValid()) << "a plain line in the view's own font";
        EXPECT_TRUE(read.data(2, 1, Qt::FontRole).value<QFont>().bold());
        EXPECT_FALSE(read.data(1, 0, Qt::FontRole).value<QFont>().bold());
        EXPECT_EQ(read.data(1, 0, Qt::FontRole).value<QFont>().family(), QApplication::font().family());
        EXPECT_EQ(read.data(2, 1, Qt::ForegroundRole).value<QBrush>().color(), QColor(255, 0, 0));
        EXPECT_FALSE(read.data(1, 1, Qt::ForegroundRole).isValid());
    }

    // A cell's own look and text.
    for (ReportWindow *w : {&listWindow, &gridWindow}) {
        // The line's font is read back and altered, not built afresh, so the weight is all that
        // differs from the look the list gave.
        QFont plain = w->model()->index(2, 1).data(Qt::FontRole).value<QFont>();
        plain.setBold(false);
        w->model()->setCellLook(2, 1, Qt::FontRole, plain);
        w->model()->setCellLook(2, 1, Qt::ForegroundRole, QBrush(QColor(255, 128, 0)));
        w->setCellText(2, 1, QStringLiteral("31.00"));
    }
    for (const Read &read : reads) {
        SCOPED_TRACE(read.what);
        EXPECT_EQ(read.data(2, 1, Qt::DisplayRole).toString(), QStringLiteral("31.00"));
        EXPECT_FALSE(read.data(2, 1, Qt::FontRole).value<QFont>().bold());
        EXPECT_EQ(read.data(2, 1, Qt::ForegroundRole).value<QBrush>().color(), QColor(255, 128, 0));
        EXPECT_TRUE(read.data(2, 0, Qt::FontRole).value<QFont>().bold()) << "the line's other cells keep theirs";
        EXPECT_EQ(read.data(2, 2, Qt::ForegroundRole).value<QBrush>().color(), QColor(255, 0, 0));
    }
    // A new list forgets the looks of the last.
    listWindow.showList(l, false);
    EXPECT_TRUE(view->model()->index(2, 1).data(Qt::FontRole).value<QFont>().bold());
}

TEST(ReportWindow, OpeningAnOpenWindowBringsItForwardWithoutLoadingAnew)
{
    hv::ScriptedPrompter prompts;
    QMainWindow frame;
    auto *area = new QMdiArea(&frame);
    frame.setCentralWidget(area);
    frame.show();
    int made = 0;
    const auto make = [&] {
        ++made;
        return new ReportWindow(QStringLiteral("SalaryProfile"), QStringLiteral("Teacher Salary Profile"));
    };
    // The name equals the first constructor argument, which becomes the window's object name; an
    // open window is recognised by it.
    openReportWindowOnce(QStringLiteral("SalaryProfile"), area, make);
    auto *other = new ReportWindow(QStringLiteral("Other"), QStringLiteral("Other"));
    openReportWindow(other, area);
    EXPECT_EQ(area->activeSubWindow()->widget(), other);

    // The other window is active by now, so this call must change the active one. The factory is
    // not run again: made stays 1 and the area still holds two windows.
    openReportWindowOnce(QStringLiteral("SalaryProfile"), area, make);
    EXPECT_EQ(made, 1);
    ASSERT_EQ(area->subWindowList().size(), 2);
    EXPECT_EQ(area->activeSubWindow()->widget()->objectName(), QStringLiteral("SalaryProfile"));
    EXPECT_FALSE(bringForward(QStringLiteral("TStatement"), area));
}
