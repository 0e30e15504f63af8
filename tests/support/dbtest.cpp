/*
 * Prepares and removes what a test runs on: a temporary data folder, a reset context, a prompter
 * and, for DbTest, a database on the engine of its parameter. On PostgreSQL, SetUp clones a
 * template that pgTemplate builds at most once per schema hash, and AdminConn stays open between
 * tests to create and drop databases. Names gathered in toDrop_ tie creation to TearDown, which
 * closes the test's own connections before it drops the databases and deletes the folder.
 */
#include "support/dbtest.h"

#include "calendar/error.h"
#include "frame/connections.h"
#include "frame/readerlogin.h"
#include "frame/sql.h"
#include "schema/table.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <atomic>

namespace hv::test {

namespace {

const QString AdminConn = QStringLiteral("hv_test_admin");

// A failed ASSERT_TRUE returns from this helper only, so a caller that goes on to use the folder
// has to check HasFatalFailure() itself.
void setupHome(std::unique_ptr<QTemporaryDir> &home)
{
    home = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/halvoren-test-XXXXXX"));
    ASSERT_TRUE(home->isValid()) << "cannot make a temporary data folder";
    qputenv("HALVOREN_HOME", home->path().toLocal8Bit());
    resetContext();
}

// AdminConn is not in the list: DbTest::TearDown still drops databases through it afterwards, and
// later tests reuse it.
void dropAllConnections()
{
    for (const QString &name : {MainConn, ConfigConn, ScratchConn, SourceYearConn, TargetYearConn})
        removeConnection(name);
}

// The folder goes last, since home.reset() deletes it with its contents and no connection should
// still hold a file in it.
void teardownHome(std::unique_ptr<QTemporaryDir> &home)
{
    dropAllConnections();
    resetContext();
    qunsetenv("HALVOREN_HOME");
    home.reset();
}

QSqlDatabase pgConnect(const QString &connectionName, const ServerSettings &s, const QString &dbName)
{
    removeConnection(connectionName);
    const ServerAddress a = parseServerName(s.sqlServerName);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
    db.setHostName(a.host);
    // A port of zero or less is not passed on, which leaves the choice to the client library's
    // default.
    if (a.port > 0)
        db.setPort(a.port);
    db.setUserName(s.sqlLogin);
    db.setPassword(s.sqlPassword);
    db.setDatabaseName(dbName);
    if (!db.open())
        throw AppError(ErrDatabase, db.lastError().text());
    return db;
}

// The process's one connection to the server's maintenance database.
QSqlDatabase pgAdmin(const ServerSettings &s)
{
    if (QSqlDatabase::contains(AdminConn)) {
        // The false keeps Qt from reopening a closed connection here. This handle leaves scope
        // before pgConnect removes the old connection, which Qt would otherwise report as still in
        // use.
        QSqlDatabase db = QSqlDatabase::database(AdminConn, false);
        if (db.isOpen())
            return db;
    }
    QSqlDatabase db = pgConnect(AdminConn, s, QStringLiteral("postgres"));
    // Silences notices such as the one DROP DATABASE IF EXISTS gives for a missing database.
    QSqlQuery(db).exec(QStringLiteral("SET client_min_messages = warning"));
    return db;
}

// A template database holding the current schema, made once per schema version
// by whichever test process comes first.
QString pgTemplate(const ServerSettings &s)
{
    // Set only after everything succeeded, so a failed build is tried again by the next test of
    // this process.
    static QString name;
    if (!name.isEmpty())
        return name;
    QSqlDatabase admin = pgAdmin(s);
    // The name is derived from the SQL that creates the schema, so a changed column or index leads
    // to a new template instead of reusing an outdated one.
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const schema::Table &t : schema::yearTables()) {
        hash.addData(schema::createTableSql(admin, t).toUtf8());
        for (const schema::Index &ix : t.indexes)
            hash.addData(schema::createIndexSql(t, ix).toUtf8());
    }
    hash.addData(ReaderRole.toUtf8()); // its grants are part of the template
    // Stands for the reader's setup, which the table SQL doesn't show; a change to that setup
    // needs a change of this text to get a new template.
    hash.addData(QByteArrayLiteral("a login reading the year's tables by name, its password kept in the year"));
    const QString candidate = QStringLiteral("hvtpl_") + QString::fromLatin1(hash.result().toHex().left(16));

