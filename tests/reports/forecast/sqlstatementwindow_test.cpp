// The query window on both engines: the group list learnt from the text, runs
// with and without a group field, the refusals (nothing changes after any of
// them), the time limit, the ready-made lists from the menu, the search and
// both export forms.
#include "reports/forecast/legacy_strings.h"
#include "reports/forecast/sqlstatementwindow.h"

#include "frame/context.h"
#include "frame/windowopeners.h"
#include "reports/forecast/openers.h"
#include "frame/kit/export.h"
#include "frame/sql.h"
#include "reports/common/reportexport.h"
#include "reports/common/reportmodel.h"
#include "support/dbtest.h"
#include "../qstring_print.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QKeyEvent>
#include <QTreeWidget>

namespace {

using namespace hv::forecast;
using Kind = hv::test::RecordingPrompter::Kind;

const QString Perm = QStringLiteral(":yfoL");

class SqlStatementWindowTest : public hv::test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        previousOpener_ = hv::setUrlOpener([](const QUrl &) { return true; });
        hv::ctx().office.officeName = QStringLiteral("Office");
        hv::ctx().office.districtName = QStringLiteral("District");
        hv::exec(db(), "INSERT INTO RCentre (RID, Name) VALUES (1, 'CentreA')");
        hv::exec(db(), "INSERT INTO School (SID, Name, RID, BNum, Checked) VALUES (1, 'Alpha', 1, 5, 1), "
                       "(2, 'Beta', 1, 6, 1)");
        hv::exec(db(), "INSERT INTO TLevel (SN, Name, Level) VALUES (1, 'Teacher', 'k|f=lj='), (2, 'Head', 'df=lj=')");
        const char *staff = "INSERT INTO TeacherInfo (TID, Name, SID, Level, Status, Retire, Tech, Salary, Grade, "
                            "Gtotal, Festival, A1, Adate) VALUES (?, ?, ?, ?, ?, 0, 0, ?, 0, ?, ?, 0, '2070÷01÷01')";
        hv::exec(db(), staff, QVariantList{1, "Sita", 1, 1, Perm, 100.0, 1000.0, 50.0});
        hv::exec(db(), staff, QVariantList{2, "Ram", 1, 2, Perm, 200.0, 2000.0, 0.0});
        hv::exec(db(), staff, QVariantList{3, "Hari", 2, 1, Perm, 300.0, 1000.0, 0.0});
        hv::exec(db(), "INSERT INTO Master (SN, TranID, SID, tDate, Total) VALUES (1, 1, 1, '2081÷04÷01', 10)");
        hv::exec(db(), "INSERT INTO UserProfile (UID, UName, Pwd) VALUES (1, 'Administrator', 'hash')");
        window_ = std::make_unique<SqlStatementWindow>();
        window_->show();
    }
    void TearDown() override
    {
        window_.reset();
        hv::setUrlOpener(previousOpener_);
        DbTest::TearDown();
    }

    SqlStatementWindow &w() { return *window_; }
    void type(const QString &text)
    {
        w().sqlBox()->setPlainText(text);
        w().rebuildGroupList();
    }
    void pick(const QString &field)
    {
        const int index = w().groupBox()->findText(field);
        ASSERT_GE(index, 0) << field.toStdString();
        w().groupBox()->setCurrentIndex(index);
        w().pickGroupField(index);
    }
    QString name(const char *sqlite) const { return isPg() ? QString::fromLatin1(sqlite).toLower() : sqlite; }
    QString count() const { return window_->countLabel()->text(); }
    QStringList untouched()
    {
        QStringList s;
        for (const char *sql : {"SELECT SN, Total FROM Master", "SELECT UID, UName, Pwd FROM UserProfile",
                                "SELECT count(*) FROM School"})
            for (const QSqlRecord &r : hv::rows(db(), sql))
                for (int c = 0; c < r.count(); ++c)
                    s << r.value(c).toString();
        return s;
    }

    std::unique_ptr<SqlStatementWindow> window_;
    hv::UrlOpener previousOpener_;
};

