// Post levels: the first tab of the pay-rules window.
#include "fixture.h"
#include "payrules/levels.h"

namespace {

using namespace payrules_test;
using hv::payrules::LevelTab;
namespace pr = hv::payrules;

class LevelTabTest : public PayRulesTest {
protected:
    void addScaleRows(const QString &table, int sn, int lid)
    {
        // A table name cannot be bound as a parameter, so it goes into the text, while sn and lid
        // are bound. Both scale tables take the same three columns.
        hv::exec(db(), QStringLiteral("INSERT INTO %1 (SN, LID, Salary) VALUES (?, ?, 1000)").arg(table), sn, lid);
    }

    // Adds a post level through the tab, as a user would.
    void addThroughTab(LevelTab &tab, const QString &name, const QString &group)
    {
        // Call this while the tab is browsing: add() then opens a new entry and third() saves it,
        // whereas in the adding state add() would cancel. Fields not set here keep the values last
        // shown.
        tab.add();
        tab.name = name;
        tab.group = group;
        tab.third();
    }
};

TEST_P(LevelTabTest, AddSaveShowUpdateKeepTheRowAndItsAuditTrail)
{
    LevelTab tab;
    tab.loadLevels();
    EXPECT_TRUE(tab.items.isEmpty());
    EXPECT_FALSE(tab.buttons.editEnabled);
    EXPECT_FALSE(tab.buttons.thirdEnabled);
    EXPECT_EQ(tab.buttons.thirdCaption, "&Delete");

    tab.add();
    // With no post levels stored, the new key starts at 1.
    EXPECT_EQ(tab.key, 1);
    EXPECT_EQ(tab.buttons.addCaption, "&Cancel");
    EXPECT_EQ(tab.buttons.thirdCaption, "&Save");
    EXPECT_TRUE(tab.buttons.thirdEnabled);
    EXPECT_FALSE(tab.buttons.editEnabled);
    // While adding, the list is closed and the boxes are open; browsing is the reverse, as checked
    // after the save.
    EXPECT_FALSE(tab.buttons.listEnabled);
    EXPECT_FALSE(tab.buttons.boxesLocked);

    // No group picked before any post level was shown: stored empty, not Null.
    tab.name = QStringLiteral("k|f=c=");
    tab.autoC = true;
    tab.rAllText = QStringLiteral("1500");
    tab.forLocalText = QStringLiteral("12.5");
    // The leave handlers bring the typed text to two decimals before saving, so "1500" becomes
    // "1500.00" and "12.5" becomes "12.50".
    tab.leaveRAll();
    tab.leaveForLocal();
    EXPECT_EQ(tab.rAllText, "1500.00");
    EXPECT_EQ(tab.forLocalText, "12.50");
    tab.third();

    auto r = hv::firstRow(db(), "SELECT SN, Name, \"level\", AutoC, Darbandi, rAll, ForLocal, uid FROM TLevel");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->value(0).toInt(), 1);
    EXPECT_EQ(r->value(1).toString(), "k|f=c=");
    EXPECT_FALSE(r->value(2).isNull());
    EXPECT_EQ(r->value(2).toString(), "");
    EXPECT_EQ(r->value(3).toInt(), 1);
    EXPECT_EQ(r->value(4).toInt(), 0);
    EXPECT_DOUBLE_EQ(r->value(5).toDouble(), 1500);
    EXPECT_DOUBLE_EQ(r->value(6).toDouble(), 12.5);
    // The row also records the logged-in user, here user 1 from the fixture.
    EXPECT_EQ(r->value(7).toInt(), 1);
    EXPECT_EQ(tab.items, QStringList{"001 k|f=c="});
    EXPECT_TRUE(tab.buttons.browsing());
    EXPECT_FALSE(tab.buttons.thirdEnabled);
    EXPECT_TRUE(tab.buttons.boxesLocked);