    // The lock belongs to the admin session, not to a transaction, so it lasts until it is
    // unlocked or the connection ends. Processes that waited here find the finished template in
    // the check below.
    exec(admin, QStringLiteral("SELECT pg_advisory_lock(hashtext('halvoren.test.template'))"));
    try {
        if (!hasRow(admin, QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), candidate)) {
            // Built under another name and renamed at the end, so a run that dies midway leaves
            // only a _build database, which the next one drops.
            const QString build = candidate + QStringLiteral("_build");
            exec(admin, QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(build));
            // template0 permits an encoding and locale other than the server's own, and the C
            // locale makes text sort alike on every server.
            exec(admin, QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE template0 ENCODING 'UTF8' "
                                       "LC_COLLATE 'C' LC_CTYPE 'C'")
                            .arg(build));
            {
                const QString conn = QStringLiteral("hv_test_template");
                QSqlDatabase db = pgConnect(conn, s, build);
                inTransaction(db, [&] { schema::createYearSchema(db); });
                ensureReaderRole(db);
                // A reader an earlier run made keeps a password nobody here knows; this server trusts every
                // login, so any password the year holds lets the tests log in with it.
                exec(db, QStringLiteral("INSERT INTO %1 (login, password) VALUES (?, 'trusted') ON CONFLICT DO NOTHING")
                             .arg(ReaderLoginTable),
                     ReaderRole);
                // The handle must be released before removeDatabase, and the session closed before
                // the rename, which PostgreSQL refuses while anyone is connected.
                db.close();
                db = QSqlDatabase();
                QSqlDatabase::removeDatabase(conn);
            }
            exec(admin, QStringLiteral("ALTER DATABASE \"%1\" RENAME TO \"%2\"").arg(build, candidate));
            exec(admin, QStringLiteral("ALTER DATABASE \"%1\" IS_TEMPLATE true").arg(candidate));
        }
    } catch (...) {
        // A plain QSqlQuery reports failure without throwing, so the original exception is the one
        // passed on.
        QSqlQuery(admin).exec(QStringLiteral("SELECT pg_advisory_unlock(hashtext('halvoren.test.template'))"));
        throw;
    }
    exec(admin, QStringLiteral("SELECT pg_advisory_unlock(hashtext('halvoren.test.template'))"));
    name = candidate;
    return name;
}

// PostgreSQL refuses to copy a database that has other sessions, so nothing may stay connected to
// the template.
void pgClone(const ServerSettings &s, const QString &name)
{
    const QString tpl = pgTemplate(s);
    exec(pgAdmin(s), QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE \"%2\"").arg(name, tpl));
}

} // namespace

QString engineName(Engine e)
{
    return e == Engine::Postgres ? QStringLiteral("Postgres") : QStringLiteral("Sqlite");
}

void PrintTo(Engine e, std::ostream *os)
{
    *os << engineName(e).toStdString();
}

std::optional<ServerSettings> postgresFromEnv()
{
    const QString host = qEnvironmentVariable("HALVOREN_TEST_PG_HOST");
    if (host.isEmpty())
        return std::nullopt;
    ServerSettings s;
    const QString port = qEnvironmentVariable("HALVOREN_TEST_PG_PORT");
    // Host "localhost" with port "5433" becomes "localhost:5433", the form pgConnect has parsed
    // again.
    s.sqlServerName = port.isEmpty() ? host : host + QLatin1Char(':') + port;
    s.sqlLogin = qEnvironmentVariable("HALVOREN_TEST_PG_USER");
    return s;
}

// Stem "hvt" in process 4711 gives "hvt_4711_1_" and ten hex digits at the first call; the counter
// separates calls within a process, the random token reused process numbers.
QString uniqueName(const QString &stem)
{
    static std::atomic<int> counter{0};
    const QString token = QUuid::createUuid().toString(QUuid::Id128).left(10);
    return QStringLiteral("%1_%2_%3_%4").arg(stem).arg(QCoreApplication::applicationPid()).arg(++counter).arg(token);
}

void HomeTest::SetUp()
{
    setupHome(home_);
    installed_ = std::make_unique<ScopedPrompter>(prompts);
}

