// The SQL layer: bound values, errors, and transactions that commit or roll back whole.
#include "frame/connections.h"
#include "frame/lookups.h"
#include "frame/reopen.h"
#include "frame/sql.h"
#include "support/dbtest.h"

#include <QSqlError>
#include <functional>

namespace {

using hv::AppError;

class SqlTest : public hv::test::DbTest {
protected:
    int bankCount() { return hv::intOr(hv::scalar(db(), "SELECT COUNT(*) FROM Bank")); }
    void addBank(int bid, const QString &name)
    {
        hv::exec(db(), "INSERT INTO Bank (BID, Name) VALUES (?, ?)", bid, name);
    }
};

TEST_P(SqlTest, ValuesTravelAsParametersUnchanged)
{
    // Quotes, the legacy-font characters and a would-be statement stay plain text.
    const QStringList names = {QStringLiteral("O'Brien \"x\" [y]"), QStringLiteral("a(\u00DAjf \u00F7 %}g"),
                               QStringLiteral("'); DROP TABLE Bank; --")};
    int bid = 0;
    for (const QString &name : names)
        addBank(++bid, name);
    bid = 0;
    for (const QString &name : names)
        EXPECT_EQ(hv::scalar(db(), "SELECT Name FROM Bank WHERE BID = ?", ++bid).toString(), name);
    EXPECT_EQ(bankCount(), 3);
}

TEST_P(SqlTest, TextHoldingNulIsRefusedAlikeOnBothEngines)
{
    // PostgreSQL's driver would end the statement text at the NUL (a syntax error);
    // SQLite would store it. Both refuse it with one error before the driver.
    const QString withNul = QStringLiteral("ab") + QChar(0) + QStringLiteral("cd");
    for (const auto &run : std::initializer_list<std::function<void()>>{
             [&] { addBank(1, withNul); },
             [&] { hv::scalar(db(), "SELECT BID FROM Bank WHERE Name = ?", withNul); },
             [&] { hv::exec(db(), "UPDATE Bank SET Name = ? WHERE BID = ?", QVariantList{withNul, 1}); }}) {
        try {
            run();
            ADD_FAILURE() << "a text with NUL was passed on";
        } catch (const AppError &e) {
            EXPECT_EQ(e.number(), hv::ErrInvalidArgument);
            EXPECT_EQ(e.description(), QStringLiteral("A text value holds the character NUL, which cannot be stored."));
        }
    }
    EXPECT_EQ(bankCount(), 0);
    // Other control characters pass.
    addBank(2, QStringLiteral("Two"));
    hv::exec(db(), "UPDATE Bank SET Name = ? WHERE BID = 2", QStringLiteral("tab\tand\nline"));
    EXPECT_EQ(hv::scalar(db(), "SELECT Name FROM Bank WHERE BID = 2").toString(), QStringLiteral("tab\tand\nline"));
}

TEST_P(SqlTest, ReadsScalarsRowsAndMissingValues)
{
    addBank(1, "One");
    addBank(2, "Two");
    EXPECT_TRUE(hv::scalar(db(), "SELECT Name FROM Bank WHERE BID = ?", 9).isNull());
    EXPECT_FALSE(hv::firstRow(db(), "SELECT Name FROM Bank WHERE BID = ?", 9).has_value());
    EXPECT_TRUE(hv::hasRow(db(), "SELECT 1 FROM Bank WHERE Name = ?", QStringLiteral("Two")));
    const auto all = hv::rows(db(), "SELECT BID, Name FROM Bank ORDER BY BID DESC");
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[0].value("Name").toString(), "Two");
    EXPECT_EQ(hv::intOr(all[1].value(0)), 1);
    EXPECT_EQ(hv::execCount(db(), "UPDATE Bank SET AcNo = ? WHERE BID >= ?", QStringLiteral("x"), 1), 2);
}

TEST_P(SqlTest, BooleansAreStoredAsZeroOrOne)
{
    hv::exec(db(), "INSERT INTO UserProfile (UID, UName, General, Common) VALUES (?, ?, ?, ?)", 5, QStringLiteral("u"),
             true, false);
    const auto r = hv::firstRow(db(), "SELECT General, Common FROM UserProfile WHERE UID = 5");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->value(0).toInt(), 1);
    EXPECT_EQ(r->value(1).toInt(), 0);
}

