// A new fiscal-year database cut off at any moment of its creation (the
// process killed) is either absent, without tables, or complete with its
// Administrator; the build-up makes every such state one that admits the
// Administrator.
#include "uitest.h"

#include "frame/checks.h"
#include "frame/connections.h"
#include "frame/dbserver.h"
#include "frame/sql.h"
#include "frame/ui/buildup.h"
#include "frame/ui/passwords.h"
#include "frame/ui/yeardb.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

namespace hv::test {
namespace {

class YearDbKillTest : public UiDbTest {
protected:
    // Starts the helper on a new database; returns the database's name.
    QString start(QProcess &p, const QString &stem)
    {
        const QString name = newDatabaseName(stem);
        p.setProgram(QStringLiteral(HALVOREN_YEARDB_HELPER));
        p.setArguments({server().sqlServerName.isEmpty() ? QStringLiteral(".") : server().sqlServerName,
                        server().sqlLogin, name});
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start();
        EXPECT_TRUE(p.waitForStarted());
        return name;
    }

    // What a cut-off creation left: "none", "empty" (no user table) or the accounts.
    QString stateOf(const QString &name)
    {
        auto s = dbServer();
        if (!s->databaseExists(name))
            return QStringLiteral("none");
        const QString conn = QStringLiteral("hv_test_killed");
        QString state;
        {
            QSqlDatabase db = s->open(conn, name);
            if (!tableExists(db, QStringLiteral("UserProfile")))
                state = QStringLiteral("empty");
            else
                for (const QSqlRecord &r : rows(db, QStringLiteral("SELECT UName FROM UserProfile")))
                    state += r.value(0).toString();
            db.close();
        }
        QSqlDatabase::removeDatabase(conn);
        return state;
    }
};

TEST_P(YearDbKillTest, KilledCreationIsAbsentEmptyOrCompleteAndBuildUpAdmitsTheAdministrator)
{
    qputenv("HALVOREN_ADMIN_PASSWORD", "kill-Pass");
    // One full run gives the time a creation takes on this machine.
    QElapsedTimer timer;
    {
        QProcess p;
        timer.start();
        const QString name = start(p, QStringLiteral("kfull"));
        ASSERT_TRUE(p.waitForFinished(60000));
        ASSERT_EQ(p.exitCode(), 0);
        EXPECT_EQ(stateOf(name), QStringLiteral("Administrator"));
    }
    const qint64 full = std::max<qint64>(timer.elapsed(), 20);

    const int kills = 8;
    for (int k = 0; k < kills; ++k) {
        const qint64 at = full * k / kills;
        SCOPED_TRACE(QStringLiteral("killed after %1 of %2 ms").arg(at).arg(full).toStdString());
        QProcess p;
        const QString name = start(p, QStringLiteral("kill"));
        QThread::msleep(static_cast<unsigned long>(at));
        p.kill();
        p.waitForFinished(60000);

        const QString state = stateOf(name);
        EXPECT_TRUE(state == QStringLiteral("none") || state == QStringLiteral("empty")
                    || state == QStringLiteral("Administrator"))
            << "a cut-off creation left: " << str(state);
        if (state == QStringLiteral("none"))
            continue;

        ctx().server.databaseName = name;
        BuildupLogic b;
        EXPECT_TRUE(b.build());
        const QVariant pwd = scalar(mainDb(), QStringLiteral("SELECT Pwd FROM UserProfile WHERE UName = ?"),
                                    QStringLiteral("Administrator"));
        EXPECT_TRUE(verifyPassword(pwd.toString(), QStringLiteral("kill-Pass")));
        removeConnection(MainConn);
    }
    qunsetenv("HALVOREN_ADMIN_PASSWORD");
}

HV_DB_TEST_SUITE(YearDbKillTest);

} // namespace
} // namespace hv::test
