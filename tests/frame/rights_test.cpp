// Rights checks and roles.
#include "frame/context.h"
#include "frame/rights.h"
#include "frame/sql.h"
#include "support/dbtest.h"

namespace {

using hv::Right;

// The order matters: it matches the flag columns from GAdd to ZeDelete in the INSERT, so
// AllRights[j] and the j-th right flag of a row are the same right.
const Right AllRights[] = {Right::GAdd, Right::GEdit, Right::GDelete, Right::ZeAdd, Right::ZeEdit, Right::ZeDelete};

class RightsTest : public hv::test::DbTest {
protected:
    // A user row; flags in the order General, ZELO, Common, then the six rights.
    void addUser(int uid, const QVariant &name, std::initializer_list<int> roles, std::initializer_list<int> rights)
    {
        // The lists must hold exactly three roles and six rights: 2 + 3 + 6 values fill the eleven
        // placeholders. The name is a QVariant so that a user can have a Null name.
        QVariantList v{uid, name};
        for (int r : roles)
            v << r;
        for (int r : rights)
            v << r;
        hv::exec(db(),
                 "INSERT INTO UserProfile (UID, UName, General, ZELO, Common, GAdd, GEdit, GDelete, ZeAdd, ZeEdit, ZeDelete)"
                 " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 v);
    }
};

TEST_P(RightsTest, RolesAndGates)
{
    // The Administrator has no flag set, so only the name can give the role. Users 2 and 4 also
    // carry Common, which shows that General and ZELO win over it.
    addUser(1, "ADMINISTRATOR", {0, 0, 0}, {0, 0, 0, 0, 0, 0});
    addUser(2, "gen", {1, 0, 1}, {0, 0, 0, 0, 0, 0});
    addUser(3, "nobody", {0, 0, 0}, {0, 0, 0, 0, 0, 0});
    addUser(4, "zelo", {0, 1, 1}, {0, 0, 0, 0, 0, 0});
    addUser(5, "fixer", {0, 0, 1}, {0, 0, 0, 0, 0, 0});
    addUser(6, QVariant(), {1, 1, 1}, {1, 1, 1, 1, 1, 1});
    struct Case {
        int uid;
        const char *role;
        bool admin, general, canView, common;
    } cases[] = {
        {1, "Admin", true, false, true, false},     {2, "General", false, true, true, false},
        {3, "", false, false, false, false},        {4, "ZELO", false, false, false, false},
        {5, "Common", false, false, false, true},   {6, "", false, true, true, false},  // Null name
        {99, "", false, false, false, false},       // no such user
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.uid);
        // canViewRecords() and isCommonUser() take no uid, so the context must hold this user
        // before they are called.
        hv::ctx().currentUID = c.uid;
        hv::ctx().userRole = hv::getUserRole(c.uid);
        EXPECT_EQ(hv::ctx().userRole, c.role);
        EXPECT_EQ(hv::isAdministrator(c.uid), c.admin);
        EXPECT_EQ(hv::isGeneralUser(c.uid), c.general);
        EXPECT_EQ(hv::canViewRecords(), c.canView);
        EXPECT_EQ(hv::isCommonUser(), c.common);
    }
    // Lower case is not the role: "Common" counted for user 5 above, "common" does not.
    hv::ctx().userRole = "common";
    EXPECT_FALSE(hv::isCommonUser());
}

TEST_P(RightsTest, TheAdministratorPassesEveryRightWhateverTheFlags)
{
    // Both spellings of the name must count, and with all flags 0 nothing else could grant a
    // right.
    addUser(1, "ADMINISTRATOR", {0, 0, 0}, {0, 0, 0, 0, 0, 0});
    addUser(2, "administrator", {0, 0, 0}, {0, 0, 0, 0, 0, 0});
    for (Right r : AllRights) {
        EXPECT_TRUE(hv::hasRight(r, 1)) << hv::rightColumn(r).toStdString();
        EXPECT_TRUE(hv::hasRight(r, 2)) << hv::rightColumn(r).toStdString();
    }
}

TEST_P(RightsTest, EachRightReadsItsOwnFlagAtTheMomentOfTheCheck)
{
    // User 10 + i holds right i alone: i = 2 gives UID 12 with only GDelete. General is 1 for all
    // six, so the refusals below also show that this role brings no rights.
    for (int i = 0; i < 6; ++i) {
        QVariantList v{10 + i, QStringLiteral("u%1").arg(i), 1, 0, 0};
        for (int j = 0; j < 6; ++j)
            v << (i == j ? 1 : 0);
        hv::exec(db(),
                 "INSERT INTO UserProfile (UID, UName, General, ZELO, Common, GAdd, GEdit, GDelete, ZeAdd, ZeEdit, ZeDelete)"
                 " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 v);
    }
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j)
            EXPECT_EQ(hv::hasRight(AllRights[j], 10 + i), i == j) << i << " " << j;

    // A right taken away while logged in counts at the next check; Null is no right.
    hv::exec(db(), "UPDATE UserProfile SET GDelete = 0 WHERE UID = 12");
    // UID 12 passed this same check in the loop above, so a flag remembered from then would fail
    // here.
    EXPECT_FALSE(hv::hasRight(Right::GDelete, 12));
    hv::exec(db(), "UPDATE UserProfile SET GAdd = NULL WHERE UID = 10");
    EXPECT_FALSE(hv::hasRight(Right::GAdd, 10));
    // A uid without a row is refused each right and raises no error.
    for (Right r : AllRights)
        EXPECT_FALSE(hv::hasRight(r, 99));
}

HV_DB_TEST_SUITE(RightsTest);

} // namespace