TEST_P(SqlTest, NullTextsAndBytesGoInAsNullOnEveryPath)
{
    // As Qt's drivers decide it: a null QString or QByteArray is NULL, an empty one is not.
    hv::exec(db(), "INSERT INTO Bank (BID, Name, AcNo) VALUES (?, ?, ?)", 1, QString(), QStringLiteral(""));
    hv::Statement put(db(), "INSERT INTO Bank (BID, Name, AcNo) VALUES (?, ?, ?)");
    put.exec(2, QString(), QStringLiteral(""));
    hv::exec(db(), "INSERT INTO TeacherInfo (TID, Photo) VALUES (?, ?), (?, ?)", 1, QByteArray(), 2, QByteArray(""));
    EXPECT_EQ(hv::intOr(hv::scalar(db(), "SELECT COUNT(*) FROM Bank WHERE Name IS NULL")), 2);
    EXPECT_EQ(hv::intOr(hv::scalar(db(), "SELECT COUNT(*) FROM Bank WHERE AcNo IS NULL")), 0);
    EXPECT_EQ(hv::intOr(hv::scalar(db(), "SELECT COUNT(*) FROM TeacherInfo WHERE Photo IS NULL")), 1);
    EXPECT_FALSE(hv::hasRow(db(), "SELECT 1 FROM Bank WHERE Name = ?", QString()));
}

TEST_P(SqlTest, AFailedStatementThrowsTheDriverText)
{
    try {
        hv::exec(db(), "SELECT NoSuchColumn FROM Bank");
        FAIL() << "no error";
    } catch (const AppError &e) {
        EXPECT_EQ(e.number(), hv::ErrDatabase);
        EXPECT_FALSE(e.description().isEmpty());
    }
    EXPECT_THROW(hv::exec(QSqlDatabase(), "SELECT 1"), AppError);
}

TEST_P(SqlTest, TransactionCommitsWhole)
{
    hv::inTransaction(db(), [&] {
        addBank(1, "One");
        addBank(2, "Two");
    });
    EXPECT_EQ(bankCount(), 2);
    EXPECT_FALSE(hv::inTransaction(db()));
}

TEST_P(SqlTest, TransactionRollsBackWholeAndRethrows)
{
    addBank(1, "Kept");
    EXPECT_THROW(hv::inTransaction(db(), [&] {
                     addBank(2, "Two");
                     hv::exec(db(), "UPDATE Bank SET Name = ? WHERE BID = 1", QStringLiteral("Changed"));
                     hv::exec(db(), "INSERT INTO NoSuchTable VALUES (1)");
                 }),
                 AppError);
    EXPECT_EQ(bankCount(), 1);
    EXPECT_EQ(hv::scalar(db(), "SELECT Name FROM Bank WHERE BID = 1").toString(), "Kept");
    EXPECT_FALSE(hv::inTransaction(db()));
    // The connection is usable again afterwards.
    addBank(3, "Three");
    EXPECT_EQ(bankCount(), 2);
}

TEST_P(SqlTest, NestedCallsJoinTheOuterTransaction)
{
    // The inner part commits nothing of its own: the outer failure undoes it.
    EXPECT_THROW(hv::inTransaction(db(), [&] {
                     hv::inTransaction(db(), [&] { addBank(1, "Inner"); });
                     EXPECT_TRUE(hv::inTransaction(db()));
                     throw AppError(hv::ErrInvalidArgument, "stop");
                 }),
                 AppError);
    EXPECT_EQ(bankCount(), 0);

    // An inner failure swallowed by the outer code still loses the whole.
    EXPECT_THROW(hv::inTransaction(db(), [&] {
                     addBank(2, "Outer");
                     try {
                         hv::inTransaction(db(), [&] { throw AppError(hv::ErrInvalidArgument, "inner"); });
                     } catch (const AppError &) {
                     }
                 }),
                 AppError);
    EXPECT_EQ(bankCount(), 0);

    const int value = hv::inTransaction(db(), [&] {
        hv::inTransaction(db(), [&] { addBank(3, "Inner"); });
        addBank(4, "Outer");
        return 42;
    });
    EXPECT_EQ(value, 42);
    EXPECT_EQ(bankCount(), 2);
}

