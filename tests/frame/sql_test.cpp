// The SQL layer: bound values, errors, and transactions that commit or roll back whole.
#include "frame/connections.h"
#include "frame/lookups.h"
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
    {
        hv::Transaction a(db());
        const int key = hv::getNextID(db(), hv::fld::Bank::BID);
        EXPECT_EQ(key, 1);
        EXPECT_THROW(hv::inTransaction(b, [&] { return hv::getNextID(b, hv::fld::Bank::BID); }), AppError);
        addBank(key, "A");
        a.commit();
    }
    EXPECT_EQ(hv::inTransaction(b, [&] { return hv::getNextID(b, hv::fld::Bank::BID); }), 2);
    b.close();
    b = QSqlDatabase();
    hv::removeConnection(other);
}

HV_DB_TEST_SUITE(SqlTest);

} // namespace