void HomeTest::TearDown()
{
    installed_.reset();
    teardownHome(home_);
}

void DbTest::SetUp()
{
    setupHome(home_);
    if (HasFatalFailure())
        return;
    installed_ = std::make_unique<ScopedPrompter>(prompts);

    if (isPg()) {
        const auto pg = postgresFromEnv();
        if (!pg) {
            // FAIL and GTEST_SKIP both return from SetUp, so no database is made.
            if (qEnvironmentVariable("CI") == QLatin1String("true"))
                FAIL() << "PostgreSQL test server required under CI=true: HALVOREN_TEST_PG_HOST is not set "
                          "(run the tests through scripts/run-tests.sh).";
            GTEST_SKIP() << "PostgreSQL case skipped: HALVOREN_TEST_PG_HOST is not set (make test starts a server).";
        }
        server_ = *pg;
    } else {
        server_ = ServerSettings{};
        // dbServer() passes only server_ to makeDbServer, so this must be set before its first
        // use.
        server_.sqlServerName = QStringLiteral(".");
    }

    try {
        dbName_ = newDatabaseName(QStringLiteral("hvt"));
        if (isPg())
            pgClone(server_, dbName_);
        else
            dbServer()->createDatabase(dbName_);
        server_.databaseName = dbName_;
        ctx().server = server_;
        dbServer()->open(MainConn, dbName_);
    } catch (const AppError &e) {
        FAIL() << "cannot create the test database: " << e.description().toStdString();
    }
}

// Runs after a failed or skipped SetUp too, so each step copes with parts that were never made.
void DbTest::TearDown()
{
    installed_.reset();
    dropAllConnections();
    // Without AdminConn this process has cloned nothing, and pgAdmin would only try to reach a
    // server that may be absent.
    if (isPg() && QSqlDatabase::contains(AdminConn)) {
        for (const QString &name : std::as_const(toDrop_)) {
            // Caught per name, so one failed drop is reported and the rest are still tried.
            try {
                exec(pgAdmin(server_), QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(name));
            } catch (const AppError &e) {
                ADD_FAILURE() << "cannot drop " << name.toStdString() << ": " << e.description().toStdString();
            }
        }
    }
    toDrop_.clear();
    teardownHome(home_);
}

QSqlDatabase DbTest::db() const
{
    return QSqlDatabase::database(MainConn, false);
}

QString DbTest::newDatabaseName(const QString &stem)
{
    const QString name = uniqueName(stem);
    // Noted before the database exists, so one whose creation fails halfway is dropped as well; IF
    // EXISTS covers one never made.
    if (isPg())
        toDrop_.append(name);
    return name;
}

void DbTest::dropAtEnd(const QString &name)
{
    if (isPg())
        toDrop_.append(name);
}

void DbTest::injectFailure(const QString &table, const QString &statement)
{
    // "TeacherInfo" and "UPDATE" give hv_fail_teacherinfo_update. Both engines fire per row, so a
    // statement that touches no row still succeeds.
    const QString trigger = QStringLiteral("hv_fail_%1_%2").arg(table.toLower(), statement.toLower());
    QSqlQuery q(db());
    if (isPg()) {
        // OR REPLACE lets several triggers in one database share the function.
        ASSERT_TRUE(q.exec("CREATE OR REPLACE FUNCTION hv_test_fail() RETURNS trigger LANGUAGE plpgsql AS "
                           "$$ BEGIN RAISE EXCEPTION 'injected failure'; END $$"));
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW EXECUTE FUNCTION "
                                          "hv_test_fail()")
                               .arg(trigger, statement, table)));
    } else {
        // ABORT undoes the statement but leaves an open transaction usable, whereas PostgreSQL
        // refuses further work until a rollback.
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 BEGIN SELECT RAISE(ABORT, "
                                          "'injected failure'); END")
                               .arg(trigger, statement, table)));
    }
}

// Only creates the database: MainConn and the context stay on the test's own one.
QString DbTest::createScratchYearDatabase(const QString &stem)
{
    const QString name = newDatabaseName(stem);
    if (isPg())
        pgClone(server_, name);
    else
        dbServer()->createDatabase(name);
    return name;
}

} // namespace hv::test
