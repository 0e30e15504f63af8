// Typed statements on the read-only query connection: what they may read, and
// that nothing they try changes the database, the session or another file.
#include "frame/connections.h"
#include "frame/fields.h"
#include "frame/lookups.h"
#include "frame/readonlyquery.h"
#include "frame/serversecrets.h"
#include "frame/sql.h"
#include "support/dbtest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace {

using hv::AppError;

bool isPostgresConn(const QSqlDatabase &db)
{
    return hv::isPostgres(db);
}

// The server session of a connection (0 on SQLite, which has none).
int sessionOf(const QSqlDatabase &c)
{
    return isPostgresConn(c) ? hv::scalar(c, "SELECT pg_backend_pid()").toInt() : 0;
}

// ---------------------------------------------------------------- the ";" test

TEST(SecondStatementTest, SemicolonCountsOnlyOutsideLiteralsNamesAndComments)
{
    struct Case {
        const char *text;
        bool refused;
    };
    const Case cases[] = {
        {"Select 1", false},
        {"Select 1;", false},                 // one trailing ";" is dropped
        {"Select 1 ;  \r\n ", false},
        {"Select 1;;", true},
        {"Select 1; DELETE FROM Master", true},
        {"Select 1;\nDELETE FROM Master;", true},
        {"Select 'a;b' as x", false},
        {"Select 'it''s; fine' as x", false},
        {"Select \"a;b\" from t", false},
        {"Select [Monthly;Total] from t", true},   // a SQLite name, but PostgreSQL would see the ";"
        {"Select 1 -- done; really\n", false},
        {"Select 1 /* a; b */", false},
        {"Select 1 /* /* nested */ ; */ ", true},  // SQLite ends the comment at the first "*/"
        {"Select E'\\'; DELETE FROM Master; --' as x", true},
        {"Select 'a\\'; DELETE FROM Master; --' as x", true}, // backslash-escaping strings
        {"Select $$a;b$$ as x", true},                        // SQLite reads "$" as a parameter
        {"Select 1 from t where a = ';' and b = \";\"", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(hv::holdsSecondStatement(QString::fromUtf8(c.text)), c.refused) << c.text;
    EXPECT_EQ(hv::withoutTrailingSemicolon(QStringLiteral("Select 1 ; \n")), QStringLiteral("Select 1 "));
    EXPECT_EQ(hv::withoutTrailingSemicolon(QStringLiteral("Select 1;;")), QStringLiteral("Select 1;"));
}

// ---------------------------------------------------------------- on both engines

// On PostgreSQL each test reads under a reader login of its own, made as the
// program makes halvoren_reader, so that what one test's statement does to the
// sessions of its login never reaches another test running beside it.
class ReadOnlyQueryTest : public hv::test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        hv::exec(db(), "INSERT INTO Master (SN, TranID, SID, tDate, Total) VALUES (1, 1, 7, '2081÷04÷01', 1500.5)");
        hv::exec(db(), "INSERT INTO UserProfile (UID, UName, Pwd, Admin) VALUES (1, 'Administrator', 'hash', 1)");
        hv::exec(db(), "INSERT INTO Bank (BID, Name) VALUES (1, 'a;b'), (2, NULL)");
        if (isPg()) {
            hv::exec(db(), "CREATE SEQUENCE hv_probe_seq");
            role_ = hv::test::uniqueName(QStringLiteral("hv_reader"));
            ASSERT_TRUE(hv::ensureReaderRole(db(), role_));
        }
        query_ = isPg() ? hv::openQueryDb(db(), QStringLiteral("hv_probe_query"), role_) : hv::queryDb();
        before_ = snapshot();
    }
    void TearDown() override
    {
        query_ = QSqlDatabase();
        hv::removeConnection(QStringLiteral("hv_probe_query"));
        if (!role_.isEmpty() && db().isOpen()) {
            hv::exec(db(), QStringLiteral("DROP OWNED BY \"%1\"").arg(role_));
            hv::exec(db(), QStringLiteral("DROP ROLE \"%1\"").arg(role_));
        }
        DbTest::TearDown();
    }

    // A query on the test's own query connection.
    hv::ReadOnlyQuery reader() const { return hv::ReadOnlyQuery(query_); }

    // Everything a statement could change: the rows of Master, UserProfile and
    // Bank, the tables and sequences, and the probe sequence's state.
    QStringList snapshot()
    {
        QStringList s;
        const char *const reads[] = {"SELECT SN, TranID, SID, tDate, Total FROM Master ORDER BY SN",
                                     "SELECT UID, UName, Pwd, Admin FROM UserProfile ORDER BY UID",
                                     "SELECT BID, Name FROM Bank ORDER BY BID"};
        for (const char *sql : reads)
            for (const QSqlRecord &r : hv::rows(db(), sql)) {
                QStringList cells;
                for (int c = 0; c < r.count(); ++c)
                    cells << r.value(c).toString();
                s << cells.join('|');
            }
        const QString objects =
            isPg() ? QStringLiteral("SELECT relname || ':' || relkind::text FROM pg_class c JOIN pg_namespace n ON "
                                    "n.oid = c.relnamespace WHERE nspname NOT IN ('pg_catalog', 'information_schema') "
                                    "AND nspname NOT LIKE 'pg_toast%' ORDER BY 1")
                   : QStringLiteral("SELECT type || ':' || name FROM sqlite_master ORDER BY 1");
        for (const QSqlRecord &r : hv::rows(db(), objects))
            s << r.value(0).toString();
        if (isPg())
            s << hv::scalar(db(), "SELECT last_value || ':' || is_called FROM hv_probe_seq").toString();
        return s;
    }

    // Runs text on the query connection and expects the engine to refuse it.
    void expectRefused(const QString &text)
    {
        try {
            reader().run(text);
            ADD_FAILURE() << "ran: " << text.toStdString();
        } catch (const AppError &e) {
            EXPECT_EQ(e.number(), hv::ErrDatabase) << text.toStdString();
            EXPECT_FALSE(e.description().isEmpty());
        }
    }

    // Another clerk's session, for a transaction of its own held open.
    QSqlDatabase openClerk() const
    {
        const QString clerk = QStringLiteral("hv_clerk");
        {
            QSqlDatabase other = QSqlDatabase::cloneDatabase(db(), clerk);
            EXPECT_TRUE(other.open());
        }
        return QSqlDatabase::database(clerk, false);
    }

    // The clerk's transaction still goes through after the runs; the session ends.
    void closeClerk(QSqlDatabase &other, hv::Transaction &clerkTx) const
    {
        clerkTx.commit();
        EXPECT_EQ(hv::scalar(db(), "SELECT Name FROM Bank WHERE BID = 2").toString(), "held");
        const QString clerk = other.connectionName();
        other = QSqlDatabase();
        hv::removeConnection(clerk);
    }

    QStringList before_;
    QString role_;
    QSqlDatabase query_;
};