    // A second post starts from a copy of the fields shown.
    addThroughTab(tab, QStringLiteral("df=lj= lzIfs"), pr::PostGroups.at(2));
    EXPECT_EQ(tab.items, (QStringList{"001 k|f=c=", "002 df=lj= lzIfs"}));
    // The helper set just the name and group, so 1500 can only have come from the first post's
    // fields.
    EXPECT_DOUBLE_EQ(hv::doubleOr(hv::scalar(db(), "SELECT rAll FROM TLevel WHERE SN = 2")), 1500);

    tab.choose(0);
    EXPECT_EQ(tab.key, 1);
    EXPECT_TRUE(tab.buttons.editEnabled);
    EXPECT_TRUE(tab.buttons.thirdEnabled);
    EXPECT_EQ(tab.name, "k|f=c=");
    // An empty stored group is shown as empty; a Null one is shown as DefaultPostGroup, as the
    // next test checks.
    EXPECT_EQ(tab.group, "");
    EXPECT_TRUE(tab.autoC);

    tab.edit();
    EXPECT_EQ(tab.buttons.thirdCaption, "&Update");
    EXPECT_FALSE(tab.buttons.addEnabled);
    tab.name = QStringLiteral("gofd");
    tab.group = pr::PostGroups.at(4);
    tab.darbandi = true;
    tab.forLocalText = QStringLiteral("20");
    login(1);
    tab.third();
    r = hv::firstRow(db(), "SELECT Name, \"level\", Darbandi, ForLocal FROM TLevel WHERE SN = 1");
    EXPECT_EQ(r->value(0).toString(), "gofd");
    // The level column holds the text of the chosen PostGroups entry, not its position 4.
    EXPECT_EQ(r->value(1).toString(), "cGo=");
    EXPECT_EQ(r->value(2).toInt(), 1);
    EXPECT_DOUBLE_EQ(r->value(3).toDouble(), 20);
    EXPECT_TRUE(tab.buttons.browsing());
    EXPECT_TRUE(tab.buttons.addEnabled);

    // There is one row for each completed write, in the order it was made. Code is the post's key
    // and Action is the button caption with its ampersand, so changing a caption changes the audit
    // text too.
    EXPECT_EQ(auditRows(), (QStringList{"Salary Setting|1|&Save|" + Today + "|1",
                                        "Salary Setting|2|&Save|" + Today + "|1",
                                        "Salary Setting|1|&Update|" + Today + "|1"}));
    EXPECT_TRUE(criticals().isEmpty());
}

TEST_P(LevelTabTest, ShowingAPostLevelMapsNullsAndKeepsFieldsForAMissingKey)
{
    // The Null columns cover the fallbacks on showing: the default group, an unticked box and
    // "0.00". The 33.333 is cut to "33.33" for display.
    hv::exec(db(), "INSERT INTO TLevel (SN, Name, \"level\", AutoC, Darbandi, rAll, ForLocal) VALUES "
                   "(7, 'Sec', NULL, NULL, 1, NULL, 33.333)");
    LevelTab tab;
    tab.loadLevels();
    EXPECT_EQ(tab.items, QStringList{"007 Sec"});
    tab.choose(0);
    EXPECT_EQ(tab.key, 7);
    EXPECT_EQ(tab.group, pr::DefaultPostGroup);
    EXPECT_FALSE(tab.autoC);
    EXPECT_TRUE(tab.darbandi);
    EXPECT_EQ(tab.rAllText, "0.00");
    EXPECT_EQ(tab.forLocalText, "33.33");

    // No post has key 99, so showLevel() must leave the boxes with the values of post 7.
    tab.showLevel(99);
    EXPECT_EQ(tab.name, "Sec");
    EXPECT_EQ(tab.forLocalText, "33.33");
}