TEST_P(SqlTest, ASecondClientCannotTakeTheSameKey)
{
    // Client B waits for A's key transaction; with a short wait it gives up,
    // and after A's insert it receives the next key.
    const QString other = QStringLiteral("ClientB");
    QSqlDatabase b;
    if (isPg()) {
        b = dbServer()->open(other, dbName());
        hv::exec(b, "SET lock_timeout = '150ms'");
    } else {
        b = QSqlDatabase::addDatabase("QSQLITE", other);
        b.setDatabaseName(db().databaseName());
        b.setConnectOptions("QSQLITE_BUSY_TIMEOUT=100");
        ASSERT_TRUE(b.open());
    }
    // The second round draws a key that was drawn before: B waits just the same.
    for (int round = 1; round <= 2; ++round) {
        {
            hv::Transaction a(db());
            const int key = hv::getNextID(db(), hv::fld::Bank::BID);
            EXPECT_EQ(key, round);
            EXPECT_THROW(hv::inTransaction(b, [&] { return hv::getNextID(b, hv::fld::Bank::BID); }), AppError);
            addBank(key, QStringLiteral("A%1").arg(round));
            a.commit();
        }
        EXPECT_EQ(hv::inTransaction(b, [&] { return hv::getNextID(b, hv::fld::Bank::BID); }), round + 1);
    }
    b.close();
    b = QSqlDatabase();
    hv::removeConnection(other);
}

TEST_P(SqlTest, AStatementRunsManyTimesAndNestedStatementsKeepTheirRows)
{
    const QString sql = QStringLiteral("SELECT Name FROM Bank WHERE BID = ?");
    addBank(1, "One");
    addBank(2, "Two");
    hv::Statement outer(db(), sql);
    hv::Statement inner(db(), sql);
    for (int run = 0; run < 3; ++run) {
        outer.exec(1);
        inner.exec(2);
        ASSERT_TRUE(outer.next());
        ASSERT_TRUE(inner.next());
        EXPECT_EQ(outer.value(0).toString(), "One");
        EXPECT_EQ(inner.value(0).toString(), "Two");
        EXPECT_FALSE(outer.next());
        EXPECT_FALSE(inner.next());
    }
    hv::Statement put(db(), "UPDATE Bank SET AcNo = ? WHERE BID = ?");
    for (int bid : {1, 2, 3}) {
        put.exec(QStringLiteral("a%1").arg(bid), bid);
        EXPECT_EQ(put.numRowsAffected(), bid < 3 ? 1 : 0);
    }
    EXPECT_EQ(hv::scalar(db(), "SELECT AcNo FROM Bank WHERE BID = ?", 2).toString(), "a2");
    if (isPg()) {
        // Prepared on the server from its second run on, and only while it lives.
        const QString count = QStringLiteral("SELECT COUNT(*) FROM pg_prepared_statements WHERE statement = ?");
        EXPECT_EQ(hv::intOr(hv::scalar(db(), count, QStringLiteral("SELECT Name FROM Bank WHERE BID = $1"))), 2);
        {
            hv::Statement once(db(), "SELECT BID FROM Bank WHERE Name = ?");
            once.exec(QStringLiteral("One"));
        }
        EXPECT_EQ(hv::intOr(hv::scalar(db(), count, QStringLiteral("SELECT BID FROM Bank WHERE Name = $1"))), 0);
    }
}

TEST_P(SqlTest, QueriesHandedOutAreKeptPreparedPerConnection)
{
    addBank(1, "One");
    addBank(2, "Two");
    const QString sql = QStringLiteral("SELECT BID, Name FROM Bank WHERE BID >= ? ORDER BY BID");
    for (int from : {1, 2, 1})
        EXPECT_EQ(hv::rows(db(), sql, from).size(), 3 - from);
    EXPECT_EQ(hv::firstRow(db(), sql, 2)->value("Name").toString(), "Two");
    // A query still being read is the caller's: the same text meanwhile gets its own.
    QSqlQuery held = hv::exec(db(), sql, 1);
    ASSERT_TRUE(held.next());
    EXPECT_EQ(hv::rows(db(), sql, 2).size(), 1);
    ASSERT_TRUE(held.next());
    EXPECT_EQ(held.value(1).toString(), "Two");
    if (isPg()) {
        EXPECT_EQ(hv::intOr(hv::scalar(db(), "SELECT COUNT(*) FROM pg_prepared_statements WHERE statement LIKE ?",
                                       QStringLiteral("%FROM Bank WHERE BID >= $1 ORDER BY BID%"))),
                  2);
    }
}

