// The expense headings: their list, adding, editing and deleting with the money
// columns of Master, as a user drives the window "Expenses Setting".
#include "organisation/orgtest.h"

#include "district/statementcounter.h"
#include "frame/checks.h"
#include "frame/kit/entrymode.h"
#include "frame/kit/export.h"
#include "frame/kit/widget_test_util.h"
#include "frame/lookups.h"
#include "frame/upgrades.h"
#include "release/headingswindow.h"
#include "release/legacy_strings.h"
#include "release/openers.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>

#include <map>

namespace {

using namespace hv;
using namespace hv::test;
using hv::release::HeadingsWindow;
namespace legacy = hv::release::legacy;

// Each test gets a window with its list already loaded, works its widgets by object name as a user
// would, and then checks the database, the prompts and the audit rows. Prompts pile up in say, so
// a test that checks shown() again first clears it.
class HeadingsTest : public OrgTest {
protected:
    void SetUp() override
    {
        OrgTest::SetUp();
        // The base set-up can skip or fail the test, but that only returns from the base method.
        // Without this check a window would be built on a database that is not ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The stub reports success without opening anything, so no test starts a real browser. The
        // opener it replaces is kept for TearDown.
        previousOpener_ = setUrlOpener([](const QUrl &) { return true; });
        w = std::make_unique<HeadingsWindow>();
        w->loadList();
    }
    void TearDown() override
    {
        // The window goes first, while the database and the opener it may use are still in place.
        w.reset();
        setUrlOpener(previousOpener_);
        OrgTest::TearDown();
    }

    template <class T>
    T *child(const char *name)
    {
        // The lookup matches both name and type, so a widget that was renamed or changed its class
        // is reported under the name asked for.
        T *c = w->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    QLineEdit *box(const char *name) { return child<QLineEdit>(name); }
    void click(const char *name) { child<QPushButton>(name)->click(); }
    QAction *popup(const char *name) { return child<QAction>(name); }

    // Add, Edit and Save: caption, "+" enabled or "-" disabled.
    QString buttons()
    {
        // An idle window with no row selected gives "&Add+ &Edit- &Save-". The captions count as
        // well as the states, because they change with the mode.
        QStringList out;
        for (const char *name : {"cmdNew", "CmdEdit", "CmdSave"}) {
            auto *b = child<QPushButton>(name);
            out << b->text() + (b->isEnabled() ? "+" : "-");
        }
        return out.join(' ');
    }

    // Adds a heading through the window.
    void addHeading(const QString &name, const QString &remark = QStringLiteral("..."), const QString &account = {})
    {
        // cmdNew both starts and cancels an add, so the window must be idle here. A save that
        // fails leaves the add open, and the test must click cmdNew once more before it calls this
        // again.
        click("cmdNew");
        box("TxtExp")->setText(name);
        box("TxtName")->setText(remark);
        box("TxtBN")->setText(account);
        click("CmdSave");
    }

    void clickRow(int row)
    {
        auto *list = child<QTreeWidget>("ListView1");
        QTreeWidgetItem *item = list->topLevelItem(row);
        ASSERT_NE(item, nullptr);
        // Setting the current item does not emit itemClicked, so the signal is sent by hand to
        // select the row as a mouse click would.
        list->setCurrentItem(item);
        emit list->itemClicked(item, 0);
    }

    // One string per heading with the cells in column order, such as "2|two|r2|222|;a}".
    QStringList listed()
    {
        auto *list = child<QTreeWidget>("ListView1");
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QStringList cells;
            for (int c = 0; c < list->columnCount(); ++c)
                cells << list->topLevelItem(i)->text(c);
            out << cells.join('|');
        }
        return out;
    }

    // The rows drawn in dark red, by id.
    QList<int> redRows()
    {
        auto *list = child<QTreeWidget>("ListView1");
        QList<int> out;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *item = list->topLevelItem(i);
            // A single cell in another colour is enough to leave the row out, so a partly coloured
            // row makes the test fail.
            bool allRed = true;
            for (int c = 0; c < list->columnCount(); ++c)
                allRed = allRed && item->foreground(c).color() == QColor(128, 0, 0);
            if (allRed)
                out << item->text(0).toInt();
        }
        return out;
    }