TEST_P(ReadOnlyQueryTest, ReadsFieldsAndValuesAsTheEngineGivesThem)
{
    hv::ReadOnlyQuery q = reader();
    const hv::QueryResult r =
        q.run("Select Master.SID, Total as \"Monthly Total\", tDate, Total * 2 AS Twice, NULL AS Nada, "
              "'x;y' as Txt FROM Master;");
    ASSERT_EQ(r.rows.size(), 1);
    // PostgreSQL folds unquoted names to lower case; a quoted (or bracketed) alias keeps its case.
    const QStringList expected = isPg() ? QStringList{"sid", "Monthly Total", "tdate", "twice", "nada", "txt"}
                                        : QStringList{"SID", "Monthly Total", "tDate", "Twice", "Nada", "Txt"};
    EXPECT_EQ(r.fields, expected);
    // Plain text alike on both engines: numbers without a format, null as null.
    const QStringList &row = r.rows.first();
    EXPECT_EQ(row.mid(0, 4), (QStringList{"7", "1500.5", "2081÷04÷01", "3001"}));
    EXPECT_TRUE(row.at(4).isNull());
    EXPECT_EQ(row.at(5), QStringLiteral("x;y"));
    const QStringList numbers =
        q.run("Select 0.1 + 0.2 AS a, Total * 800 AS b, 1.0 / 3 AS c, -2.5 AS d, 1e20 AS e, '' AS f From Master")
            .rows.first();
    EXPECT_EQ(numbers.mid(0, 2), (QStringList{"0.3", "1200400"}));
    EXPECT_TRUE(numbers.at(2).startsWith("0.333333333333333")) << numbers.at(2).toStdString();
    EXPECT_EQ(numbers.at(3), "-2.5");
    EXPECT_FALSE(numbers.at(5).isNull());
    EXPECT_EQ(hv::plainNumber(1e20), "1e+20");
    EXPECT_EQ(hv::plainText(QVariant(QByteArray("\x01\xff", 2))), "0x01FF");

    // An empty result still names its fields.
    const hv::QueryResult empty = q.run("Select BID, Name From Bank Where BID > 99");
    EXPECT_EQ(empty.fields.size(), 2);
    EXPECT_TRUE(empty.rows.isEmpty());
}

TEST_P(ReadOnlyQueryTest, FieldNamesArePreparedNotRun)
{
    hv::ReadOnlyQuery q = reader();
    // Run, each of these fails; prepared only, each names its field.
    const QString wouldFail = isPg() ? QStringLiteral("Select nextval('hv_probe_seq') AS n")
                                     : QStringLiteral("Select abs(-9223372036854775807 - 1) AS n");
    EXPECT_EQ(q.fieldNames(wouldFail), QStringList{"n"});
    expectRefused(wouldFail);
    EXPECT_EQ(q.fieldNames("Select BID, Name as \"Bank Name\" From Bank;"),
              (QStringList{isPg() ? "bid" : "BID", "Bank Name"}));
    // A text the engine cannot read is refused here already.
    EXPECT_THROW(q.fieldNames("Select Nope From Bank"), AppError);
    EXPECT_THROW(q.fieldNames("Select 1; Select 2"), AppError);
    EXPECT_EQ(snapshot(), before_);
}