TEST_P(SqlStatementWindowTest, SalaryStatusWithAndWithoutAGroupField)
{
    w().putSalaryStatus();
    EXPECT_EQ(w().sqlBox()->toPlainText(), salaryStatusText(isPg()));
    EXPECT_EQ(w().groupBox()->count(), 0);  // filling the box rebuilds nothing

    w().rebuildGroupList();
    QStringList fields;
    for (const char *f : {"SID", "School", "TID", "Name", "TLevel", "Tech", "Adate", "Status", "Salary", "Grade", "PF",
                          "Ins", "HMValue", "Allowance"})
        fields << name(f);
    fields << "Monthly Total" << name("Festival") << "YearlyTotal";
    QStringList items;
    for (int i = 0; i < w().groupBox()->count(); ++i)
        items << w().groupBox()->itemText(i);
    EXPECT_EQ(items, QStringList{"<None>"} + fields);
    EXPECT_EQ(w().groupBox()->currentIndex(), -1);

    w().runQuery();
    const QueryGrid &plain = w().gridModel()->grid();
    EXPECT_EQ(plain.headings, fields);
    EXPECT_EQ(plain.rows.size(), 3);
    EXPECT_EQ(plain.rows.at(0).mid(0, 5), (QStringList{"1", "Alpha", "1", "Sita", "Teacher"}));
    EXPECT_EQ(plain.rows.at(0).at(14), "1000");
    EXPECT_EQ(plain.rows.at(0).at(16), "12050");
    EXPECT_EQ(count(), "3 record(s).");
    EXPECT_FALSE(w().gridView()->isHidden());
    EXPECT_TRUE(w().list()->isHidden());

    // Grouped by post: the post first in the ordering, a heading row per post.
    pick(name("TLevel"));
    w().runQuery();
    QueryGrid g = w().gridModel()->grid();
    EXPECT_EQ(g.headings.size(), 16);
    EXPECT_FALSE(g.headings.contains(name("TLevel")));
    EXPECT_EQ(g.headingRows, (QList<int>{0, 2}));
    EXPECT_EQ(g.rows.at(0).at(0), "Head");
    EXPECT_EQ(g.rows.at(1).mid(0, 4), (QStringList{"1", "Alpha", "2", "Ram"}));
    EXPECT_EQ(g.rows.at(2).at(0), "Teacher");
    EXPECT_EQ(g.rows.at(3).at(3), "Sita");
    EXPECT_EQ(g.rows.at(4).at(3), "Hari");

    // A field with a blank goes into the ordering quoted.
    pick("Monthly Total");
    w().runQuery();
    g = w().gridModel()->grid();
    EXPECT_EQ(g.headingRows, (QList<int>{0, 3}));
    EXPECT_EQ(g.rows.at(0).at(0), "1000");
    EXPECT_EQ(g.rows.at(3).at(0), "2000");
    EXPECT_TRUE(prompts.empty());

    // A field of the text's own ordering is refused; the grid stays.
    pick(name("School"));
    w().runQuery();
    EXPECT_EQ(prompts.texts(Kind::Critical), QStringList{texts::SameOrderAndGroup});
    EXPECT_EQ(w().gridModel()->grid().rows, g.rows);

    // Leaving the box again empties the choice: the next run is not grouped.
    w().rebuildGroupList();
    w().runQuery();
    EXPECT_EQ(w().gridModel()->grid().headings, fields);
}