    bool hasColumn(int n) { return columnExists(db(), expenseColumnName(n), QStringLiteral("Master")); }

    // Amount i goes into the money column of heading i + 1, so those headings must exist already.
    // An empty list writes a release with no money columns named.
    void addRelease(int sn, const QList<double> &amounts)
    {
        QStringList cols{QStringLiteral("SN"), QStringLiteral("TranID"), QStringLiteral("SID")};
        QVariantList values{sn, sn, 1};
        for (int i = 0; i < amounts.size(); ++i) {
            cols << expenseColumnName(i + 1);
            values << amounts.at(i);
        }
        // One placeholder per value: two amounts make five values, so "?, " is repeated four times
        // and a last "?" closes the list.
        exec(db(),
             QStringLiteral("INSERT INTO Master (%1) VALUES (%2)")
                 .arg(cols.join(", "), QStringLiteral("?, ").repeated(values.size() - 1) + "?"),
             values);
    }

    // Heading rows and Master's money columns, as text.
    QString state()
    {
        // With two headings the result reads "1:one,2:two / exp1,exp2". Comparing it before and
        // after an action shows a lost row as well as a column left behind.
        QStringList out;
        for (const QSqlRecord &r : rows(db(), "SELECT RemID, Expenses FROM Remarks ORDER BY RemID"))
            out << r.value(0).toString() + ":" + r.value(1).toString();
        QStringList cols;
        for (const QString &c : schema::columnNames(db(), "Master"))
            if (c.startsWith("exp", Qt::CaseInsensitive))
                cols << c.toLower();
        // Names are lowered and sorted so that the case and order in which a database reports its
        // columns do not matter. The sort is by text, which puts exp10 before exp2, but that is
        // the same on both sides of a comparison.
        cols.sort();
        return out.join(',') + " / " + cols.join(',');
    }

    std::unique_ptr<HeadingsWindow> w;

private:
    UrlOpener previousOpener_;
};

// Ten headings take the ids, and with them the column names, into two digits.
TEST_P(HeadingsTest, HeadingsGetIdsAndMoneyColumnsInTurn)
{
    EXPECT_EQ(w->windowTitle(), "Expenses Setting");
    EXPECT_EQ(w->objectName(), "Remarks");
    EXPECT_EQ(child<QLabel>("Lblcount")->text(), "0 Record(s).");
    EXPECT_EQ(buttons(), "&Add+ &Edit- &Save-");

    addRelease(1, {}); // a release saved before the first heading
    for (int n = 1; n <= 10; ++n)
        addHeading(QStringLiteral("h%1").arg(n));
    EXPECT_TRUE(shown().isEmpty()) << shown().join('\n').toStdString();
    EXPECT_EQ(count("Remarks"), 10);
    EXPECT_TRUE(hasColumn(1));
    EXPECT_TRUE(hasColumn(10));
    EXPECT_DOUBLE_EQ(scalar(db(), "SELECT Exp10 FROM Master WHERE SN = 1").toDouble(), 0.0);
    EXPECT_FALSE(scalar(db(), "SELECT Exp10 FROM Master WHERE SN = 1").isNull());
    EXPECT_EQ(child<QLabel>("Lblcount")->text(), "10 Record(s).");
    EXPECT_EQ(listed().first(), "1|h1|...|0|;a}");
    EXPECT_EQ(listed().last(), "10|h10|...|0|;a}");
    EXPECT_EQ(buttons(), "&Add+ &Edit- &Save-");
    EXPECT_EQ(child<QLabel>("LblCode")->text(), "");

    const QList<AuditRow> a = audit();
    // One audit row for each heading. The size is asserted because last() needs a list that is not
    // empty.
    ASSERT_EQ(a.size(), 10);
    EXPECT_EQ(a.last().record, "Expenses Heading");
    EXPECT_EQ(a.last().code, 10);
    // The action is recorded as the button's caption, ampersand included: "&Save" here and
    // "&Update" after an edit. A delete from the popup menu writes plain "Delete".
    EXPECT_EQ(a.last().action, "&Save");
    EXPECT_EQ(a.last().date, TodayBS);
    EXPECT_EQ(a.last().uid, int(Clerk));
}