TEST_P(SqlTest, RowsAreVisitedWithoutCopiesAndMayRunStatementsOfTheirOwn)
{
    addBank(1, "One");
    addBank(2, "O'Two \u00F7");
    hv::exec(db(), "UPDATE Bank SET UID = 7 WHERE BID = 2");
    const QString sql = QStringLiteral("SELECT BID, Name, UID, AcNo FROM Bank WHERE BID >= ? ORDER BY BID");
    QStringList seen;
    const int n = hv::forEachRow(db(), sql, {1}, [&](const hv::Row &r) {
        // The same text inside the loop, and a write on the same connection.
        const int inner = hv::forEachRow(db(), sql, {r.integer(0)}, [](const hv::Row &) {});
        hv::exec(db(), "UPDATE Bank SET AcNo = ? WHERE BID = ?", QStringLiteral("x"), r.integer(0));
        seen << QStringLiteral("%1|%2|%3|%4|%5|%6")
                    .arg(r.integer(0))
                    .arg(r.text(1))
                    .arg(r.integer(2, -1))
                    .arg(r.isNull(3) ? "null" : r.text(3))
                    .arg(r.number(2, 0.5))
                    .arg(inner);
    });
    EXPECT_EQ(n, 2);
    EXPECT_EQ(seen, QStringList({"1|One|-1|null|0.5|2", "2|O'Two \u00F7|7|null|7|1"}));
    EXPECT_EQ(hv::intOr(hv::scalar(db(), "SELECT COUNT(*) FROM Bank WHERE AcNo = 'x'")), 2);
    EXPECT_EQ(hv::forEachRow(db(), "SELECT BID FROM Bank WHERE BID > 5", [](const hv::Row &) { FAIL(); }), 0);

    // rows() keeps its names and values.
    const auto all = hv::rows(db(), sql, 1);
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[1].value("Name").toString(), "O'Two \u00F7");
    EXPECT_EQ(all[0].value("UID").isNull(), true);
}

TEST_P(SqlTest, RowsReadNumbersAsTheValuesDo)
{
    // Whole, big whole, real, fixed-point and text columns; Null falls back.
    const QString sql = QStringLiteral("SELECT 7, CAST(9007199254740993 AS BIGINT), CAST(1234.56 AS REAL), "
                                       "CAST(-0.125 AS NUMERIC(10,3)), CAST(1e300 AS DOUBLE PRECISION), '12.5', NULL");
    const auto viaQt = hv::firstRow(db(), sql);
    ASSERT_TRUE(viaQt);
    hv::forEachRow(db(), sql, [&](const hv::Row &r) {
        for (int c = 0; c < 6; ++c) {
            EXPECT_EQ(r.number(c), hv::doubleOr(viaQt->value(c))) << c;
            EXPECT_EQ(r.integer(c), hv::intOr(viaQt->value(c))) << c;
        }
        EXPECT_EQ(r.number(6, 2.5), 2.5);
        EXPECT_EQ(r.integer(0), 7);
        EXPECT_EQ(r.number(3), -0.125);
    });
}

TEST_P(SqlTest, KeptStatementsFollowSchemaChangesAndReopenedConnections)
{
    addBank(1, "One");
    EXPECT_EQ(hv::scalar(db(), "SELECT Name FROM Bank WHERE BID = ?", 1).toString(), "One");
    // A column list of "*" is read anew after a column is added.
    EXPECT_EQ(hv::firstRow(db(), "SELECT * FROM Bank WHERE BID = ?", 1)->count(), 4);
    hv::exec(db(), "ALTER TABLE Bank ADD COLUMN Extra INTEGER DEFAULT 5");
    EXPECT_EQ(hv::firstRow(db(), "SELECT * FROM Bank WHERE BID = ?", 1)->count(), 5);
    EXPECT_EQ(hv::scalar(db(), "SELECT Name FROM Bank WHERE BID = ?", 1).toString(), "One");

    // The same connection name on a new connection prepares anew.
    hv::removeConnection(hv::MainConn);
    QSqlDatabase again = dbServer()->open(hv::MainConn, dbName());
    EXPECT_EQ(hv::scalar(again, "SELECT Name FROM Bank WHERE BID = ?", 1).toString(), "One");
    EXPECT_EQ(hv::intOr(hv::scalar(again, "SELECT Extra FROM Bank WHERE BID = ?", 1)), 5);
}