TEST_P(SqlStatementWindowTest, RefusedAndFailedTextsChangeNothing)
{
    const QStringList before = untouched();
    struct Case {
        QString text;
        Kind kind;
        QString message; // empty for an error box
    };
    QList<Case> cases = {
        {"", Kind::Info, texts::TypeSelectStatement},
        {"   ", Kind::Info, texts::TypeSelectStatement},
        {" Select 1", Kind::Info, texts::SelectQueryOnly},
        {"\nSelect 1", Kind::Info, texts::SelectQueryOnly},
        {"Delete From Master", Kind::Info, texts::SelectQueryOnly},
        {"Select 1; DELETE FROM Master", Kind::Info, texts::SelectQueryOnly},
        {"Select 1 AS a;\nDELETE FROM Master;", Kind::Info, texts::SelectQueryOnly},
        {"Select Nope From Master", Kind::Error, {}},
    };
    if (isPg()) {
        cases << Case{"Select * INTO Leak FROM Master", Kind::Error, {}}
              << Case{"Select * From Master FOR UPDATE", Kind::Error, {}}
              << Case{"Select set_config('transaction_read_only', 'off', false)", Kind::Error, {}};
    } else {
        cases << Case{"Select load_extension('/nowhere/x')", Kind::Error, {}};
    }
    // A grid to keep.
    w().sqlBox()->setPlainText("Select SID, Name From School");
    w().runQuery();
    const QueryGrid shown = w().gridModel()->grid();
    ASSERT_EQ(count(), "2 record(s).");
    for (const Case &c : cases) {
        prompts.clear();
        w().sqlBox()->setPlainText(c.text);
        w().runQuery();
        ASSERT_EQ(prompts.messages().size(), 1) << c.text.toStdString();
        EXPECT_EQ(prompts.messages().first().kind, c.kind) << c.text.toStdString();
        if (!c.message.isEmpty()) {
            EXPECT_EQ(prompts.messages().first().text, c.message);
        }
        EXPECT_EQ(w().gridModel()->grid().rows, shown.rows) << c.text.toStdString();
        EXPECT_EQ(count(), "2 record(s).");
        EXPECT_EQ(untouched(), before) << c.text.toStdString();
    }

    // Accepted: one trailing ";" and a ";" inside a quoted text.
    for (const QString &text : {QStringLiteral("Select Name From School Where SID = 1;  "),
                                QStringLiteral("Select 'a;b' AS x From School Where SID = 1")}) {
        prompts.clear();
        type(text);
        w().runQuery();
        EXPECT_TRUE(prompts.empty()) << text.toStdString();
        EXPECT_EQ(count(), "1 record(s).");
    }

    // A statement still running at the time limit is stopped with the error box.
    w().setTimeLimit(300);
    prompts.clear();
    type("Select count(*) AS n From (WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) "
         "SELECT n FROM r) AS t");
    w().runQuery();
    EXPECT_EQ(prompts.texts(Kind::Error).size(), 1);
    EXPECT_EQ(count(), "1 record(s).");
    EXPECT_EQ(untouched(), before);

    // An empty result: the heading row and one empty row.
    prompts.clear();
    type("Select SID, Name From School Where SID > 99");
    w().runQuery();
    EXPECT_EQ(count(), "0 record(s).");
    EXPECT_EQ(w().gridModel()->rowCount(), 1);
    EXPECT_EQ(w().gridModel()->grid().rows.first(), (QStringList{"", ""}));
}

// A run goes on in a thread of its own: the window keeps serving events, Esc
// stops it (the grid and the count stay), and a long result stops at the bound.
TEST_P(SqlStatementWindowTest, ARunCanBeCancelledAndALongResultStopsAtTheBound)
{
    const QStringList before = untouched();
    w().sqlBox()->setPlainText("Select SID, Name From School");
    w().runQuery();
    ASSERT_EQ(count(), "2 record(s).");
    const QueryGrid shown = w().gridModel()->grid();

    bool servedWhileRunning = false;
    bool wasRunning = false;
    QTimer::singleShot(300, &w(), [&] {
        servedWhileRunning = true;
        wasRunning = w().isRunning();
        EXPECT_EQ(w().runButton()->text(), texts::CancelCaption);
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(w().sqlBox(), &esc);
    });
    prompts.clear();
    w().sqlBox()->setPlainText("Select count(*) AS n From (WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL "
                               "SELECT n + 1 FROM r) SELECT n FROM r) AS t");
    w().runQuery();
    EXPECT_TRUE(servedWhileRunning);
    EXPECT_TRUE(wasRunning);
    EXPECT_FALSE(w().isRunning());
    EXPECT_EQ(w().runButton()->text(), texts::RunCaption);
    EXPECT_TRUE(prompts.empty());
    EXPECT_EQ(count(), "2 record(s).");
    EXPECT_EQ(w().gridModel()->grid().rows, shown.rows);

    // Ten million rows asked for; the first ones (here 500) are shown and the count says so.
    w().setRowLimit(500);
    w().sqlBox()->setPlainText("Select n From (WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r "
                               "WHERE n < 10000000) SELECT n FROM r) AS t");
    w().runQuery();
    EXPECT_TRUE(prompts.empty());
    EXPECT_EQ(w().gridModel()->rowCount(), 500);
    EXPECT_EQ(count(), "500 record(s). Only the first 500 rows are shown.");
    EXPECT_EQ(w().gridModel()->grid().rows.last(), QStringList{"500"});

    // Exactly as many rows as the bound: all of them, nothing said.
    w().setRowLimit(2);
    w().sqlBox()->setPlainText("Select SID From School");
    w().runQuery();
    EXPECT_EQ(count(), "2 record(s).");
    EXPECT_EQ(untouched(), before);
    EXPECT_TRUE(hv::hasRow(db(), "SELECT 1"));
}