TEST_P(HeadingsTest, SaveChecksAndWhatItStores)
{
    // Each save below leaves just one of the two boxes empty, so each message is tied to its own
    // box.
    click("cmdNew");
    EXPECT_EQ(child<QLabel>("LblCode")->text(), "1");
    box("TxtExp")->setText("tna");
    box("TxtName")->setText("");
    click("CmdSave");
    EXPECT_EQ(shown(), QStringList{"I:Enter text for Remarks or ... for none."});
    box("TxtExp")->setText("");
    box("TxtName")->setText("...");
    say->clear();
    click("CmdSave");
    EXPECT_EQ(shown(), QStringList{"I:Enter text as remarks."});
    EXPECT_EQ(count("Remarks"), 0);
    // A refused save keeps the add open, so the user can correct the text and save again.
    EXPECT_EQ(buttons(), "&Cancel+ &Edit- &Save+");

    // An empty account number is stored as "0"; the level and the two boxes go in as shown.
    box("TxtExp")->setText("tna");
    child<QComboBox>("TxtLevel")->setCurrentIndex(1);
    child<QCheckBox>("ChSalary")->setChecked(true);
    say->clear();
    click("CmdSave");
    EXPECT_TRUE(shown().isEmpty());
    // Level is quoted through qi() because the name can clash with a reserved word on some
    // databases.
    const auto r = firstRow(db(), QStringLiteral("SELECT BN, %1, IsSalary, SRelated, UID FROM Remarks WHERE RemID = 1")
                                      .arg(qi("Level")));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->value(0).toString(), "0");
    EXPECT_EQ(r->value(1).toString(), legacy::kLowerSecondary.toString());
    EXPECT_EQ(r->value(2).toInt(), 1);
    // Only ChSalary was ticked, so SRelated stays 0. This would catch the two boxes being stored
    // in each other's column.
    EXPECT_EQ(r->value(3).toInt(), 0);
    EXPECT_EQ(r->value(4).toInt(), int(Clerk));
}

TEST_P(HeadingsTest, EditingUpdatesTheSelectedHeading)
{
    addHeading("one", "r1", "111");
    addHeading("two", "r2", "222");
    clickRow(0);
    EXPECT_EQ(buttons(), "&Add+ &Edit+ &Save-");
    EXPECT_EQ(box("TxtExp")->text(), "one");
    EXPECT_EQ(box("TxtBN")->text(), "111");
    EXPECT_EQ(child<QComboBox>("TxtLevel")->currentText(), ";a}");

    // An Add that was cancelled leaves its proposed id behind; the update still
    // goes to the heading selected.
    click("cmdNew");
    // Two headings exist, so 3 is proposed. An update that took its id from this label would look
    // for heading 3 and change nothing.
    EXPECT_EQ(child<QLabel>("LblCode")->text(), "3");
    click("cmdNew");
    EXPECT_EQ(buttons(), "&Add+ &Edit- &Save-");
    popup("mnuEdit")->trigger();
    EXPECT_EQ(buttons(), "&Add- &Cancel+ &Update+");
    // The list is locked during an edit, so the selection cannot move to another heading before
    // the update is saved.
    EXPECT_FALSE(child<QTreeWidget>("ListView1")->isEnabled());
    box("TxtExp")->setText("first");
    child<QCheckBox>("Check1")->setChecked(true);
    click("CmdSave");
    EXPECT_TRUE(shown().isEmpty()) << shown().join('\n').toStdString();
    EXPECT_EQ(listed(), (QStringList{"1|first|r1|111|;a}", "2|two|r2|222|;a}"}));
    // The count shows that the save changed the row and did not insert a third one.
    EXPECT_EQ(count("Remarks"), 2);
    EXPECT_EQ(scalar(db(), "SELECT SRelated FROM Remarks WHERE RemID = 1").toInt(), 1);
    EXPECT_EQ(audit().last().action, "&Update");
    EXPECT_EQ(audit().last().code, 1);
    EXPECT_EQ(buttons(), "&Add+ &Edit- &Save-");
    EXPECT_TRUE(child<QTreeWidget>("ListView1")->isEnabled());
}