TEST_P(SqlTest, BulkInsertWritesEveryRowInOneTransaction)
{
    // More rows than one PostgreSQL batch, with a short last batch.
    const int n = 1234;
    {
        hv::BulkInsert put(db(), "Bank", {"BID", "Name", "AcNo", "UID"});
        for (int i = 1; i <= n; ++i)
            put.add(i, QStringLiteral("B'a\u00F7 %1").arg(i), i % 3 == 0 ? QVariant() : QVariant(QStringLiteral("0%1").arg(i)),
                    i % 2 == 0);
        EXPECT_EQ(put.count(), n);
        EXPECT_TRUE(hv::inTransaction(db()));
        put.finish();
    }
    EXPECT_FALSE(hv::inTransaction(db()));
    EXPECT_EQ(bankCount(), n);
    EXPECT_EQ(hv::scalar(db(), "SELECT Name FROM Bank WHERE BID = ?", 1000).toString(), QStringLiteral("B'a\u00F7 1000"));
    EXPECT_TRUE(hv::scalar(db(), "SELECT AcNo FROM Bank WHERE BID = ?", 999).isNull());
    EXPECT_EQ(hv::scalar(db(), "SELECT AcNo FROM Bank WHERE BID = ?", n).toString(), QStringLiteral("0%1").arg(n));
    EXPECT_EQ(hv::intOr(hv::scalar(db(), "SELECT SUM(UID) FROM Bank")), n / 2);

    // Rows read elsewhere go in as they are, reals to the last digit.
    hv::exec(db(), "INSERT INTO GradeTemp (TID, Date, GradePlus) VALUES (?, ?, ?)", 1, QStringLiteral("2081\u00F701\u00F701"),
             0.1 + 0.2);
    {
        hv::BulkInsert copy(db(), "GradeTemp", {"TID", "Date", "GradePlus"});
        hv::forEachRow(db(), "SELECT TID + 1, Date, GradePlus FROM GradeTemp WHERE TID = 1", [&](const hv::Row &r) { copy.addRow(r); });
        copy.finish();
    }
    EXPECT_EQ(hv::scalar(db(), "SELECT GradePlus FROM GradeTemp WHERE TID = 2").toDouble(), 0.1 + 0.2);

    // Characters a bulk format could take for its own, and bytes.
    const QString awkward = QStringLiteral("a\tb\nc\\d\re \\N \\x41 '\"");
    const QByteArray photo("\x00\x01\\\t\xff", 5);
    {
        hv::BulkInsert put(db(), "TeacherInfo", {"TID", "Name", "Photo", "Salary"});
        put.add(1, awkward, photo, 12345.67);
        put.add(2, QString(), QByteArray(), QVariant());
        put.finish();
    }
    EXPECT_EQ(hv::scalar(db(), "SELECT Name FROM TeacherInfo WHERE TID = 1").toString(), awkward);
    EXPECT_EQ(hv::scalar(db(), "SELECT Photo FROM TeacherInfo WHERE TID = 1").toByteArray(), photo);
    EXPECT_EQ(hv::scalar(db(), "SELECT Salary FROM TeacherInfo WHERE TID = 1").toDouble(), 12345.67);
    EXPECT_TRUE(hv::scalar(db(), "SELECT Salary FROM TeacherInfo WHERE TID = 2").isNull());
    // Copied row by row from the table itself, as the carry-forward does.
    {
        hv::BulkInsert copy(db(), "TeacherInfo", {"TID", "Name", "Photo", "Salary"});
        hv::forEachRow(db(), "SELECT TID + 10, Name, Photo, Salary FROM TeacherInfo WHERE TID < 10 ORDER BY TID",
                       [&](const hv::Row &r) { copy.addRow(r); });
        copy.finish();
    }
    EXPECT_EQ(hv::scalar(db(), "SELECT Name FROM TeacherInfo WHERE TID = 11").toString(), awkward);
    EXPECT_EQ(hv::scalar(db(), "SELECT Photo FROM TeacherInfo WHERE TID = 11").toByteArray(), photo);
    EXPECT_TRUE(hv::scalar(db(), "SELECT Name FROM TeacherInfo WHERE TID = 12").isNull());
    EXPECT_EQ(hv::scalar(db(), "SELECT Date FROM GradeTemp WHERE TID = 2").toString(), QStringLiteral("2081\u00F701\u00F701"));
}

