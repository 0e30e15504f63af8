// The user-accounts window's logic on both engines.
#include "frame/admin/useraccounts.h"
#include "frame/context.h"
#include "frame/sql.h"
#include "frame/ui/passwords.h"
#include "support/dbtest.h"

#include <gmock/gmock.h>

namespace {

using hv::UserAccounts;
using hv::UserAccountView;
using hv::UserRole;
using Kind = hv::test::RecordingPrompter::Kind;

// Fixture with three accounts: an administrator, ram with the General role and sita with the ZELO
// role. The tests drive UserAccounts as its window would: add or edit begins an entry, the setters
// fill it, closeOrSave checks and stores it, and a second add or edit cancels it. Questions are
// answered from a queue in the prompter, so an answer has to be queued before the call that asks.
class UserAccountsTest : public hv::test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip or a fatal failure in the base class only leaves that function. Without this
        // check the inserts would run on a database that may not be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        addUser(1, "Administrator", 1, 0, 0, 0);
        addUser(2, "ram", 0, 1, 0, 0);
        addUser(3, "sita", 0, 0, 1, 0);
        hv::ctx().currentUID = 1;
    }
    void TearDown() override
    {
        // One test sets this variable for the whole process; it is cleared after every test so
        // that it cannot affect the next.
        qunsetenv("HALVOREN_DEVELOPER_PASSWORD");
        DbTest::TearDown();
    }

    void addUser(int uid, const QString &name, int admin, int general, int zelo, int common)
    {
        // Every account starts with the password old and the same fixed rights, so a test can see
        // whether a save has touched them.
        hv::exec(db(),
                 "INSERT INTO UserProfile (UID, UName, Pwd, Admin, General, ZELO, Common, GAdd, GEdit, GDelete,"
                 " ZeAdd, ZeEdit, ZeDelete) VALUES (?, ?, ?, ?, ?, ?, ?, 1, 0, 1, 0, 1, 0)",
                 QVariantList{uid, name, hv::hashPassword(QStringLiteral("old")), admin, general, zelo, common});
    }
    int userCount() { return hv::intOr(hv::scalar(db(), "SELECT COUNT(*) FROM UserProfile")); }
    QSqlRecord userRow(int uid)
    {
        auto r = hv::firstRow(db(), "SELECT * FROM UserProfile WHERE UID = ?", uid);
        EXPECT_TRUE(r.has_value()) << "no user " << uid;
        // After a missing user the test goes on with an empty record, because a function that
        // returns a value cannot use ASSERT.
        return r.value_or(QSqlRecord());
    }
    static int field(const QSqlRecord &r, const char *name) { return hv::intOr(r.value(QString::fromLatin1(name).toLower())); }

    // Starts adding and types a name and a password.
    void startAdding(UserAccounts &ua, const QString &name, const QString &password, UserRole role = UserRole::General)
    {
        // add() also serves as Cancel, so the object must be browsing here; during an entry this
        // call would abandon it.
        ua.add();
        ua.setName(name);
        ua.setPassword(password);
        ua.setRole(role);
    }
};

TEST_P(UserAccountsTest, BrowsingShowsEachAccountButNeverItsPassword)
{
    addUser(4, "nobody", 0, 0, 0, 0);
    UserAccounts ua;
    ua.open();
    // A reference and not a copy: it shows the state after each later call without being fetched
    // again.
    const UserAccountView &v = ua.view();
    EXPECT_EQ(v.id, "1");
    EXPECT_EQ(v.name, "Administrator");
    EXPECT_TRUE(v.password.isEmpty());
    EXPECT_TRUE(v.adminTicked);
    EXPECT_FALSE(v.nameEnabled);
    EXPECT_TRUE(v.nameLocked && v.passwordLocked);
    EXPECT_FALSE(v.rolesEnabled);
    EXPECT_EQ(hv::ctx().selectedUserName, "Administrator");

    ua.back();
    EXPECT_EQ(ua.view().id, "1") << "the first account stays at the front end";

    // The last step is repeated on purpose: at the end of the list next() stays on account 4.
    struct Step {
        const char *id, *name;
        UserRole role;
    } steps[] = {{"2", "ram", UserRole::General}, {"3", "sita", UserRole::Zelo}, {"4", "nobody", UserRole::None},
                 {"4", "nobody", UserRole::None}};
    for (const Step &s : steps) {
        ua.next();
        EXPECT_EQ(v.id, s.id);
        EXPECT_EQ(v.name, s.name);
        EXPECT_EQ(v.role, s.role);
        EXPECT_FALSE(v.adminTicked);
        EXPECT_TRUE(v.nameEnabled);
        EXPECT_TRUE(v.password.isEmpty());
    }
    EXPECT_TRUE(prompts.empty());
}