TEST_P(HeadingsTest, OnlyTheLastFreeHeadingIsDeletedWithItsColumn)
{
    for (int n = 1; n <= 5; ++n)
        addHeading(QStringLiteral("h%1").arg(n));
    // Only heading 1 holds money, so headings 3 and 5 are both unused and differ only in their
    // place.
    addRelease(1, {100, 0, 0, 0, 0});

    // Row 2 is heading 3. Deleting it would leave a gap in the ids, which are matched to the
    // numbered columns of Master.
    clickRow(2);
    popup("mnuDel")->trigger();
    EXPECT_EQ(shown(), QStringList{"I:Delete topic from the last."});
    EXPECT_EQ(count("Remarks"), 5);

    say->clear();
    clickRow(4);
    popup("mnuDel")->trigger();
    EXPECT_TRUE(shown().isEmpty()) << shown().join('\n').toStdString();
    EXPECT_FALSE(hasColumn(5));
    EXPECT_EQ(count("Remarks"), 4);
    EXPECT_EQ(audit().last().action, "Delete");
    EXPECT_EQ(audit().last().code, 5);
    EXPECT_EQ(child<QLabel>("LblCode")->text(), "");
    EXPECT_EQ(box("TxtName")->text(), "");
    EXPECT_EQ(child<QLabel>("Lblcount")->text(), "4 Record(s).");

    // The next heading is 5 again, with a fresh column of zeros for the old rows.
    addHeading("again");
    // The new id follows the highest one left, 4, so the number of the deleted heading is used
    // again.
    EXPECT_EQ(scalar(db(), "SELECT MAX(RemID) FROM Remarks").toInt(), 5);
    EXPECT_TRUE(hasColumn(5));
    EXPECT_DOUBLE_EQ(scalar(db(), "SELECT Exp5 FROM Master WHERE SN = 1").toDouble(), 0.0);
    EXPECT_FALSE(scalar(db(), "SELECT Exp5 FROM Master WHERE SN = 1").isNull());
}

TEST_P(HeadingsTest, AmountsThatCancelOutAreFreeButNotDeleted)
{
    addHeading("used");
    addHeading("cancelled");
    addHeading("zeros");
    // The totals are 100 for heading 1, 250.5 - 250.5 = 0 for heading 2 and 0 for heading 3. The
    // red colour follows the total, so only heading 1 is red.
    addRelease(1, {100, 250.5, 0});
    addRelease(2, {0, -250.5, 0});
    // The releases were written straight to the table, so the list must be read again to colour
    // its rows.
    w->loadList();
    EXPECT_EQ(redRows(), QList<int>{1});

    // Heading 3 has to go first. Heading 2 is then the last one, and its refusal comes from the
    // money in it, not from its place.
    clickRow(2);
    popup("mnuDel")->trigger(); // heading 3: only zeros, deleted
    EXPECT_FALSE(hasColumn(3));
    clickRow(1);
    popup("mnuDel")->trigger(); // heading 2: its amounts sum to 0 but are still money
    EXPECT_EQ(shown(), QStringList{"C:Record found int this heading."});
    EXPECT_TRUE(hasColumn(2));
    EXPECT_EQ(count("Remarks"), 2);
    EXPECT_EQ(redRows(), QList<int>{1});
}