TEST_P(SqlTest, RealsGoInToTheLastDigitInBulkAndThroughStatements)
{
    const QList<double> reals{0.1 + 0.2, 12345.67, -987.65, 1.0 / 3, 1e-7, -0.0, 123456789012345.6,
                              1e15, 2.5e20, 5e-324, 1.7976931348623157e308};
    const auto readBack = [&](int tid) {
        return hv::scalar(db(), "SELECT Salary FROM TeacherInfo WHERE TID = ?", tid).toDouble();
    };
    {
        hv::BulkInsert put(db(), "TeacherInfo", {"TID", "Salary"});
        for (int i = 0; i < reals.size(); ++i)
            put.add(i + 1, reals.at(i));
        put.finish();
    }
    hv::Statement put(db(), "INSERT INTO TeacherInfo (TID, Salary) VALUES (?, ?)");
    for (int i = 0; i < reals.size(); ++i)
        put.exec(i + 101, reals.at(i));
    for (int i = 0; i < reals.size(); ++i) {
        SCOPED_TRACE(reals.at(i));
        for (int tid : {i + 1, i + 101})
            EXPECT_EQ(readBack(tid), reals.at(i)) << tid;
    }
}

TEST_P(SqlTest, AnUnfinishedOrFailedBulkInsertKeepsNothing)
{
    addBank(1, "Kept");
    {
        hv::BulkInsert put(db(), "Bank", {"BID", "Name"});
        for (int i = 2; i < 700; ++i)
            put.add(i, QStringLiteral("x"));
        // left without finish()
    }
    EXPECT_EQ(bankCount(), 1);
    EXPECT_FALSE(hv::inTransaction(db()));

    // A duplicate key in the last batch undoes the outer transaction's work too.
    EXPECT_THROW(hv::inTransaction(db(), [&] {
                     hv::exec(db(), "UPDATE Bank SET Name = 'Changed'");
                     hv::BulkInsert put(db(), "Bank", {"BID", "Name"});
                     for (int i = 2; i < 700; ++i)
                         put.add(i, QStringLiteral("x"));
                     put.add(1, QStringLiteral("again"));
                     put.finish();
                 }),
                 AppError);
    EXPECT_EQ(bankCount(), 1);
    EXPECT_EQ(hv::scalar(db(), "SELECT Name FROM Bank").toString(), "Kept");

    hv::BulkInsert put(db(), "Bank", {"BID", "Name"});
    EXPECT_THROW(put.add(QVariantList{5}), AppError);
}

