// The rights window's logic on both engines.
#include "frame/admin/rightsassignment.h"
#include "frame/kit/wholeread.h"
#include "frame/sql.h"
#include "support/dbtest.h"

namespace {

using hv::RightsAssignment;
using Kind = hv::test::RecordingPrompter::Kind;

// Each test writes accounts straight into UserProfile, drives the window's logic through open,
// choose and save, and reads the six flags back from the table. What is compared is thus the
// stored result and not only the state of the object.
class RightsAssignmentTest : public hv::test::DbTest {
protected:
    // Flags in the order GAdd, GEdit, GDelete, ZeAdd, ZeEdit, ZeDelete.
    void addUser(int uid, const QString &name, const QVariant &zelo, QVariantList rights)
    {
        // The rights are appended to three leading values, so the list must hold exactly six
        // entries to match the nine placeholders.
        hv::exec(db(),
                 "INSERT INTO UserProfile (UID, UName, ZELO, GAdd, GEdit, GDelete, ZeAdd, ZeEdit, ZeDelete)"
                 " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 QVariantList{uid, name, zelo} + rights);
    }
    QVariantList flagsOf(int uid)
    {
        const auto r = hv::firstRow(db(), "SELECT GAdd, GEdit, GDelete, ZeAdd, ZeEdit, ZeDelete FROM UserProfile"
                                          " WHERE UID = ?",
                                    uid);
        QVariantList out;
        // Null stays an invalid QVariant and is not turned into 0, so a test can tell them apart.
        // A missing account gives an empty list, which equals no expected set of flags.
        for (int i = 0; r && i < 6; ++i)
            out << (r->value(i).isNull() ? QVariant() : QVariant(hv::intOr(r->value(i))));
        return out;
    }
    int indexOf(const RightsAssignment &ra, int uid)
    {
        for (int i = 0; i < ra.items().size(); ++i)
            if (hv::accountIdOfItem(ra.items()[i]) == uid)
                return i;
        // The result goes straight into choose, so an account missing from the list arrives there
        // as -1.
        return -1;
    }
};

TEST(AccountItem, IdIsTheNumberAtTheStart)
{
    EXPECT_EQ(hv::accountIdOfItem("007 Ram"), 7);
    EXPECT_EQ(hv::accountIdOfItem("1234 Hari"), 1234);
    EXPECT_EQ(hv::accountIdOfItem("Ram"), 0);
    EXPECT_EQ(hv::accountIdOfItem(""), 0);
}

TEST_P(RightsAssignmentTest, TheListLeavesOutTheAdministratorInAnyLetterCase)
{
    addUser(1, "Administrator", 0, {1, 1, 1, 1, 1, 1});
    addUser(2, "ADMINISTRATOR", 0, {1, 1, 1, 1, 1, 1});
    addUser(7, "ram", 0, {0, 0, 0, 0, 0, 0});
    addUser(12, "sita", 1, {0, 0, 0, 0, 0, 0});
    RightsAssignment ra;
    ra.open();
    // The number is padded to three digits: 7 becomes 007 and 12 becomes 012.
    EXPECT_EQ(ra.items(), (QStringList{"007 ram", "012 sita"}));
    EXPECT_EQ(ra.selected(), -1);
}

TEST_P(RightsAssignmentTest, EachRoleEditsItsOwnGroupOnly)
{
    // The two groups hold opposite patterns, 1 0 1 and 0 1 0, so reading or writing the wrong
    // group shows at once.
    addUser(2, "general", 0, {1, 0, 1, 0, 1, 0});
    addUser(3, "zelo", 1, {1, 0, 1, 0, 1, 0});
    addUser(4, "norole", QVariant(), {QVariant(), 1, QVariant(), 1, 1, 1});
    RightsAssignment ra;
    ra.open();

    struct Case {
        int uid;
        bool add, edit, remove;     // shown on choosing
        QVariantList after;         // flags after saving all ticked
    } cases[] = {
        {2, true, false, true, {1, 1, 1, 0, 1, 0}},
        {3, false, true, false, {1, 0, 1, 1, 1, 1}},
        {4, false, true, false, {1, 1, 1, 1, 1, 1}},   // no role flag: the G group; Null reads as 0
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.uid);
        ra.choose(indexOf(ra, c.uid));
        EXPECT_EQ(ra.add, c.add);
        EXPECT_EQ(ra.edit, c.edit);
        EXPECT_EQ(ra.remove, c.remove);
        // With all three ticked, account 2 must get 1 1 1 in its first group and keep 0 1 0 in the
        // second; account 3 keeps the first group and fills the second.
        ra.add = ra.edit = ra.remove = true;
        EXPECT_TRUE(ra.save());
        EXPECT_EQ(flagsOf(c.uid), c.after);
    }
    EXPECT_TRUE(prompts.empty()) << "saving asks and reports nothing";