TEST_P(HeadingsTest, AFailureLeavesTableAndColumnAsBefore)
{
    addHeading("one");
    addHeading("two");
    // The snapshot holds two rows and two columns. Each failure below must come back to exactly
    // this, with no column added or dropped on its own.
    const QString before = state();

    injectFailure("Remarks", "INSERT");
    addHeading("three");
    EXPECT_EQ(say->shown().size(), 1);
    EXPECT_EQ(say->shown().first().kind, PromptKind::Error);
    EXPECT_EQ(state(), before);
    EXPECT_EQ(buttons(), "&Cancel+ &Edit- &Save+"); // still adding
    // The failed save left the add open; this click cancels it so that the list can be used again.
    click("cmdNew");

    say->clear();
    injectFailure("Remarks", "DELETE");
    clickRow(1);
    popup("mnuDel")->trigger();
    EXPECT_EQ(say->shown().size(), 1);
    EXPECT_EQ(say->shown().first().kind, PromptKind::Error);
    EXPECT_EQ(state(), before);
    // The two rows belong to the headings added at the start. Neither the failed save nor the
    // failed delete left one.
    EXPECT_EQ(audit().size(), 2);

    // The audit row is part of the same transaction.
    say->clear();
    injectFailure("UserRecord", "INSERT");
    addHeading("four");
    EXPECT_EQ(state(), before);
}

TEST_P(HeadingsTest, ShownLevelAndTheNoneMarker)
{
    // The rows are inserted directly to get values that the window did not write itself: an
    // unknown level and NULLs.
    exec(db(), QStringLiteral("INSERT INTO Remarks (RemID, Expenses, Remarks, BN, %1) VALUES "
                              "(1, 'a', '...', '5', 'xyz'), (2, 'b', NULL, NULL, NULL), (3, 'c', '...', '0', ?), "
                              "(4, 'd', '...', '0', ?)")
                 .arg(qi("Level")),
         legacy::kBasic.toString(), legacy::kSecondary.toString());
    // A direct insert creates no money columns, so they are added by hand to match the four
    // headings.
    for (int n = 1; n <= 4; ++n) {
        QSqlDatabase d = db();
        addExpenseColumn(d, n);
    }
    w->loadList();
    // An unknown level and a NULL level are both listed as ";a}". A NULL account shows as 0, while
    // a NULL remark stays blank.
    EXPECT_EQ(listed(), (QStringList{"1|a|...|5|;a}", "2|b||0|;a}", "3|c|...|0|cf=lj=", "4|d|...|0|df=lj="}));

    clickRow(1);
    // In the boxes both NULLs become the none marker, although the list shows 0 for the same
    // account.
    EXPECT_EQ(box("TxtName")->text(), NoneMarker);
    EXPECT_EQ(box("TxtBN")->text(), NoneMarker);

    // A stored code the level list does not offer is shown and kept by an update.
    clickRow(2);
    EXPECT_EQ(child<QComboBox>("TxtLevel")->currentText(), legacy::kBasic.toString());
    click("CmdEdit");
    click("CmdSave");
    EXPECT_EQ(scalar(db(), QStringLiteral("SELECT %1 FROM Remarks WHERE RemID = 3").arg(qi("Level"))).toString(),
              legacy::kBasic.toString());
}

TEST_P(HeadingsTest, AddThenCancelLeavesF5Idle)
{
    // Qt gives keyboard focus and shortcuts to the active window, so it is activated before any
    // key is sent.
    activate(*w);
    click("cmdNew");
    box("TxtExp")->setText("x");
    box("TxtName")->setText("...");
    click("cmdNew");
    EXPECT_EQ(buttons(), "&Add+ &Edit- &Save-");
    EXPECT_TRUE(box("TxtExp")->isReadOnly());
    // Both texts were filled in before the cancel and would pass the checks. A row in the table
    // would therefore mean that F5 still saved the cancelled add.
    press(child<QTreeWidget>("ListView1"), Qt::Key_F5);
    settle();
    EXPECT_EQ(count("Remarks"), 0);
    EXPECT_TRUE(shown().isEmpty());

    // F6 adds; F5 then saves.
    press(child<QTreeWidget>("ListView1"), Qt::Key_F6);
    EXPECT_EQ(buttons(), "&Cancel+ &Edit- &Save+");
    press(box("TxtExp"), Qt::Key_F5);
    settle();
    EXPECT_EQ(count("Remarks"), 1);
}