// The server ends the program's session (a restart, an administrator): the next
// statement outside a transaction opens it again and goes on, told once; inside
// a transaction the save fails whole and the next action opens it again.
TEST_P(SqlTest, AConnectionTheServerEndedIsOpenedAgain)
{
    if (!isPg())
        GTEST_SKIP() << "an embedded file has no session to end";
    QStringList told;
    hv::setReopenedNotice([&](const QString &name) { told << name; });
    struct Reset {
        ~Reset() { hv::setReopenedNotice({}); }
    } reset;
    // A second connection ends the program's session, as an administrator would.
    const QString admin = QStringLiteral("hv_admin");
    {
        QSqlDatabase a = QSqlDatabase::cloneDatabase(db(), admin);
        ASSERT_TRUE(a.open());
    }
    const auto endSession = [&] {
        const int pid = hv::scalar(db(), "SELECT pg_backend_pid()").toInt();
        EXPECT_TRUE(hv::scalar(QSqlDatabase::database(admin, false), "SELECT pg_terminate_backend(?, 5000)", pid)
                        .toBool());
        return pid;
    };

    // Kept statements of the lost session are prepared anew on the new one.
    hv::exec(db(), "INSERT INTO Bank (BID, Name) VALUES (?, ?)", 1, "One");
    hv::Statement kept(db(), "SELECT Name FROM Bank WHERE BID = ?");
    for (int run = 0; run < 2; ++run) {
        kept.exec(1);
        ASSERT_TRUE(kept.next());
    }
    const int first = endSession();
    EXPECT_EQ(hv::scalar(db(), "SELECT Name FROM Bank WHERE BID = ?", 1).toString(), "One");
    EXPECT_NE(hv::scalar(db(), "SELECT pg_backend_pid()").toInt(), first);
    EXPECT_EQ(hv::scalar(db(), "SHOW plan_cache_mode").toString(), "force_custom_plan");
    EXPECT_EQ(told, QStringList{hv::MainConn});
    kept.exec(1);
    ASSERT_TRUE(kept.next());
    EXPECT_EQ(kept.row().text(0), "One");
    hv::exec(db(), "UPDATE Bank SET Name = ? WHERE BID = ?", "Uno", 1);
    EXPECT_EQ(hv::rows(db(), "SELECT Name FROM Bank").size(), 1);
    EXPECT_EQ(told.size(), 1);

    // Inside a transaction: the save fails whole with its message.
    try {
        hv::inTransaction(db(), [&] {
            hv::exec(db(), "INSERT INTO Bank (BID, Name) VALUES (?, ?)", 2, "Two");
            endSession();
            hv::exec(db(), "INSERT INTO Bank (BID, Name) VALUES (?, ?)", 3, "Three");
        });
        ADD_FAILURE() << "a save on a lost session succeeded";
    } catch (const hv::AppError &e) {
        EXPECT_EQ(e.description(), hv::LostConnectionText);
    }
    EXPECT_FALSE(hv::inTransaction(db()));
    // The next action opens it again; nothing of the failed save is there.
    EXPECT_EQ(hv::scalar(db(), "SELECT count(*) FROM Bank").toInt(), 1);
    EXPECT_EQ(hv::scalar(db(), "SELECT Name FROM Bank WHERE BID = 1").toString(), "Uno");
    EXPECT_EQ(told.size(), 2);
    hv::removeConnection(admin);
}

// A district's year is read in bulk: a connection to it on SQLite keeps a page
// cache the size of a year, not SQLite's 2 MB; so does the scratch file a
// district's print fills.
TEST_P(SqlTest, ConnectionsToAYearKeepAYearsPageCache)
{
    if (isPg())
        GTEST_SKIP() << "the page cache is SQLite's; the server keeps its own";
    const QSqlDatabase scratch = hv::openScratch();
    for (const QSqlDatabase &c : {db(), scratch}) {
        SCOPED_TRACE(c.connectionName().toStdString());
        EXPECT_LE(hv::scalar(c, "PRAGMA cache_size").toLongLong(), -16384); // KiB: at least 16 MB
    }
}

// A year another connection holds past the wait is told in the program's own
// sentence; nothing was written.
TEST_P(SqlTest, ABusyYearIsToldInTheProgramsOwnWords)
{
    if (isPg())
        GTEST_SKIP() << "the server waits on rows, not on the whole database";
    const QString other = QStringLiteral("Holder");
    {
        QSqlDatabase holder = QSqlDatabase::addDatabase("QSQLITE", other);
        holder.setDatabaseName(db().databaseName());
        ASSERT_TRUE(holder.open());
        hv::exec(holder, "BEGIN IMMEDIATE");
        hv::exec(db(), "PRAGMA busy_timeout = 50");
        try {
            hv::inTransaction(db(), [&] { addBank(1, "A"); });
            ADD_FAILURE() << "went through a held year";
        } catch (const hv::DatabaseBusy &e) {
            EXPECT_EQ(e.description().toStdString(), "Another window or workstation is using the year just now; "
                                                     "try again in a moment.");
        }
        hv::exec(holder, "ROLLBACK");
        holder.close();
    }
    hv::removeConnection(other);
    EXPECT_EQ(bankCount(), 0);
}

HV_DB_TEST_SUITE(SqlTest);

} // namespace
