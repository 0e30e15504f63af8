// The build-up of a fiscal-year database: created when missing, completed when
// it lacks tables, never stripped of its user accounts.
#include "uitest.h"

#include "frame/checks.h"
#include "frame/connections.h"
#include "frame/context.h"
#include "frame/dbserver.h"
#include "frame/sql.h"
#include "frame/ui/buildupwindow.h"
#include "frame/ui/passwords.h"
#include "frame/ui/yeardb.h"
#include "schema/table.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace hv::test {
namespace {

// Runs the build-up window against a database each test first puts into a certain state. build()
// takes no argument: the window works from ctx().server, so a test must set the database name
// there before calling it.
class BuildupTest : public UiDbTest {
protected:
    // The Admin flag is 0 even for a user named as administrator. The password is stored hashed,
    // so tests check it with verifyPassword() and not by comparing text.
    void addUser(int uid, const QString &name, const QString &password)
    {
        exec(db(), QStringLiteral("INSERT INTO UserProfile (UID, UName, Pwd, %1) VALUES (?, ?, ?, 0)").arg(qi(QStringLiteral("Admin"))),
             uid, name, hashPassword(password));
    }
    // One "UID name" text per account, in UID order, so a whole table compares with a plain list.
    QStringList users(const QSqlDatabase &on)
    {
        QStringList out;
        for (const QSqlRecord &r : rows(on, QStringLiteral("SELECT UID, UName FROM UserProfile ORDER BY UID")))
            out << r.value(0).toString() + QLatin1Char(' ') + r.value(1).toString();
        return out;
    }
    // Makes one pass and returns whether it succeeded. The button checks hold for a failed pass as
    // well, so every test that calls this also tests them.
    bool build()
    {
        BuildupWindow w;
        // The window must be shown: a child of a hidden window is never visible, and the Panel
        // check below would then prove nothing.
        w.show();
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Build-up Server Database"));
        EXPECT_FALSE(w.closeButton()->isEnabled());
        // The end state is checked right after the click, so the pass has to be over when click()
        // returns.
        w.buildButton()->click();
        EXPECT_FALSE(w.buildButton()->isEnabled()) << "one pass";
        EXPECT_TRUE(w.closeButton()->isEnabled());
        EXPECT_FALSE(w.findChild<QWidget *>(QStringLiteral("Panel"))->isVisible());
        return w.logic().succeeded;
    }
};

TEST_P(BuildupTest, ReadyDatabaseIsLeftAsItIs)
{
    addUser(5, QStringLiteral("clerk"), QStringLiteral("pw"));
    ctx().server.databaseName = dbName();
    EXPECT_TRUE(build());
    EXPECT_EQ(users(mainDb()), QStringList{QStringLiteral("5 clerk")}) << "not even an Administrator is added";
    EXPECT_TRUE(boxes().shown().isEmpty());
}

TEST_P(BuildupTest, DatabaseWithTablesButNoAccountGetsTheAdministrator)
{
    // What a creation cut off after its tables but before its first account left.
    exec(db(), QStringLiteral("DELETE FROM UserProfile"));
    ctx().server.databaseName = dbName();
    // Readiness does not depend on accounts: the tables are complete although UserProfile is
    // empty, so the pass must look for accounts separately.
    ASSERT_TRUE(isSchemaReady());
    EXPECT_TRUE(build());
    EXPECT_EQ(users(mainDb()), QStringList{QStringLiteral("1 Administrator")});
    EXPECT_TRUE(verifyPassword(textOr(scalar(mainDb(), QStringLiteral("SELECT Pwd FROM UserProfile"))),
                               QStringLiteral("admin")));
    EXPECT_TRUE(boxes().shown().isEmpty());
}

TEST_P(BuildupTest, IncompleteDatabaseGetsItsTablesAndKeepsItsUsers)
{
    // The added account takes the UID after the clerk's, 5 + 1 = 6. In the second case the
    // upper-case name already counts as the administrator, so none is added.
    const struct {
        const char *existingAdmin;   // nullptr: none
        QStringList expected;
    } cases[] = {
        {nullptr, {QStringLiteral("5 clerk"), QStringLiteral("6 Administrator")}},
        {"ADMINISTRATOR", {QStringLiteral("1 ADMINISTRATOR"), QStringLiteral("5 clerk")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.existingAdmin ? c.existingAdmin : "no administrator");
        // Both cases use the same database, so the accounts of the first must go before the clerk
        // is added again. The tables dropped below exist in the second round because the first
        // pass rebuilt them.
        exec(db(), QStringLiteral("DELETE FROM UserProfile"));
        addUser(5, QStringLiteral("clerk"), QStringLiteral("pw"));
        if (c.existingAdmin)
            addUser(1, QString::fromLatin1(c.existingAdmin), QStringLiteral("kept"));
        exec(db(), QStringLiteral("DROP TABLE School"));
        exec(db(), QStringLiteral("DROP TABLE Bank"));
        ctx().server.databaseName = dbName();
        // Makes sure the dropped tables are noticed; otherwise the pass would have nothing to
        // complete.
        ASSERT_FALSE(isSchemaReady());

        EXPECT_TRUE(build());
        QSqlDatabase main = mainDb();
        EXPECT_TRUE(tableExists(main, QStringLiteral("School")));
        EXPECT_TRUE(tableExists(main, QStringLiteral("Bank")));
        EXPECT_EQ(users(main), c.expected);
        const QString adminPwd = textOr(scalar(main, QStringLiteral("SELECT Pwd FROM UserProfile WHERE UName = ?"),
                                               QStringLiteral("Administrator")));
        if (!c.existingAdmin) {
            EXPECT_TRUE(verifyPassword(adminPwd, QStringLiteral("admin")));
        }
        // The clerk's old password still works, so the row was kept and not written anew.
        EXPECT_TRUE(verifyPassword(textOr(scalar(main, QStringLiteral("SELECT Pwd FROM UserProfile WHERE UID = 5"))),
                                   QStringLiteral("pw")));
    }
}

TEST_P(BuildupTest, MissingDatabaseIsCreatedWithEveryTableAndTheAdministrator)
{
    // Replaces the default password of the first account. It is unset right after the pass, before
    // the checks, so that later tests get the default again.
    qputenv("HALVOREN_ADMIN_PASSWORD", "first-Pass");
    const QString name = newDatabaseName(QStringLiteral("bu"));
    ctx().server.databaseName = name;
    const bool ok = build();
    qunsetenv("HALVOREN_ADMIN_PASSWORD");
    EXPECT_TRUE(ok);
    // The success message is shown as a Critical box, so that kind alone does not mean a failure.
    EXPECT_EQ(boxes().texts(PromptKind::Critical), QStringList{buildup::Created});

    QSqlDatabase main = mainDb();
    for (const schema::Table &t : schema::yearTables())
        EXPECT_TRUE(tableExists(main, t.name)) << str(t.name);
    EXPECT_EQ(users(main), QStringList{QStringLiteral("1 Administrator")});
    const auto admin = firstRow(main, QStringLiteral("SELECT Pwd, %1, General, GAdd FROM UserProfile")
                                          .arg(qi(QStringLiteral("Admin"))));
    EXPECT_TRUE(verifyPassword(admin->value(0).toString(), QStringLiteral("first-Pass")));
    // The created account has the Admin flag set but not General.
    EXPECT_EQ(admin->value(1).toInt(), 1);
    EXPECT_EQ(admin->value(2).toInt(), 0);
}

TEST_P(BuildupTest, FailureIsReportedAndCloseStillEnabled)
{
    // Each engine fails in its own way: PostgreSQL by a server address that does not answer,
    // SQLite by a quote in the database name.
    ctx().server.sqlServerName = isPg() ? QStringLiteral("127.0.0.1:1") : QStringLiteral(".");
    ctx().server.databaseName = isPg() ? QStringLiteral("ZUB208081") : QStringLiteral("bad'name");
    EXPECT_FALSE(build());
    // The failure must be told once, not once per step.
    ASSERT_EQ(boxes().texts(PromptKind::Error).size(), 1);
}

HV_DB_TEST_SUITE(BuildupTest);

} // namespace
} // namespace hv::test