// Closing the window while a statement runs stops it; the window closes once it ended.
TEST_P(SqlStatementWindowTest, ClosingWhileRunningStopsTheRunFirst)
{
    QTimer::singleShot(300, &w(), [&] { EXPECT_FALSE(w().close()); });
    w().sqlBox()->setPlainText("Select count(*) AS n From (WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL "
                               "SELECT n + 1 FROM r) SELECT n FROM r) AS t");
    w().runQuery();
    EXPECT_FALSE(w().isRunning());
    EXPECT_FALSE(w().isVisible());
    EXPECT_TRUE(prompts.empty());
}

TEST_P(SqlStatementWindowTest, GroupListFontAndCountField)
{
    // The focus leaving the query box learns the fields; the box keeps Enter as a new line.
    QApplication::setActiveWindow(&w());
    w().sqlBox()->setFocus();
    w().sqlBox()->setPlainText("Select SID, Name From School");
    QCoreApplication::processEvents();
    ASSERT_TRUE(w().sqlBox()->hasFocus());
    w().runButton()->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(w().groupBox()->count(), 3);
    EXPECT_EQ(w().groupBox()->currentIndex(), -1);

    // Not a query: the list empties, with no message.
    type("Select SID, Name From School");
    EXPECT_EQ(w().groupBox()->count(), 3);
    type(" Select SID From School");
    EXPECT_EQ(w().groupBox()->count(), 0);
    // Refused by the engine: the error box, the old items stay.
    type("Select SID, Name From School");
    type("Select Nope From School");
    EXPECT_EQ(w().groupBox()->count(), 3);
    EXPECT_EQ(prompts.texts(Kind::Error).size(), 1);

    // A look at the audit table shows in the plain font.
    type("Select * From UserRecord");
    w().runQuery();
    EXPECT_EQ(w().gridModel()->grid().font, "Arial");
    type("Select * From School");
    w().runQuery();
    EXPECT_EQ(w().gridModel()->grid().font, texts::LegacyFont);

    // count(*) as the group field, named as the engine names it, orders as it is.
    prompts.clear();
    type("Select Status, count(*) From TeacherInfo Group by Status");
    pick(isPg() ? "count" : "count(*)");
    w().runQuery();
    EXPECT_TRUE(prompts.empty());
    EXPECT_EQ(w().gridModel()->grid().rows, (QList<QStringList>{{"3"}, {Perm}}));
}