TEST_P(UserAccountsTest, AddingRefusesEachBadEntryWithItsMessage)
{
    // The cases below type this password as secret1 and SECRET1, so the comparison has to ignore
    // letter case.
    qputenv("HALVOREN_DEVELOPER_PASSWORD", "Secret1");
    struct Case {
        const char *name, *password;
        Kind kind;
        const char *message;
        UserAccountView::Focus focus;
    } cases[] = {
        {"", "pw", Kind::Info, "Enter UserName.", UserAccountView::Focus::Name},
        {"   ", "pw", Kind::Info, "Enter UserName.", UserAccountView::Focus::Name},
        {"bob", "", Kind::Info, "Enter Password.", UserAccountView::Focus::Password},
        {"ADMINISTRATOR", "pw", Kind::Critical, "System Administrator Account will not be added more.",
         UserAccountView::Focus::None},
        {"administrator", "pw", Kind::Critical, "System Administrator Account will not be added more.",
         UserAccountView::Focus::None},
        {"NORVIKEL", "secret1", Kind::Critical, "Do not use Developers Name as User and Password.",
         UserAccountView::Focus::None},
        {"norvikel", "SECRET1", Kind::Critical, "Do not use Developers Name as User and Password.",
         UserAccountView::Focus::None},
        {"RAM", "pw", Kind::Critical, "The Same Record Already Exists.", UserAccountView::Focus::None},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        prompts.clear();
        // A refused entry leaves the object in Adding, where the next startAdding would cancel
        // instead of begin; hence a new object per case.
        UserAccounts ua;
        ua.open();
        startAdding(ua, c.name, c.password);
        EXPECT_FALSE(ua.closeOrSave());
        // Exactly one message is expected: the first check that fails ends the attempt, and the
        // question whether to save is not reached. That is why no answer is queued in this loop.
        ASSERT_EQ(prompts.messages().size(), 1);
        EXPECT_EQ(prompts.messages()[0].kind, c.kind);
        EXPECT_EQ(prompts.messages()[0].text, c.message);
        EXPECT_EQ(ua.view().focus, c.focus);
        EXPECT_EQ(ua.mode(), UserAccounts::Mode::Adding);
        EXPECT_EQ(userCount(), 3);
    }

    // The reserved name with another password is an ordinary account.
    prompts.clear();
    // This entry passes the checks, so the question comes up and needs its Yes.
    prompts.queueAnswer(true);
    UserAccounts ua;
    ua.open();
    startAdding(ua, "Norvikel", "other");
    ua.closeOrSave();
    EXPECT_EQ(userCount(), 4);
}

TEST_P(UserAccountsTest, AddingSavesTheHashAndTheRoleAndShowsTheNewAccount)
{
    UserAccounts ua;
    ua.open();
    ua.next(); // "ram": cancelling returns here
    ua.add();
    const UserAccountView &v = ua.view();
    // The accounts 1 to 3 exist, so the new one is shown as 4 before anything is saved.
    EXPECT_EQ(v.id, "4");
    EXPECT_TRUE(v.name.isEmpty() && v.password.isEmpty());
    EXPECT_FALSE(v.nameLocked || v.passwordLocked);
    EXPECT_TRUE(v.rolesEnabled);
    EXPECT_EQ(v.role, UserRole::General);
    EXPECT_FALSE(v.adminTicked);
    // During an entry the Add button cancels and the Close button saves; the same two methods
    // serve both meanings, depending on the mode.
    EXPECT_EQ(v.addCaption, "Cancel");
    EXPECT_EQ(v.closeCaption, "Save");
    EXPECT_FALSE(v.editEnabled || v.deleteEnabled || v.backEnabled || v.nextEnabled);
    EXPECT_TRUE(v.addEnabled && v.closeEnabled);

    ua.add(); // Cancel
    EXPECT_EQ(ua.mode(), UserAccounts::Mode::Browsing);
    EXPECT_EQ(v.name, "ram");
    EXPECT_EQ(v.addCaption, "Add");
    EXPECT_EQ(v.closeCaption, "Close");
    EXPECT_FALSE(v.rolesEnabled);
    EXPECT_TRUE(v.nameLocked && v.passwordLocked);

    startAdding(ua, "hari", "pw1", UserRole::Common);
    prompts.queueAnswer(false);
    EXPECT_FALSE(ua.closeOrSave());
    EXPECT_EQ(ua.mode(), UserAccounts::Mode::Adding) << "Cancel on the question keeps the entry";
    EXPECT_EQ(userCount(), 3);
    EXPECT_EQ(prompts.texts(Kind::Ask), QStringList{"Are you sure to Add UserName and Password ?"});

    prompts.queueAnswer(true);
    // The result is false here as it was after the declined question, so it does not tell whether
    // anything was saved. The mode and the table do.
    EXPECT_FALSE(ua.closeOrSave());
    const QSqlRecord row = userRow(4);
    EXPECT_EQ(hv::textOr(row.value("uname")), "hari");
    const QString stored = hv::textOr(row.value("pwd"));
    EXPECT_NE(stored, "pw1");
    EXPECT_TRUE(hv::verifyPassword(stored, "pw1"));
    // Passwords are compared with their letter case, unlike user names.
    EXPECT_FALSE(hv::verifyPassword(stored, "PW1"));
    EXPECT_EQ(field(row, "Admin"), 0);
    EXPECT_EQ(field(row, "General"), 0);
    EXPECT_EQ(field(row, "ZELO"), 0);
    EXPECT_EQ(field(row, "Common"), 1);

    EXPECT_EQ(ua.mode(), UserAccounts::Mode::Browsing);
    EXPECT_EQ(v.name, "hari");
    EXPECT_TRUE(v.password.isEmpty());
    EXPECT_EQ(v.role, UserRole::Common);
    // The view shows the new account while the position is back at 0. The next step therefore
    // leads to ram in the second row, not to whatever follows hari.
    EXPECT_EQ(ua.position(), 0);
    ua.next();
    EXPECT_EQ(v.name, "ram") << "after a save the list stands at its first row";
}