TEST_P(HeadingsTest, RightsAreCheckedPerAction)
{
    addHeading("one");
    login(Viewer);
    click("cmdNew");
    EXPECT_EQ(shown(), QStringList{"C:No Authority to add record(s)."});
    EXPECT_EQ(buttons(), "&Add+ &Edit- &Save-");
    // A row is selected first, so that the refusals of edit and delete come from the rights and
    // not from a missing selection.
    clickRow(0);
    say->clear();
    click("CmdEdit");
    EXPECT_EQ(shown(), QStringList{"C:No Authority to Edit record(s)."});
    say->clear();
    popup("mnuDel")->trigger();
    EXPECT_EQ(shown(), QStringList{"C:No Authority to delete record(s)."});
    EXPECT_EQ(count("Remarks"), 1);

    // The data-correction role is not refused here: its rights decide.
    login(Fixer);
    say->clear();
    addHeading("two");
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_EQ(count("Remarks"), 2);
}

TEST_P(HeadingsTest, AccountBoxBecomesZeroWhenLeftEmpty)
{
    activate(*w);
    click("cmdNew");
    // The box needs the focus before it is cleared, since the 0 is filled in when the focus moves
    // on.
    box("TxtBN")->setFocus();
    settle();
    box("TxtBN")->clear();
    box("TxtName")->setFocus();
    settle();
    EXPECT_EQ(box("TxtBN")->text(), "0");
}

TEST_P(HeadingsTest, ExportAndAFixedNumberOfQueries)
{
    ctx().office.officeName = "Office";
    ctx().office.districtName = "District";
    addHeading("one", "r", "12");
    click("CmdExport");
    // Lines are parted by CR LF and cells by tabs, with no line break after the last row.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              "Office\r\nDistrict\r\nl;=g+=\tlgsf;f zLif{s\ts}lkmot\tlx;fa g+=\ttx\r\n1\tone\tr\t12\t;a}");

    hv::district::SqliteStatementCounter counter(db());
    if (!counter.available())
        return;
    w->loadList();
    // The cost of loading a single heading is the measure for the longer list below.
    const int few = counter.count();
    for (int n = 2; n <= 12; ++n)
        addHeading(QStringLiteral("h%1").arg(n));
    // The eleven adds ran queries of their own, which must not count towards the one load being
    // measured.
    counter.reset();
    w->loadList();
    EXPECT_EQ(counter.count(), few) << "the list reads all headings and their use at once";
}

TEST_P(HeadingsTest, OpensAsAChildAndClosesOnF3)
{
    // The shell's menus reach the window through the action "Remarks".
    std::map<QString, FrameOpener> openers;
    // The openers are collected in a map in place of the shell's menus, so the test can call one
    // by its action name.
    registerReleaseWindows([&](const QString &action, FrameOpener opener) { openers[action] = std::move(opener); });
    ASSERT_TRUE(openers.count("Remarks"));
    openers["Remarks"](nullptr);
    // A QPointer turns null when its object is destroyed, so the last check proves that F3 deletes
    // the window and does not just hide it.
    QPointer<QWidget> opened;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *h = qobject_cast<HeadingsWindow *>(top); h && h != w.get())
            opened = h;
    ASSERT_TRUE(opened);
    EXPECT_TRUE(opened->isVisible());
    press(opened->findChild<QLineEdit *>("TxtExp"), Qt::Key_F3);
    settle();
    EXPECT_FALSE(opened);
}

HV_DB_TEST_SUITE(HeadingsTest);

} // namespace