TEST_P(SqlStatementWindowTest, ListsFromTheMenuSearchAndBothExports)
{
    // The menu in its order.
    QMenu *report = w().menuBar()->findChild<QMenu *>("MnuReport");
    ASSERT_TRUE(report);
    QStringList captions;
    for (QAction *a : report->actions())
        captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(captions, (QStringList{texts::MenuResource, texts::MenuGLevel, texts::MenuBank, texts::MenuSchool,
                                     texts::MenuLevel, texts::MenuStatus, texts::MenuSalaryStatus, "-",
                                     texts::MenuFindData}));

    // "ALL" from the sub-menu: the list shows, the query box holds its text.
    QMenu *bySchool = report->actions().at(3)->menu();
    ASSERT_TRUE(bySchool);
    bySchool->actions().at(2)->trigger();
    EXPECT_EQ(w().schoolLevelGroup(), "All");
    EXPECT_EQ(w().sqlBox()->toPlainText(), texts::SchoolQuery);
    EXPECT_FALSE(w().list()->isHidden());
    EXPECT_TRUE(w().gridView()->isHidden());
    EXPECT_EQ(count(), "3 Record(s)");
    EXPECT_EQ(w().model()->index(1, 0).data(Qt::FontRole).value<QFont>().bold(), true);

    // Export of the list: office, district, captions, rows.
    w().exportShown();
    EXPECT_EQ(QApplication::clipboard()->text(), hv::reports::listText(w().shown()));
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith("Office\r\nDistrict\r\nl;=g+=\tgfd\t"));

    // Search: the first cell from its start, the others anywhere; No ends it.
    report->actions().last()->trigger();
    EXPECT_FALSE(w().searchFrame()->isHidden());
    w().searchBox()->setText("alpha");
    prompts.queueAnswer(true);
    prompts.queueAnswer(false);
    w().searchList();
    EXPECT_EQ(prompts.texts(Kind::Ask), (QStringList{texts::FoundFindNext}));
    const QModelIndex heading = w().model()->index(1, 1);
    EXPECT_TRUE(heading.data().toString().contains("Alpha"));
    EXPECT_TRUE(heading.data(Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(heading.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(255, 128, 0));
    EXPECT_EQ(w().list()->currentIndex().row(), 1);
    // A new search clears the marks, and the lists' own looks too.
    prompts.clear();
    w().searchBox()->setText("");
    w().searchList();
    EXPECT_FALSE(heading.data(Qt::FontRole).value<QFont>().bold());
    EXPECT_TRUE(prompts.empty());

    // A refused run shows the grid; the export then takes the grid form.
    type("");
    w().runQuery();
    EXPECT_FALSE(w().gridView()->isHidden());
    type("Select SID, Name From School");
    w().runQuery();
    w().exportShown();
    hv::GridData grid;
    grid.rows = {{isPg() ? "sid" : "SID", isPg() ? "name" : "Name"}, {"1", "Alpha"}, {"2", "Beta"}};
    EXPECT_EQ(QApplication::clipboard()->text(), hv::gridExportText(grid, hv::ctx().office));
}

HV_DB_TEST_SUITE(SqlStatementWindowTest);

// Window > Reports > Forecast Reports > "Reports by Query": a maximised child
// of the frame, opened once; a second open brings it forward.
TEST(SqlStatementOpenerTest, OpensOneMaximisedWindow)
{
    QMap<QString, hv::FrameOpener> openers;
    hv::registerForecastReportWindows([&](const QString &action, hv::FrameOpener o) { openers.insert(action, o); });
    ASSERT_TRUE(openers.contains("SQLStatement"));
    QMainWindow frame;
    auto *area = new QMdiArea(&frame);
    frame.setCentralWidget(area);
    frame.resize(1000, 700);
    frame.show();
    openers.value("SQLStatement")(area);
    openers.value("SQLStatement")(area);
    ASSERT_EQ(area->subWindowList().size(), 1);
    QMdiSubWindow *sub = area->subWindowList().first();
    EXPECT_TRUE(sub->isMaximized());
    auto *window = qobject_cast<SqlStatementWindow *>(sub->widget());
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowTitle(), "SQL Statement Report");
    EXPECT_EQ(window->countLabel()->text(), "0 Record(s)");
    EXPECT_TRUE(window->searchFrame()->isHidden());
    EXPECT_EQ(window->groupBox()->count(), 0);
    EXPECT_TRUE(window->sqlBox()->toPlainText().isEmpty());
}

} // namespace
