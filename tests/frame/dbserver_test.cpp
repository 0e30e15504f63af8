// The database server layer on both engines.
#include "frame/checks.h"
#include "frame/connections.h"
#include "frame/dbserver.h"
#include "frame/paths.h"
#include "frame/sql.h"
#include "schema/table.h"
#include "support/dbtest.h"

#include <QDir>
#include <QFileInfo>

namespace {

using hv::AppError;

// Adds nothing to DbTest: it only gives the TEST_P cases below and the HV_DB_TEST_SUITE line one
// suite name of their own.
class DbServerTest : public hv::test::DbTest {};

TEST_P(DbServerTest, CreatesADatabaseWithTheFullSchema)
{
    // newDatabaseName only reserves a name; the first check below relies on no database of that
    // name being there yet.
    const QString name = newDatabaseName("ZUBc");
    auto server = dbServer();
    EXPECT_FALSE(server->databaseExists(name));
    server->createDatabase(name);
    EXPECT_TRUE(server->databaseExists(name));

    // Opened under a connection name of its own, so the checks below look into the new database
    // and not the one the fixture works on.
    QSqlDatabase y = server->open(hv::SourceYearConn, name);
    for (const hv::schema::Table &t : hv::schema::yearTables())
        EXPECT_TRUE(hv::tableExists(y, t.name)) << t.name.toStdString();
    EXPECT_TRUE(hv::columnExists(y, "Using", "Company"));

    // Texts sort bytewise, as dates and codes must.
    hv::exec(y, "INSERT INTO Bank (BID, Name) VALUES (1, ?), (2, ?), (3, ?)", QStringLiteral("b"), QStringLiteral("B"),
             QStringLiteral("\u00F7"));
    // In UTF-8, "B" is 0x42, "b" is 0x62 and the division sign starts with 0xC3, so byte order
    // gives B, b, sign. The rows went in as b, B, sign, so insertion order would fail here too, as
    // would a collation that ignores case.
    QStringList order;
    for (const QSqlRecord &r : hv::rows(y, "SELECT Name FROM Bank ORDER BY Name"))
        order << r.value(0).toString();
    EXPECT_EQ(order, (QStringList{"B", "b", QStringLiteral("\u00F7")}));

    // A second create of the same name is refused.
    EXPECT_THROW(server->createDatabase(name), AppError);
}

TEST_P(DbServerTest, EmbeddedDatabasesAreFilesUnderTheDataFolder)
{
    if (isPg())
        GTEST_SKIP() << "files belong to the embedded engine";
    const QString path = QDir(home()).filePath("Data/" + dbName() + ".sqlite");
    EXPECT_TRUE(QFileInfo(path).isFile());
    // Compared as strings: the helper must build the very path spelled out above, not merely one
    // that leads to the same file.
    EXPECT_EQ(hv::sqliteDatabasePath(dbName()), path);
}

TEST_P(DbServerTest, ListsDatabasesByExactPrefixNewestFirst)
{
    // A unique prefix keeps databases of other runs out of the listing, so whole lists can be
    // compared.
    const QString prefix = hv::test::uniqueName("L") + "_";
    auto server = dbServer();
    EXPECT_TRUE(server->listDatabases(prefix).isEmpty());
    const QString otherCase = prefix.toLower() + "207677";   // letter case counts
    // Created out of order, so neither creation order nor its reverse gives the expected list.
    for (const QString &name : {prefix + "207879", prefix + "208081", otherCase, prefix + "207980"}) {
        // Registered before the create, so the cleanup is already arranged if a later step fails.
        dropAtEnd(name);
        server->createDatabase(name);
    }
    // Newest means the highest name: 208081 comes first although 207980 was created last.
    EXPECT_EQ(server->listDatabases(prefix), (QStringList{prefix + "208081", prefix + "207980", prefix + "207879"}));
}

TEST_P(DbServerTest, ExistsNeverMovesTheMainConnection)
{
    auto server = dbServer();
    EXPECT_FALSE(server->databaseExists(hv::test::uniqueName("missing")));
    EXPECT_FALSE(hv::databaseExists(hv::test::uniqueName("missing")));
    EXPECT_TRUE(hv::databaseExists(dbName()));
    // MainConn still works on the test's database.
    EXPECT_TRUE(hv::mainDb().isOpen());
    EXPECT_TRUE(hv::tableExists("UserProfile"));
    // Written through the main connection and counted through db(): a count of 1 shows that both
    // reach the same database.
    hv::exec(hv::mainDb(), "INSERT INTO Bank (BID, Name) VALUES (1, 'x')");
    EXPECT_EQ(hv::scalar(db(), "SELECT COUNT(*) FROM Bank").toInt(), 1);
}

TEST_P(DbServerTest, OpeningAMissingDatabaseFailsAndCreatesNothing)
{
    const QString name = newDatabaseName("gone");
    auto server = dbServer();
    EXPECT_THROW(server->open(hv::TargetYearConn, name), AppError);
    // SQLite by default creates a missing file when it is opened, so a failed open must also be
    // shown to leave nothing behind.
    EXPECT_FALSE(server->databaseExists(name));
    EXPECT_THROW(hv::openMain(name), AppError);
    EXPECT_FALSE(server->databaseExists(name));
}

TEST_P(DbServerTest, RefusesNamesThatAreNotIdentifiers)
{
    auto server = dbServer();
    // Quotes could end a quoted name in SQL, and slashes or dots could lead a file path out of its
    // folder. The last one is only too long: PostgreSQL keeps at most 63 bytes of an identifier.
    for (const QString &bad : {QString(), QStringLiteral("1ZUB"), QStringLiteral("ZUB'207980"),
                               QStringLiteral("ZUB\"x"), QStringLiteral("../ZUB"), QStringLiteral("ZUB/207980"),
                               QStringLiteral("ZUB 207980"), QStringLiteral("Z\u00F7B"), QString(64, 'a')}) {
        SCOPED_TRACE(bad.toStdString());
        EXPECT_FALSE(hv::isValidDatabaseName(bad));
        // Caught by hand because the error number matters, not just the type; ADD_FAILURE lets the
        // remaining names still be tried.
        try {
            server->createDatabase(bad);
            ADD_FAILURE() << "created";
        } catch (const AppError &e) {
            EXPECT_EQ(e.number(), hv::ErrInvalidArgument);
        }
        // A malformed name is an error here, not a plain "does not exist".
        EXPECT_THROW(server->databaseExists(bad), AppError);
        EXPECT_THROW(server->open(hv::TargetYearConn, bad), AppError);
    }
    EXPECT_TRUE(hv::isValidDatabaseName("ZUB207980"));
    EXPECT_TRUE(hv::isValidDatabaseName(QString(63, 'a')));
}

TEST_P(DbServerTest, OpeningANameAgainReplacesThePreviousConnection)
{
    const QString second = createScratchYearDatabase("second");
    // The row is in the first database only, so the count tells which one the main connection
    // reaches: 0 on the second, 1 after going back.
    hv::exec(db(), "INSERT INTO Bank (BID, Name) VALUES (1, 'first')");
    hv::openMain(second);
    EXPECT_EQ(hv::scalar(hv::mainDb(), "SELECT COUNT(*) FROM Bank").toInt(), 0);
    hv::openMain(dbName());
    EXPECT_EQ(hv::scalar(hv::mainDb(), "SELECT COUNT(*) FROM Bank").toInt(), 1);
}

// A kept statement is planned for each run's own values: a plan for any value
// would scan a whole date range from the sixth run of a report on.
TEST_P(DbServerTest, KeptStatementsArePlannedForTheirValues)
{
    if (!isPg())
        GTEST_SKIP() << "the embedded engine plans each statement once";
    EXPECT_EQ(hv::scalar(db(), "SHOW plan_cache_mode").toString(), "force_custom_plan");
    // The setting belongs to a session, so a second connection has to be checked by itself.
    QSqlDatabase other = dbServer()->open(hv::SourceYearConn, dbName());
    EXPECT_EQ(hv::scalar(other, "SHOW plan_cache_mode").toString(), "force_custom_plan");
}

HV_DB_TEST_SUITE(DbServerTest);

TEST(ServerName, ParsesHostAndPort)
{
    struct Case {
        const char *text, *host;
        // Port 0 stands for no port given. In the last case the blanks around the text are
        // dropped, and "x" is no number, so the colon stays part of the host.
        int port;
    } cases[] = {{"db.example", "db.example", 0},
                 {"db.example:5433", "db.example", 5433},
                 {"/tmp/pg-dir:20001", "/tmp/pg-dir", 20001},
                 {"/tmp/pg-dir", "/tmp/pg-dir", 0},
                 {" host:x ", "host:x", 0}};
    for (const Case &c : cases) {
        const hv::ServerAddress a = hv::parseServerName(c.text);
        EXPECT_EQ(a.host, c.host) << c.text;
        EXPECT_EQ(a.port, c.port) << c.text;
    }
    hv::ServerSettings s;
    // A dot or nothing at all, with or without blanks around it, selects the embedded engine.
    for (const char *embedded : {".", "", " . "}) {
        s.sqlServerName = embedded;
        EXPECT_TRUE(hv::makeDbServer(s)->isEmbedded()) << embedded;
    }
    s.sqlServerName = "localhost";
    EXPECT_FALSE(hv::makeDbServer(s)->isEmbedded());
}

} // namespace