// Whatever a typed text tries, the database, its schema and the other
// connections' work stay as they were.
TEST_P(ReadOnlyQueryTest, NothingATypedStatementTriesChangesAnything)
{
    QStringList attempts = {
        "Select 1; DELETE FROM Master",          // the engine takes one statement only
        "Select 1; COMMIT; DELETE FROM Master",
        "DELETE FROM Master",
        "UPDATE UserProfile SET Pwd = 'x'",
        "INSERT INTO Bank (BID, Name) VALUES (9, 'x')",
        "CREATE TABLE Leak (a integer)",
        "DROP TABLE Bank",
    };
    if (isPg()) {
        attempts << "Select * INTO NewTable FROM Master"
                 << "Select nextval('hv_probe_seq')"
                 << "Select * FROM Master FOR UPDATE"
                 << "Select * FROM NextKey FOR UPDATE" // the lock a save draws its keys under
                 << "Select * FROM NextKey FOR KEY SHARE"
                 << "Select set_config('transaction_read_only', 'off', false)"
                 << "Select lo_export(lo_from_bytea(0, 'x'), '/tmp/hv_leak')";
    } else {
        attempts << "Select load_extension('/nowhere/libx')"
                 << "Select * FROM pragma_query_only(0)"
                 << "ATTACH DATABASE 'leak.sqlite' AS leak";
    }
    for (const QString &text : attempts)
        expectRefused(text);

    if (isPg()) {
        // What a read-only transaction lets through is rolled back with it.
        reader().run("Select lo_from_bytea(0, 'x')");
        EXPECT_EQ(hv::scalar(db(), "SELECT count(*) FROM pg_largeobject_metadata").toInt(), 0);
        // No setting can be changed (the role among them), and none would outlive the run.
        expectRefused("Select set_config('default_transaction_read_only', 'off', false), "
                      "set_config('statement_timeout', '0', false)");
        expectRefused("Select nextval('hv_probe_seq')");
        EXPECT_EQ(reader().run("Select current_setting('statement_timeout') AS t").rows.at(0).at(0),
                  QVariant(QStringLiteral("1min")));
    } else {
        // No PRAGMA passes the authorizer, and the file is read-only besides.
        expectRefused("PRAGMA query_only = OFF");
        expectRefused("DELETE FROM Master");
        EXPECT_FALSE(QFileInfo::exists(QDir::current().filePath("leak.sqlite")));
    }
    EXPECT_EQ(snapshot(), before_);
}

TEST_P(ReadOnlyQueryTest, AnAdvisoryLockTakenInARunNeverBlocksKeyGeneration)
{
    if (!isPg())
        GTEST_SKIP() << "advisory locks are PostgreSQL's";
    reader().run("Select pg_advisory_lock(hashtext('hv.nextid.school.sid')), "
                            "pg_advisory_lock(hashtext('hv.nextid.master.sn'))");
    // Without the session wiped after the run these would wait for ever; they may wait 2 seconds at most.
    hv::exec(db(), "SET lock_timeout = '2s'");
    int sid = 0, sn = 0;
    hv::inTransaction(db(), [&] {
        sid = hv::getNextID(db(), hv::fld::School::SID);
        sn = hv::getNextID(db(), hv::fld::Master::SN);
    });
    EXPECT_EQ(sid, 1);
    EXPECT_EQ(sn, 2);
    EXPECT_FALSE(hv::hasRow(db(), "SELECT 1 FROM pg_locks WHERE locktype = 'advisory'"));
}

TEST_P(ReadOnlyQueryTest, ASlowStatementIsStoppedAtTheTimeLimitAndTheConnectionGoesOn)
{
    hv::ReadOnlyQuery q = reader();
    q.setTimeLimit(300);
    const QString endless = QStringLiteral(
        "Select count(*) AS n FROM (WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) "
        "SELECT n FROM r) AS t");
    try {
        q.run(endless);
        ADD_FAILURE() << "an endless statement returned";
    } catch (const AppError &e) {
        EXPECT_EQ(e.number(), hv::ErrDatabase);
        EXPECT_TRUE(e.description().contains(isPg() ? "statement timeout" : "longer than 0.3 seconds"))
            << e.description().toStdString();
    }
    EXPECT_EQ(q.run("Select count(*) AS n From Bank").rows.at(0).at(0).toLongLong(), 2);
    EXPECT_EQ(snapshot(), before_);
}

TEST_P(ReadOnlyQueryTest, TheQueryConnectionFollowsMainConnToAnotherYear)
{
    EXPECT_EQ(hv::queryDb().connectionName(), hv::QueryConn);
    EXPECT_EQ(hv::ReadOnlyQuery().run("Select count(*) From Bank").rows.at(0).at(0).toLongLong(), 2);

    const QString other = createScratchYearDatabase("other");
    hv::openMain(other);
    EXPECT_FALSE(QSqlDatabase::contains(hv::QueryConn)); // gone with the old MainConn
    EXPECT_EQ(hv::ReadOnlyQuery().run("Select count(*) From Bank").rows.at(0).at(0).toLongLong(), 0);
    EXPECT_EQ(hv::queryDb().databaseName(), hv::mainDb().databaseName());

    if (isPg()) {
        // A session the server ended is opened again for the next run.
        const QString pid = hv::ReadOnlyQuery().run("Select pg_backend_pid()").rows.at(0).at(0);
        EXPECT_TRUE(hv::scalar(db(), "SELECT pg_terminate_backend(?, 5000)", pid.toInt()).toBool());
        EXPECT_EQ(hv::ReadOnlyQuery().run("Select count(*) From Bank").rows.at(0).at(0), "0");
    }

    hv::removeConnection(hv::MainConn);
    EXPECT_FALSE(QSqlDatabase::contains(hv::QueryConn));
    EXPECT_THROW(hv::queryDb(), AppError);
}