TEST_P(LevelTabTest, CancelReturnsToBrowsingAsEachButtonSays)
{
    hv::exec(db(), "INSERT INTO TLevel (SN, Name) VALUES (1, 'a')");
    LevelTab tab;
    tab.loadLevels();
    tab.choose(0);

    tab.add();
    // The second add() is the cancel, because the first one turned the button's caption to
    // "&Cancel".
    tab.add();
    EXPECT_EQ(tab.buttons.addCaption, "&Add");
    // Cancelling an add drops the earlier choice: Edit and Delete stay disabled until a post is
    // chosen again, which is why choose(0) is repeated below.
    EXPECT_FALSE(tab.buttons.editEnabled);
    EXPECT_EQ(tab.buttons.thirdCaption, "&Delete");
    EXPECT_FALSE(tab.buttons.thirdEnabled);
    EXPECT_TRUE(tab.buttons.listEnabled);
    EXPECT_TRUE(tab.buttons.boxesLocked);

    tab.choose(0);
    tab.edit();
    tab.edit();
    EXPECT_EQ(tab.buttons.editCaption, "&Edit");
    EXPECT_TRUE(tab.buttons.addEnabled);
    EXPECT_EQ(tab.buttons.thirdCaption, "&Delete");
    EXPECT_FALSE(tab.buttons.thirdEnabled);
    EXPECT_TRUE(tab.buttons.boxesLocked);
    // Neither cancel may write: the table still has its one row and there is no audit row.
    EXPECT_EQ(count("TLevel"), 1);
    EXPECT_TRUE(auditRows().isEmpty());
}

TEST_P(LevelTabTest, EachButtonAsksItsOwnRightAtTheMomentItIsPressed)
{
    hv::exec(db(), "INSERT INTO TLevel (SN, Name) VALUES (1, 'a')");
    // This user may add but not edit or delete, so a button that asked for the wrong right would
    // show up here.
    addUser(2, QStringLiteral("clerk"), true, false, false);
    login(2);
    LevelTab tab;
    tab.loadLevels();
    tab.choose(0);

    // GAdd without GEdit: editing is refused and the tab stays browsing.
    tab.edit();
    EXPECT_EQ(criticals(), QStringList{"No Authority to Edit record(s)."});
    EXPECT_TRUE(tab.buttons.browsing());

    tab.third();
    EXPECT_EQ(criticals().last(), "No Authority to delete record(s).");
    EXPECT_EQ(count("TLevel"), 1);

    // Cancelling needs the right too: taken away while adding, the tab stays adding.
    tab.add();
    EXPECT_TRUE(tab.buttons.adding());
    // Only the table row changes and there is no new login, so the refusal below proves that add()
    // reads the right afresh at each press.
    setRights(2, false, false, false);
    tab.add();
    EXPECT_EQ(criticals().last(), "No Authority to add record(s).");
    EXPECT_TRUE(tab.buttons.adding());
    EXPECT_EQ(prompts.texts(Kind::Ask).size(), 0);
    EXPECT_TRUE(auditRows().isEmpty());
}

