// Typed statements on the read-only query connection: what they may read, and
// that nothing they try changes the database, the session or another file.
#include "frame/connections.h"
#include "frame/fields.h"
#include "frame/lookups.h"
#include "frame/readonlyquery.h"
#include "frame/sql.h"
#include "support/dbtest.h"

#include <QDir>
#include <QFileInfo>

namespace {

using hv::AppError;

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
        if (isPg())
            hv::exec(db(), "CREATE SEQUENCE hv_probe_seq");
        before_ = snapshot();
    }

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
            hv::ReadOnlyQuery().run(text);
            ADD_FAILURE() << "ran: " << text.toStdString();
        } catch (const AppError &e) {
            EXPECT_EQ(e.number(), hv::ErrDatabase) << text.toStdString();
            EXPECT_FALSE(e.description().isEmpty());
        }
    }

    QStringList before_;
};

TEST_P(ReadOnlyQueryTest, ReadsFieldsAndValuesAsTheEngineGivesThem)
{
    hv::ReadOnlyQuery q;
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
    hv::ReadOnlyQuery q;
    // Run, each of these fails; prepared only, each names its field.
    const QString wouldFail = isPg() ? QStringLiteral("Select nextval('hv_probe_seq') AS n")
                                     : QStringLiteral("Select load_extension('/nowhere/x') AS n");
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
        hv::ReadOnlyQuery().run("Select lo_from_bytea(0, 'x')");
        EXPECT_EQ(hv::scalar(db(), "SELECT count(*) FROM pg_largeobject_metadata").toInt(), 0);
        // A setting turned off in one run is gone by the next: it is read-only again.
        hv::ReadOnlyQuery().run("Select set_config('default_transaction_read_only', 'off', false), "
                                "set_config('statement_timeout', '0', false)");
        expectRefused("Select nextval('hv_probe_seq')");
        EXPECT_EQ(hv::ReadOnlyQuery().run("Select current_setting('statement_timeout') AS t").rows.at(0).at(0),
                  QVariant(QStringLiteral("1min")));
    } else {
        // Even with query_only turned off the file stays read-only.
        hv::ReadOnlyQuery().run("PRAGMA query_only = OFF");
        expectRefused("DELETE FROM Master");
        EXPECT_FALSE(QFileInfo::exists(QDir::current().filePath("leak.sqlite")));
    }
    EXPECT_EQ(snapshot(), before_);
}

TEST_P(ReadOnlyQueryTest, AnAdvisoryLockTakenInARunNeverBlocksKeyGeneration)
{
    if (!isPg())
        GTEST_SKIP() << "advisory locks are PostgreSQL's";
    hv::ReadOnlyQuery().run("Select pg_advisory_lock(hashtext('hv.nextid.school.sid')), "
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
    hv::ReadOnlyQuery q;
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

HV_DB_TEST_SUITE(ReadOnlyQueryTest);

} // namespace