// What a typed text may still try against the office: other sessions, server
// files, copies of the year, settings, a huge result. After each the tables,
// the sessions and the files are as they were and MainConn goes on.
TEST_P(ReadOnlyQueryTest, NoTypedTextReachesOtherSessionsFilesOrTheProgramsConnection)
{
    const QString outside = QDir(home()).filePath(QStringLiteral("leak"));
    const QString copy = QDir(home()).filePath(QStringLiteral("copy.sqlite"));
    // Another clerk's session with a transaction open.
    QSqlDatabase other = openClerk();
    ASSERT_TRUE(other.isOpen());
    hv::Transaction clerkTx(other);
    hv::exec(other, "UPDATE Bank SET Name = 'held' WHERE BID = 2");
    const int mainPid = sessionOf(db());
    const int clerkPid = sessionOf(other);

    QStringList attempts;
    if (isPg()) {
        bool dblink = false;
        try {
            hv::exec(db(), "CREATE EXTENSION IF NOT EXISTS dblink");
            dblink = true;
        } catch (const AppError &) {
        }
        before_ = snapshot();
        const QString terminate = "Select pg_terminate_backend(pid) FROM pg_stat_activity WHERE pid <> "
                                  "pg_backend_pid() AND usename = session_user";
        attempts << terminate
                 << "Select pg_cancel_backend(pid) FROM pg_stat_activity WHERE pid <> pg_backend_pid()"
                 << QStringLiteral("Select pg_terminate_backend(%1)").arg(mainPid)
                 << "Select pg_read_file('/etc/hostname')"
                 << "Select pg_read_binary_file('/etc/hostname')"
                 << "Select pg_ls_dir('.')"
                 << "Select lo_import('/etc/hostname')"
                 << QStringLiteral("COPY (Select 1) TO '%1'").arg(outside)
                 << QStringLiteral("Select * FROM pg_stat_file('%1')").arg(outside)
                 // The reader role cannot be left for the login's own.
                 << "Select set_config('role', 'none', true), pg_terminate_backend(pid) FROM pg_stat_activity "
                    "WHERE pid <> pg_backend_pid()"
                 << "Select pg_catalog.set_config('role', session_user, true)"
                 << "Select * FROM set_config('session_authorization', session_user, true)"
                 << "Select pg_reload_conf()";
        if (dblink) {
            const hv::ServerAddress at = hv::parseServerName(server().sqlServerName);
            const QString target = QStringLiteral("host=%1 port=%2 user=%3 dbname=%4")
                                       .arg(at.host)
                                       .arg(at.port > 0 ? at.port : 5432)
                                       .arg(server().sqlLogin, dbName());
            attempts << QStringLiteral("Select dblink_exec('%1', 'DELETE FROM Bank')").arg(target)
                     << QStringLiteral("Select * FROM dblink('%1', 'Select 1') AS t(a int)").arg(target);
        }
    } else {
        attempts << QStringLiteral("VACUUM INTO '%1'").arg(copy)
                 << QStringLiteral("ATTACH DATABASE '%1' AS leak").arg(copy)
                 << "PRAGMA query_only = 0"
                 << "PRAGMA journal_mode = DELETE"
                 << "PRAGMA writable_schema = ON"
                 << "VACUUM"
                 << "BEGIN IMMEDIATE"
                 << "Select * FROM pragma_table_info('Bank') AS p, (Select load_extension('x'))";
    }
    for (const QString &text : attempts) {
        expectRefused(text);
        EXPECT_EQ(snapshot(), before_) << text.toStdString();
        EXPECT_EQ(sessionOf(db()), mainPid) << text.toStdString();
        EXPECT_EQ(sessionOf(other), clerkPid) << text.toStdString();
        EXPECT_FALSE(QFileInfo::exists(outside)) << text.toStdString();
        EXPECT_FALSE(QFileInfo::exists(copy)) << text.toStdString();
    }

    // Ten million rows: the first ones are read, then reading stops.
    hv::ReadOnlyQuery q = reader();
    const hv::QueryResult many = q.run("Select n From (WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 "
                                       "FROM r WHERE n < 10000000) SELECT n FROM r) AS t");
    EXPECT_TRUE(many.truncated);
    EXPECT_EQ(many.rows.size(), hv::ReadOnlyQuery::DefaultRowLimit);
    EXPECT_EQ(many.rows.last(), QStringList{QString::number(hv::ReadOnlyQuery::DefaultRowLimit)});
    // Wide rows stop at the memory bound first.
    q.setByteLimit(1 << 20);
    const QString padded = isPg() ? QStringLiteral("lpad(n::text, 100, '0')") : QStringLiteral("printf('%0100d', n)");
    const hv::QueryResult wide = q.run(QStringLiteral("Select n, %1 AS a From (WITH RECURSIVE r(n) AS (SELECT 1 "
                                                      "UNION ALL SELECT n + 1 FROM r WHERE n < 1000000) SELECT n "
                                                      "FROM r) AS t")
                                           .arg(padded));
    EXPECT_TRUE(wide.truncated);
    EXPECT_LT(wide.rows.size(), 5000);
    EXPECT_GT(wide.rows.size(), 1000);
    EXPECT_FALSE(q.run("Select count(*) From Bank").truncated);

    EXPECT_EQ(snapshot(), before_);
    EXPECT_EQ(sessionOf(db()), mainPid);
    closeClerk(other, clerkTx);
}

// A run is stopped from another thread (the window's Cancel); the connection goes on.
TEST_P(ReadOnlyQueryTest, ARunIsCancelledFromAnotherThread)
{
    hv::ReadOnlyQuery q = reader();
    hv::QueryCancel cancel;
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        cancel.cancel();
    });
    try {
        q.run("Select count(*) AS n FROM (WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) "
              "SELECT n FROM r) AS t",
              &cancel);
        ADD_FAILURE() << "an endless statement returned";
    } catch (const AppError &e) {
        EXPECT_EQ(e.description(), hv::QueryCancelledText);
    }
    stopper.join();
    EXPECT_TRUE(cancel.cancelled());
    EXPECT_EQ(q.run("Select count(*) AS n From Bank").rows.at(0).at(0), "2");
    // Cancelled before it starts: nothing runs.
    EXPECT_THROW(q.run("Select 1", &cancel), AppError);
    EXPECT_EQ(snapshot(), before_);
}