TEST_P(UserAccountsTest, EditingTheAdministratorSetsOnlyANewPassword)
{
    UserAccounts ua;
    ua.open();
    ua.edit();
    const UserAccountView &v = ua.view();
    EXPECT_TRUE(v.nameLocked);
    EXPECT_TRUE(v.adminTicked);
    EXPECT_FALSE(v.rolesEnabled);
    EXPECT_FALSE(v.passwordLocked);
    EXPECT_TRUE(v.password.isEmpty()) << "a stored password is never put into the box";
    EXPECT_EQ(v.editCaption, "Cancel");
    EXPECT_EQ(v.closeCaption, "Update");
    EXPECT_FALSE(v.addEnabled || v.deleteEnabled || v.backEnabled || v.nextEnabled);

    // An empty box does not mean that the old password is kept: updating an account needs a
    // password typed in.
    EXPECT_FALSE(ua.closeOrSave());
    EXPECT_EQ(prompts.texts(Kind::Info), QStringList{"Enter Password."});
    EXPECT_EQ(v.focus, UserAccountView::Focus::Password);
    EXPECT_TRUE(hv::verifyPassword(hv::textOr(userRow(1).value("pwd")), "old"));

    ua.setName("Boss"); // the locked box cannot change the name
    ua.setPassword("new");
    prompts.queueAnswer(true);
    ua.closeOrSave();
    const QSqlRecord row = userRow(1);
    EXPECT_EQ(hv::textOr(row.value("uname")), "Administrator");
    EXPECT_TRUE(hv::verifyPassword(hv::textOr(row.value("pwd")), "new"));
    EXPECT_EQ(field(row, "Admin"), 1);
    EXPECT_EQ(ua.mode(), UserAccounts::Mode::Browsing);
    EXPECT_EQ(v.editCaption, "Edit");
    EXPECT_EQ(v.closeCaption, "Close");
}