    // Cleared boxes write three zeros.
    ra.choose(indexOf(ra, 3));
    ra.add = ra.edit = ra.remove = false;
    ra.save();
    EXPECT_EQ(flagsOf(3), (QVariantList{1, 0, 1, 0, 0, 0}));
}

TEST_P(RightsAssignmentTest, BecomingZeloSwitchesTheGroupAndKeepsTheOther)
{
    addUser(2, "ram", 0, {1, 1, 0, 0, 0, 1});
    RightsAssignment ra;
    ra.open();
    ra.choose(0);
    EXPECT_TRUE(ra.add && ra.edit && !ra.remove);

    hv::exec(db(), "UPDATE UserProfile SET ZELO = 1 WHERE UID = 2");
    // Choosing the same entry again must read the account afresh, since its role was changed in
    // the table after the window was opened.
    ra.choose(0);
    EXPECT_TRUE(!ra.add && !ra.edit && ra.remove);
    ra.add = true;
    ra.save();
    // The ticks are now add and remove, so the second group becomes 1 0 1, while the first keeps 1
    // 1 0 from before the change of role.
    EXPECT_EQ(flagsOf(2), (QVariantList{1, 1, 0, 1, 0, 1}));
}

TEST_P(RightsAssignmentTest, SavingWithoutAnAccountAsksForOne)
{
    addUser(2, "ram", 0, {0, 0, 0, 0, 0, 0});
    RightsAssignment ra;
    ra.open();
    ra.add = true;
    // Nothing has been chosen since open, so a tick alone must not reach any account.
    EXPECT_FALSE(ra.save());
    EXPECT_EQ(prompts.texts(Kind::Info), QStringList{"Select User Account from the list."});
    EXPECT_EQ(flagsOf(2), (QVariantList{0, 0, 0, 0, 0, 0}));

    // A click on an empty list, or a row gone meanwhile, changes nothing.
    hv::exec(db(), "DELETE FROM UserProfile");
    ra.add = true;
    ra.choose(0);
    // The entry is still in the list but its row is gone, so the tick stays as the test set it.
    EXPECT_TRUE(ra.add);
    RightsAssignment empty;
    empty.open();
    empty.choose(0);
    EXPECT_EQ(empty.selected(), -1);
}

// An account whose rights could not be read (the read failed, as a dropped
// connection would make it) never takes the ticks of the account shown before.
TEST_P(RightsAssignmentTest, AnAccountNotReadIsNotSaved)
{
    addUser(7, "ram", 0, {1, 1, 1, 0, 0, 0});
    addUser(12, "sita", 1, {0, 0, 0, 0, 0, 0});
    RightsAssignment ra;
    ra.open();
    ra.choose(indexOf(ra, 7));
    // The ticks must be set before the failing read; otherwise there would be nothing that could
    // be carried over to the other account.
    ASSERT_TRUE(ra.add && ra.edit && ra.remove);
    hv::exec(db(), "ALTER TABLE UserProfile RENAME COLUMN ZeAdd TO ZeAddAway");
    EXPECT_THROW(ra.choose(indexOf(ra, 12)), hv::AppError);
    // With the column back in place an update would succeed, so the refusal below comes from the
    // object's own state and not from the database.
    hv::exec(db(), "ALTER TABLE UserProfile RENAME COLUMN ZeAddAway TO ZeAdd");
    EXPECT_THROW(ra.save(), hv::InputRefused);
    EXPECT_EQ(flagsOf(12), (QVariantList{0, 0, 0, 0, 0, 0}));

    // Read again, the account saves.
    ra.choose(indexOf(ra, 12));
    ra.add = true;
    EXPECT_TRUE(ra.save());
    EXPECT_EQ(flagsOf(12), (QVariantList{0, 0, 0, 1, 0, 0}));
}

HV_DB_TEST_SUITE(RightsAssignmentTest);

} // namespace