TEST_P(LevelTabTest, DeletingAPostLevelTakesItsScalesAlongOnlyWhenNoStaffHoldsIt)
{
    hv::exec(db(), "INSERT INTO TLevel (SN, Name) VALUES (1, 'a'), (2, 'b')");
    addScaleRows("SalarySheet", 1, 1);
    addScaleRows("SalarySheet1", 1, 1);
    addScaleRows("SalarySheet", 2, 2);
    addScaleRows("SalarySheet1", 2, 2);
    // The staff member holds post 2, so post 2 cannot be deleted while post 1 can.
    hv::exec(db(), "INSERT INTO TeacherInfo (TID, Name, \"level\") VALUES (10, 'x', 2)");
    LevelTab tab;
    tab.loadLevels();

    // Index 1 in the list is the post with key 2.
    tab.choose(1);
    tab.third();
    EXPECT_EQ(criticals(), QStringList{"Record found in Teachers Profile."});
    EXPECT_EQ(count("TLevel"), 2);
    EXPECT_TRUE(tab.buttons.thirdEnabled); // a refusal leaves the buttons as they were

    tab.choose(0);
    prompts.queueAnswer(false);
    tab.third();
    // Exactly one question has been recorded, from the press on post 1; the refused delete of post
    // 2 ended before asking.
    EXPECT_EQ(questions(), QStringList{"Are you sure to delete the record?"});
    EXPECT_EQ(count("TLevel"), 2);
    EXPECT_TRUE(auditRows().isEmpty());
    EXPECT_FALSE(tab.buttons.thirdEnabled); // a declined delete ends like a done one

    tab.choose(0);
    prompts.queueAnswer(true);
    tab.third();
    EXPECT_EQ(count("TLevel"), 1);
    // Scale rows are tied to a post by LID: those of post 1 must go from both tables, and those of
    // post 2 must stay.
    EXPECT_EQ(count("SalarySheet", "LID = 1"), 0);
    EXPECT_EQ(count("SalarySheet1", "LID = 1"), 0);
    EXPECT_EQ(count("SalarySheet", "LID = 2"), 1);
    EXPECT_EQ(count("SalarySheet1", "LID = 2"), 1);
    EXPECT_EQ(tab.items, QStringList{"002 b"});
    // The refused and the declined delete left no audit row; just the completed one did.
    EXPECT_EQ(auditRows(), QStringList{"Salary Setting|1|&Delete|" + Today + "|1"});

    // The next level added takes the freed key and starts without a scale.
    hv::exec(db(), "DELETE FROM TeacherInfo");
    tab.choose(0);
    prompts.queueAnswer(true);
    tab.third();
    // TLevel is empty now, so the new post gets key 1, which an earlier post with scales once had.
    // Scale rows left behind under LID 1 would silently become the new post's scale.
    addThroughTab(tab, QStringLiteral("new"), pr::PostGroups.at(0));
    EXPECT_EQ(tab.items, QStringList{"001 new"});
    EXPECT_EQ(count("SalarySheet"), 0);
    EXPECT_EQ(count("SalarySheet1"), 0);
}

TEST_P(LevelTabTest, AFailedStepLeavesNothingHalfDone)
{
    hv::exec(db(), "INSERT INTO TLevel (SN, Name) VALUES (1, 'a')");
    addScaleRows("SalarySheet", 1, 1);
    addScaleRows("SalarySheet1", 1, 1);
    LevelTab tab;
    tab.loadLevels();

    // The audit row cannot be written: the new level is not kept either.
    injectFailure("UserRecord", "INSERT");
    tab.add();
    tab.name = QStringLiteral("b");
    EXPECT_THROW(tab.third(), hv::AppError);
    EXPECT_EQ(count("TLevel"), 1);
    // After the failed save the tab is still adding, and the list still shows what the table
    // holds.
    EXPECT_TRUE(tab.buttons.adding());
    EXPECT_EQ(tab.items, QStringList{"001 a"});

    // Still no audit row: the delete of the level with its scales is undone whole.
    tab.add();
    tab.choose(0);
    prompts.queueAnswer(true);
    EXPECT_THROW(tab.third(), hv::AppError);
    // The post and its rows in both scale tables must all be back, which requires the deletes and
    // the audit insert to share one transaction.
    EXPECT_EQ(count("TLevel"), 1);
    EXPECT_EQ(count("SalarySheet"), 1);
    EXPECT_EQ(count("SalarySheet1"), 1);
}

HV_DB_TEST_SUITE(LevelTabTest);

// These functions work on plain values and text, so the tests need no database.
TEST(LevelItems, KeyedItemsAndTheirLeadingKey)
{
    EXPECT_EQ(pr::keyedItem(7, "Sec"), "007 Sec");
    EXPECT_EQ(pr::keyedItem(1234, "x"), "1234 x");
    // The key is the number at the start of the text, ended by the first space: "012 3 b" gives
    // 12, not 123. Text that is empty or does not start with a number gives 0.
    EXPECT_EQ(pr::leadingKey("007 Sec"), 7);
    EXPECT_EQ(pr::leadingKey("012 3 b"), 12);
    EXPECT_EQ(pr::leadingKey(""), 0);
    EXPECT_EQ(pr::leadingKey("abc"), 0);
}

} // namespace