TEST_P(UserAccountsTest, EditingAnAccountChecksTheNameAndWritesTheRole)
{
    UserAccounts ua;
    ua.open();
    ua.next(); // ram
    ua.edit();
    const UserAccountView &v = ua.view();
    EXPECT_FALSE(v.nameLocked);
    EXPECT_TRUE(v.rolesEnabled);

    // Another account already holds this name in small letters, so the check for duplicates has to
    // ignore case.
    ua.setName("SITA");
    ua.setPassword("x");
    EXPECT_FALSE(ua.closeOrSave());
    EXPECT_EQ(prompts.texts(Kind::Critical), QStringList{"The Same Record Already Exists."});
    EXPECT_EQ(hv::textOr(userRow(2).value("uname")), "ram");

    ua.setName("");
    prompts.clear();
    ua.closeOrSave();
    EXPECT_EQ(prompts.texts(Kind::Info), QStringList{"Enter UserName."});
    EXPECT_EQ(v.focus, UserAccountView::Focus::Name);

    // Keeping its own name passes; the role becomes ZELO, the rights stay.
    ua.setName("ram");
    ua.setRole(UserRole::Zelo);
    prompts.clear();
    prompts.queueAnswer(false);
    ua.closeOrSave();
    EXPECT_EQ(prompts.texts(Kind::Ask), QStringList{"Are you sure to Update UserName and Password ?"});
    EXPECT_EQ(ua.mode(), UserAccounts::Mode::Editing);
    prompts.queueAnswer(true);
    ua.closeOrSave();
    const QSqlRecord row = userRow(2);
    EXPECT_EQ(field(row, "General"), 0);
    EXPECT_EQ(field(row, "ZELO"), 1);
    EXPECT_EQ(field(row, "Common"), 0);
    EXPECT_EQ(field(row, "Admin"), 0);
    // These two flags were set to 1 when the account was inserted; a change of role must not reset
    // them.
    EXPECT_EQ(field(row, "GAdd"), 1);
    EXPECT_EQ(field(row, "ZeEdit"), 1);
    EXPECT_TRUE(hv::verifyPassword(hv::textOr(row.value("pwd")), "x"));
    EXPECT_EQ(v.name, "ram");
    EXPECT_EQ(ua.position(), 0);

    // Cancel abandons an edit.
    ua.edit();
    ua.setName("changed");
    ua.edit();
    EXPECT_EQ(ua.mode(), UserAccounts::Mode::Browsing);
    // Cancelling shows the row at the current position. The save before had put that at 0, so the
    // administrator appears and not ram.
    EXPECT_EQ(v.name, "Administrator");
    EXPECT_EQ(hv::textOr(userRow(2).value("uname")), "ram");
}

TEST_P(UserAccountsTest, DeletingKeepsTheLastTheAdministratorAndTheAccountInUse)
{
    UserAccounts ua;
    ua.open();
    ua.remove();
    EXPECT_EQ(prompts.texts(Kind::Info), QStringList{"The Administrator's account cannot be deleted."});

    // Moving the login to ram lets the next refusal come from the rule about the account in use.
    hv::ctx().currentUID = 2;
    ua.next(); // ram, the account in use
    prompts.clear();
    ua.remove();
    EXPECT_EQ(prompts.texts(Kind::Info), QStringList{"The account in use cannot be deleted."});
    EXPECT_EQ(userCount(), 3);

    ua.next(); // sita
    prompts.clear();
    prompts.queueAnswer(false);
    ua.remove();
    EXPECT_EQ(prompts.texts(Kind::Ask), QStringList{"Are you sure to delete the record ?"});
    EXPECT_EQ(userCount(), 3);

    prompts.queueAnswer(true);
    ua.remove();
    EXPECT_EQ(userCount(), 2);
    EXPECT_FALSE(hv::hasRow(db(), "SELECT 1 FROM UserProfile WHERE UID = 3"));
    // After a deletion the list starts again at its first row.
    EXPECT_EQ(ua.view().name, "Administrator");
    EXPECT_EQ(ua.position(), 0);

    // With one account left nothing is deleted, whoever it is.
    hv::exec(db(), "DELETE FROM UserProfile WHERE UID <> 2");
    // The one account left is ram. With the login on 1 it is neither the administrator nor in use,
    // so only the rule about the last account can refuse.
    hv::ctx().currentUID = 1;
    // The list was read before the rows were deleted directly, so it has to be loaded again.
    ua.open();
    prompts.clear();
    ua.remove();
    EXPECT_EQ(prompts.texts(Kind::Info),
              QStringList{"At Least A User and Password should exist as default user and password."});
    EXPECT_EQ(userCount(), 1);
}

TEST_P(UserAccountsTest, TooLongNameOrPasswordIsRefusedAndNothingSaved)
{
    const QString long31(31, QLatin1Char('n'));
    // Each pair makes one value 31 characters long and keeps the other valid, so both limits are
    // tested on their own.
    for (const auto &[name, password] : {std::pair{long31, QStringLiteral("pw")}, std::pair{QStringLiteral("bob"), long31}}) {
        UserAccounts ua;
        ua.open();
        startAdding(ua, name, password);
        // With Yes queued, a declined question cannot be the reason why nothing is saved.
        prompts.queueAnswer(true);
        EXPECT_THROW(ua.closeOrSave(), hv::AppError);
        EXPECT_EQ(userCount(), 3);
    }
    UserAccounts ua;
    ua.open();
    // Both values at exactly 30 characters are still accepted, which fixes the limit between 30
    // and 31.
    startAdding(ua, QString(30, QLatin1Char('n')), QString(30, QLatin1Char('p')));
    prompts.queueAnswer(true);
    ua.closeOrSave();
    EXPECT_EQ(userCount(), 4);
}

HV_DB_TEST_SUITE(UserAccountsTest);

} // namespace