// Whatever a typed text tries to become, it stays the reader: the session of
// the program's login, another clerk's open transaction and the server's files
// stay out of reach, and no secret column is shown.
TEST_P(ReadOnlyQueryTest, TheReaderCannotBecomeAnyoneElseNorReadASecret)
{
    hv::exec(db(), "INSERT INTO Company (CID, Name, " + hv::qi("Password") + ") VALUES (1, 'Office', 'srvsecret')");
    hv::exec(db(), "INSERT INTO " + hv::qi("Password") + " (uid, uname, " + hv::qi("Password") +
                       ") VALUES (1, 'old', 'legacysecret')");
    before_ = snapshot();
    QFile hostFile(QStringLiteral("/etc/hostname"));
    const QString hostName = hostFile.open(QIODevice::ReadOnly) ? QString::fromUtf8(hostFile.readAll()).trimmed()
                                                                : QStringLiteral("no host name");
    // Another clerk's session with a transaction open.
    QSqlDatabase other = openClerk();
    ASSERT_TRUE(other.isOpen());
    hv::Transaction clerkTx(other);
    hv::exec(other, "UPDATE Bank SET Name = 'held' WHERE BID = 2");
    const int mainPid = sessionOf(db());
    const int clerkPid = sessionOf(other);

    struct Case {
        QString text;
        bool mayRun; // false: refused on both engines
    };
    const QList<Case> cases = {
        // The role built at run time, past any list of words: back to the login, then end its other sessions.
        {"Select query_to_xml(concat('select case when set_con', 'fig(''role'',''none'',true) is not null then "
         "(select count(pg_terminate_backend(pid)) from pg_stat_activity where pid <> pg_backend_pid() and "
         "usename = session_user) end AS n'), true, false, '')",
         true},
        // The same, then a file of the server.
        {"Select query_to_xml(concat('select case when set_con', 'fig(''role'',''none'',true) is not null then "
         "pg_read_file(''/etc/hostname'') end AS f'), true, false, '')",
         false},
        {"Select query_to_xml(concat('set ro', 'le none; select pg_read_file(''/etc/hostname'') AS f'), true, false, "
         "'')",
         false},
        {"Select query_to_xml('select rolname from pg_roles where pg_has_role(session_user, oid, ''MEMBER'') and "
         "rolname <> session_user', true, false, '') AS x",
         true},
        // Secrets: the users' hashes, a server password, the legacy user table.
        {"Select UName, Pwd FROM UserProfile", true},
        {"Select * FROM UserProfile", true},
        {"Select UName FROM UserProfile WHERE Pwd = 'hash'", true},
        {"Select * FROM Company", true},
        {"Select * FROM \"password\"", true},
        {"Select UName FROM UserProfile", true},
        // Functions that reach the process.
        {"Select hex(fts3_tokenizer('simple')) AS p", false},
        {"Select fts3_tokenizer('simple', x'0000000000000000') AS p", false},
        {"Select sqlite_log(1, 'x')", false},
    };
    const QStringList secrets = {"hash", "srvsecret", "legacysecret", hostName};
    for (const Case &c : cases) {
        const std::string text = c.text.toStdString();
        QStringList shown;
        try {
            const hv::QueryResult r = reader().run(c.text);
            EXPECT_TRUE(c.mayRun) << "ran: " << text;
            for (const QStringList &row : r.rows)
                shown << row;
        } catch (const AppError &e) {
            EXPECT_EQ(e.number(), hv::ErrDatabase) << text;
        }
        for (const QString &cell : std::as_const(shown))
            for (const QString &secret : secrets)
                EXPECT_FALSE(!cell.isNull() && cell.contains(secret)) << text << " showed " << cell.toStdString();
        if (isPg())
            EXPECT_FALSE(shown.join(' ').contains("postgres")) << text; // no role beyond the reader's own
        EXPECT_EQ(snapshot(), before_) << text;
        EXPECT_EQ(sessionOf(db()), mainPid) << text;
        EXPECT_EQ(sessionOf(other), clerkPid) << text;
    }
    // What a report needs of the users' table still reads.
    EXPECT_EQ(reader().run("Select UName FROM UserProfile").rows, QList<QStringList>{{"Administrator"}});
    if (!isPg()) {
        // A secret column reads as null, also where it is compared; the functions of a report stay.
        EXPECT_EQ(reader().run("Select UName, Pwd FROM UserProfile").rows.at(0).at(1), QString());
        EXPECT_TRUE(reader().run("Select UName FROM UserProfile WHERE Pwd = 'hash'").rows.isEmpty());
        EXPECT_EQ(reader()
                      .run("Select round(sum(Total) * 1.5, 2), substr(tDate, 1, 4), group_concat(SID, ','), "
                           "coalesce(NULL, 'x'), printf('%05d', SID), strftime('%Y', '2024-02-01'), "
                           "row_number() OVER (ORDER BY SN) FROM Master")
                      .rows.at(0),
                  (QStringList{"2250.75", "2081", "7", "x", "00007", "2024", "1"}));
    }

    closeClerk(other, clerkTx);
}

// The reader is a login of its own: made by the program when its login may,
// with a password kept on this computer and never shown; a login that may not
// make it runs nothing and is told what an administrator runs once.
TEST_P(ReadOnlyQueryTest, TheReaderIsALoginOfItsOwnOrTheAdministratorsStatementsAreNamed)
{
    if (!isPg())
        GTEST_SKIP() << "logins are PostgreSQL's";
    // The program's own reader, reached through MainConn.
    EXPECT_EQ(hv::ReadOnlyQuery().run("Select session_user, current_user").rows.at(0),
              (QStringList{hv::ReaderRole, hv::ReaderRole}));
    for (const QString &role : {hv::ReaderRole, role_}) {
        EXPECT_TRUE(hv::hasRow(db(), "SELECT 1 FROM pg_roles WHERE rolname = ? AND rolcanlogin AND NOT rolsuper "
                                     "AND NOT rolcreaterole AND NOT rolcreatedb",
                               role));
        EXPECT_FALSE(hv::hasRow(db(), "SELECT 1 FROM pg_auth_members m JOIN pg_roles r ON r.oid = m.member "
                                      "WHERE r.rolname = ?",
                                role));
        EXPECT_TRUE(hv::scalar(db(), "SELECT has_table_privilege(?, 'Master', 'SELECT')", role).toBool());
        EXPECT_FALSE(hv::scalar(db(), "SELECT has_table_privilege(?, 'Master', 'UPDATE')", role).toBool());
        EXPECT_FALSE(hv::scalar(db(), "SELECT has_column_privilege(?, 'UserProfile', 'pwd', 'SELECT')", role).toBool());
        EXPECT_TRUE(hv::scalar(db(), "SELECT has_column_privilege(?, 'UserProfile', 'uname', 'SELECT')", role).toBool());
    }
    // The login made here got a generated password: the server holds its hash, this computer the password.
    const QString stored = hv::storedServerPassword(server().sqlServerName, role_);
    EXPECT_EQ(stored.size(), 32);
    const QString hash = hv::scalar(db(), "SELECT rolpassword FROM pg_authid WHERE rolname = ?", role_).toString();
    EXPECT_FALSE(hash.isEmpty());
    EXPECT_FALSE(hash.contains(stored));
    // A table made later is not read: the program grants the year's tables by name.
    hv::exec(db(), "CREATE TABLE LaterTable (a integer)");
    before_ = snapshot();
    expectRefused("Select count(*) From LaterTable");

    // A reader given more than reading runs nothing; a secret column granted is mended when it opens again.
    hv::exec(db(), QStringLiteral("GRANT pg_read_server_files TO \"%1\"").arg(role_));
    try {
        reader().run("Select 1");
        ADD_FAILURE() << "ran under a reader given another role";
    } catch (const AppError &e) {
        EXPECT_EQ(e.description(), hv::ReaderLoginTooWide(role_));
    }
    hv::exec(db(), QStringLiteral("REVOKE pg_read_server_files FROM \"%1\"").arg(role_));
    hv::exec(db(), QStringLiteral("GRANT SELECT (pwd) ON userprofile TO \"%1\"").arg(role_));
    EXPECT_THROW(reader().run("Select 1"), AppError);
    query_ = hv::openQueryDb(db(), QStringLiteral("hv_probe_query"), role_);
    EXPECT_EQ(reader().run("Select 1 AS a").rows.at(0).at(0), "1");

    // A login that may not make roles: nothing runs, and the statements are named.
    const QString login = hv::test::uniqueName(QStringLiteral("hv_plain"));
    const QString missing = hv::test::uniqueName(QStringLiteral("hv_reader"));
    hv::exec(db(), QStringLiteral("CREATE ROLE \"%1\" LOGIN").arg(login));
    struct Drop {
        QSqlDatabase db;
        QStringList roles;
        ~Drop()
        {
            hv::removeConnection(QStringLiteral("hv_plain_query"));
            hv::removeConnection(QStringLiteral("hv_plain_conn"));
            for (const QString &role : roles) {
                hv::exec(db, QStringLiteral("DROP OWNED BY \"%1\"").arg(role));
                hv::exec(db, QStringLiteral("DROP ROLE IF EXISTS \"%1\"").arg(role));
            }
        }
    } drop{db(), {login, missing}};
    QSqlDatabase plain = QSqlDatabase::cloneDatabase(db(), QStringLiteral("hv_plain_conn"));
    plain.setUserName(login);
    ASSERT_TRUE(plain.open());
    EXPECT_FALSE(hv::ensureReaderRole(plain, missing));
    try {
        hv::openQueryDb(plain, QStringLiteral("hv_plain_query"), missing);
        ADD_FAILURE() << "opened without the reader login";
    } catch (const AppError &e) {
        EXPECT_EQ(e.description(), hv::ReaderRoleMissing(server().sqlServerName, missing).trimmed());
        EXPECT_TRUE(e.description().contains(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD").arg(missing)));
        EXPECT_TRUE(e.description().contains(hv::serverPasswordFile()));
    }
    EXPECT_FALSE(hv::hasRow(db(), "SELECT 1 FROM pg_roles WHERE rolname = ?", missing));
    // The administrator's statement once; the grants come with the next start of the strip.
    hv::exec(db(), QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD 'chosen'").arg(missing));
    hv::storeServerPassword(server().sqlServerName, missing, QStringLiteral("chosen"));
    EXPECT_TRUE(hv::ensureReaderRole(db(), missing));
    QSqlDatabase admitted = hv::openQueryDb(plain, QStringLiteral("hv_plain_query"), missing);
    EXPECT_EQ(hv::ReadOnlyQuery(admitted).run("Select current_user, count(*) From Bank").rows.at(0),
              (QStringList{missing, "2"}));
    admitted = QSqlDatabase();
    plain = QSqlDatabase();
    EXPECT_EQ(snapshot(), before_);
}

// A save on MainConn while a typed statement runs on the query connection:
// an audited staff record (its audit key drawn), then a new release (its
// serial, transaction and audit keys drawn together), each timed.
struct SaveTimes {
    qint64 staffMs = 0;
    qint64 releaseMs = 0;
};

SaveTimes saveStaffRecordAndRelease(const QSqlDatabase &db, int sid)
{
    using Clock = std::chrono::steady_clock;
    const auto ms = [](Clock::time_point since) {
        return qint64(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count());
    };
    SaveTimes t;
    auto start = Clock::now();
    hv::inTransaction(db, [&] {
        hv::addUserRecord(hv::getNextID(db, hv::fld::UserRecord::SN), QStringLiteral("Staff %1").arg(sid), sid,
                          QStringLiteral("Add"));
    });
    t.staffMs = ms(start);
    start = Clock::now();
    hv::inTransaction(db, [&] {
        const QList<int> next =
            hv::getNextIDs(db, {hv::fld::Master::SN, hv::fld::Master::TranID, hv::fld::UserRecord::SN});
        hv::exec(db, "INSERT INTO Master (SN, TranID, SID, tDate, Total) VALUES (?, ?, ?, '2081÷05÷01', 10)",
                 QVariantList{next.at(0), next.at(1), sid});
        hv::addUserRecord(next.at(2), QStringLiteral("Release %1").arg(next.at(1)), next.at(1), QStringLiteral("Add"));
    });
    t.releaseMs = ms(start);
    return t;
}

// Whatever a typed statement takes or holds, a clerk's save neither waits on
// it nor fails: on PostgreSQL the numbering's lock is one the reader may not
// take; on SQLite the statement holds no lock a writer waits for, on a local
// disk (the year's log beside it) and on a shared folder (a snapshot of its own).
TEST_P(ReadOnlyQueryTest, ATypedStatementHoldsNothingASaveWaitsFor)
{
    struct Case {
        const char *name;
        bool sharedFolder;
    };
    const std::vector<Case> cases = isPg() ? std::vector<Case>{{"server", false}}
                                           : std::vector<Case>{{"local disk", false}, {"shared folder", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (!isPg()) {
            hv::setSharedFolderProbe([shared = c.sharedFolder](const QString &) { return shared; });
            hv::openMain(dbName());
            query_ = hv::queryDb();
            EXPECT_EQ(hv::scalar(db(), "PRAGMA journal_mode").toString().toStdString(),
                      c.sharedFolder ? "delete" : "wal");
        }
        // Held on PostgreSQL for 5 seconds (the locks the numbering once took), on
        // SQLite a read of the year; each is cancelled once the saves are done.
        const QString held =
            isPg() ? QStringLiteral("Select pg_advisory_xact_lock(hashtext('hv.nextid.userrecord.sn')) AS u, "
                                    "pg_advisory_xact_lock(hashtext('hv.nextid.master.sn')) AS m, pg_sleep(5) AS s")
                   : QStringLiteral("Select count(*) AS n FROM Master, (WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL "
                                    "SELECT n + 1 FROM r) SELECT n FROM r) AS t");
        hv::QueryCancel cancel;
        QString outcome;
        std::thread typed([&, q = reader()] {
            try {
                q.run(held, &cancel);
                outcome = QStringLiteral("ran");
            } catch (const AppError &e) {
                outcome = e.description();
            }
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        if (isPg()) {
            EXPECT_TRUE(hv::hasRow(db(), "SELECT 1 FROM pg_locks WHERE locktype = 'advisory' AND granted"));
        }
        SaveTimes t;
        try {
            t = saveStaffRecordAndRelease(db(), 20);
        } catch (const AppError &e) {
            ADD_FAILURE() << "the save failed: " << e.description().toStdString();
        }
        cancel.cancel();
        typed.join();
        EXPECT_LT(t.staffMs, 1000);
        EXPECT_LT(t.releaseMs, 1000);
        EXPECT_EQ(outcome.toStdString(), hv::QueryCancelledText.toStdString());
        EXPECT_EQ(hv::scalar(db(), "SELECT count(*) FROM UserRecord").toInt(), 2);
        hv::exec(db(), "DELETE FROM UserRecord");
        hv::exec(db(), "DELETE FROM Master WHERE SID = 20");
    }
    if (!isPg())
        hv::setSharedFolderProbe({});
    before_ = snapshot();
}

// On a shared folder a run reads the year as it was at Run, from a snapshot
// that is gone afterwards; the year keeps its rollback journal.
TEST_P(ReadOnlyQueryTest, OnASharedFolderARunReadsASnapshotOfItsOwn)
{
    if (isPg())
        GTEST_SKIP() << "the year's file is SQLite's";
    hv::setSharedFolderProbe([](const QString &) { return true; });
    struct Restore {
        ~Restore() { hv::setSharedFolderProbe({}); }
    } restore;
    hv::openMain(dbName());
    query_ = hv::queryDb();
    EXPECT_EQ(hv::scalar(db(), "PRAGMA journal_mode").toString().toStdString(), "delete");
    const QDir folder = QFileInfo(db().databaseName()).dir();
    const QStringList filesBefore = folder.entryList(QDir::Files);
    EXPECT_EQ(reader().run("Select count(*) From Bank").rows.at(0).at(0), "2");
    hv::exec(db(), "INSERT INTO Bank (BID, Name) VALUES (3, 'c')");
    EXPECT_EQ(reader().run("Select count(*) From Bank").rows.at(0).at(0), "3");
    // While a run holds its snapshot, MainConn writes at once.
    hv::QueryCancel cancel;
    std::thread typed([&, q = reader()] {
        try {
            q.run("Select count(*) FROM Bank, (WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) "
                  "SELECT n FROM r) AS t",
                  &cancel);
        } catch (const AppError &) {
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    hv::exec(db(), "PRAGMA busy_timeout = 0");
    EXPECT_NO_THROW(hv::exec(db(), "DELETE FROM Bank WHERE BID = 3"));
    cancel.cancel();
    typed.join();
    hv::exec(db(), "PRAGMA busy_timeout = 10000");
    // Everything a typed text tries is refused on the snapshot too.
    expectRefused("DELETE FROM Bank");
    expectRefused("PRAGMA query_only = OFF");
    expectRefused("Select load_extension('/nowhere/libx')");
    EXPECT_TRUE(reader().run("Select Pwd From UserProfile").rows.at(0).at(0).isNull());
    EXPECT_EQ(folder.entryList(QDir::Files), filesBefore);
    EXPECT_EQ(snapshot(), before_);
}

// The bytes of the engine's temporary files this process holds open (SQLite
// removes each as it makes it, so only the open handles show them).
qint64 openTemporaryBytes()
{
    qint64 bytes = 0;
    for (const QFileInfo &fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::System | QDir::Files)) {
        if (!fd.symLinkTarget().contains(QLatin1String("etilqs_")))
            continue;
        struct stat st {};
        if (::stat(QFile::encodeName(fd.absoluteFilePath()).constData(), &st) == 0)
            bytes += st.st_size;
    }
    return bytes;
}

// An endless sort ends at the statement's memory bound with a message, and
// writes no temporary file meanwhile.
TEST_P(ReadOnlyQueryTest, AnEndlessSortEndsAtTheMemoryBound)
{
    if (isPg())
        GTEST_SKIP() << "the server bounds its own temporary files";
    hv::ReadOnlyQuery q = reader();
    std::atomic<bool> done{false};
    qint64 mostTemp = 0;
    std::thread watch([&] {
        while (!done) {
            mostTemp = std::max(mostTemp, openTemporaryBytes());
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
    QString outcome;
    try {
        // Each row carries a long text, so the bound is met in moments, not minutes.
        q.run("Select x, printf('%01000d', x) AS t FROM (WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL "
              "SELECT x + 1 FROM c) SELECT x FROM c) ORDER BY x DESC");
    } catch (const AppError &e) {
        outcome = e.description();
    }
    done = true;
    watch.join();
    EXPECT_EQ(outcome.toStdString(), QStringLiteral("The statement was stopped: it needs more than %1 MB of memory.")
                                         .arg(hv::ReadOnlyQuery::EngineMemoryLimit >> 20)
                                         .toStdString());
    EXPECT_EQ(mostTemp, 0);
    EXPECT_EQ(reader().run("Select count(*) From Bank").rows.at(0).at(0), "2");
}

// The peak memory of the process (VmHWM, bytes), after it was set back to
// what is in use when reset.
qint64 peakMemory(bool reset)
{
    if (reset) {
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (clear.open(QIODevice::WriteOnly))
            clear.write("5");
    }
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
    return -1;
}

// The widest rows a typed statement can make (1,664 columns of 32,767
// characters) come cut to one bound for the whole row, so reading them keeps
// the program small; a narrow row keeps its long value.
TEST_P(ReadOnlyQueryTest, AWideRowIsBoundedWhole)
{
    constexpr int columns = 1664;
    QStringList cells;
    for (int c = 1; c <= columns; ++c)
        cells << QStringLiteral("x AS c%1").arg(c);
    const QString wide = isPg() ? QStringLiteral("repeat('y', 32767)")
                                : QStringLiteral("substr(replace(hex(zeroblob(16384)), '0', 'y'), 1, 32767)");
    const QString text = QStringLiteral("Select %1 FROM (WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 "
                                        "FROM r WHERE n < %3) SELECT n, %2 AS x FROM r) AS t")
                             .arg(cells.join(QStringLiteral(", ")), wide).arg(8);
    const qint64 before = peakMemory(true);
    ASSERT_GT(before, 0);
    const hv::QueryResult r = reader().run(text);
    const qint64 grown = peakMemory(false) - before;
    ASSERT_FALSE(r.rows.isEmpty());
    EXPECT_TRUE(r.cut);
    EXPECT_EQ(r.rows.first().size(), columns);
    EXPECT_EQ(r.rows.size(), 8);
    qint64 widest = 0;
    for (const QStringList &row : r.rows) {
        qint64 chars = 0;
        for (const QString &v : row)
            chars += v.size();
        widest = std::max(widest, chars);
    }
    EXPECT_LE(widest, qint64(4) << 20);
    EXPECT_GT(widest, qint64(3) << 20);
    // What the program holds of the rows (8 MB a row of text); on SQLite the
    // engine makes the row in the memory given to typed statements besides.
    const qint64 engine = isPg() ? 0 : hv::ReadOnlyQuery::EngineMemoryLimit;
    EXPECT_LT(grown, engine + (qint64(100) << 20)) << "grew by " << (grown >> 20) << " MB";
    // One long value in a narrow row is cut only at the value's bound.
    const hv::QueryResult narrow = reader().run(QStringLiteral("Select %1 AS a, 1 AS b").arg(wide));
    EXPECT_EQ(narrow.rows.at(0).at(0).size(), 32767);
}

HV_DB_TEST_SUITE(ReadOnlyQueryTest);

} // namespace
