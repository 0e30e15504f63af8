// Schema and existence checks.
#include "frame/checks.h"
#include "frame/connections.h"
#include "frame/context.h"
#include "frame/sql.h"
#include "schema/table.h"
#include "support/dbtest.h"

namespace {

using hv::AppError;

// The checks run on the main connection against the schema DbTest provides, and tests that need a
// different state drop, insert or update first.
class ChecksTest : public hv::test::DbTest {};

TEST_P(ChecksTest, ColumnsAreFoundWithoutRegardToLetterCase)
{
    // The column comes first, then the table; without a connection argument the main one is asked.
    EXPECT_TRUE(hv::columnExists("advance", "Master"));
    EXPECT_TRUE(hv::columnExists("ADVANCE", "master"));
    EXPECT_TRUE(hv::columnExists("Using", "Company"));   // a reserved word
    EXPECT_FALSE(hv::columnExists("Exp1", "Master"));
    // One letter short of Advance: part of a name must not match.
    EXPECT_FALSE(hv::columnExists("Advanc", "Master"));
    // A missing table is a database error, not a "no".
    try {
        hv::columnExists("SN", "NoSuchTable");
        FAIL() << "no error";
    } catch (const AppError &e) {
        EXPECT_EQ(e.number(), hv::ErrDatabase);
    }
}

// Table and column names cannot be bound as parameters and end up in the statement's text, so each
// bad name is tried in every position that takes one.
TEST_P(ChecksTest, NamesMustBePlainIdentifiers)
{
    for (const char *bad : {"Master; DROP TABLE Bank", "Mas'ter", "", "1Master", "Master\"x"}) {
        EXPECT_THROW(hv::tableExists(bad), AppError) << bad;
        EXPECT_THROW(hv::columnExists("SN", bad), AppError) << bad;
        EXPECT_THROW(hv::columnExists(bad, "Master"), AppError) << bad;
        EXPECT_THROW(hv::tableHasRows(bad), AppError) << bad;
    }
    // Had the first bad name been executed, Bank would be gone.
    EXPECT_TRUE(hv::tableExists("Bank"));
}

TEST_P(ChecksTest, TablesAndTheCoreSchema)
{
    EXPECT_TRUE(hv::tableExists("UserProfile"));
    EXPECT_TRUE(hv::tableExists("userprofile"));
    EXPECT_TRUE(hv::tableExists("BALBIKASH_CENTRE"));
    EXPECT_FALSE(hv::tableExists("NoSuchTable"));
    EXPECT_TRUE(hv::isSchemaReady());
    // One missing core table is enough to make the schema unready, even with School still there.
    hv::exec(db(), "DROP TABLE Bank");
    EXPECT_TRUE(hv::tableExists("School"));
    EXPECT_FALSE(hv::tableExists("Bank"));
    EXPECT_FALSE(hv::isSchemaReady());
}

TEST_P(ChecksTest, TableHasRowsNeedsANonNullFirstColumn)
{
    // First column of PrintSetup is TopM.
    EXPECT_FALSE(hv::tableHasRows("PrintSetup"));
    // A row exists and its second column is filled, but TopM is NULL, so the answer stays no until
    // the update.
    hv::exec(db(), "INSERT INTO PrintSetup (TopM, ButtomM) VALUES (NULL, 400)");
    EXPECT_FALSE(hv::tableHasRows("PrintSetup"));
    hv::exec(db(), "UPDATE PrintSetup SET TopM = 400");
    EXPECT_TRUE(hv::tableHasRows("PrintSetup"));
}

TEST_P(ChecksTest, CompanyRecordByDatabaseName)
{
    EXPECT_FALSE(hv::hasCompanyRecord(dbName()));
    hv::exec(db(), "INSERT INTO Company (CID, Dbase) VALUES (1, ?)", dbName());
    // The stored CID is 1, yet the record is found with 7. The name has to match exactly, so the
    // upper-case form fails.
    EXPECT_TRUE(hv::hasCompanyRecord(dbName(), 7));
    EXPECT_FALSE(hv::hasCompanyRecord(dbName().toUpper()));
    EXPECT_FALSE(hv::hasCompanyRecord("ZUB207980"));
}

TEST_P(ChecksTest, DatabaseExistsLeavesMainConnWhereItIs)
{
    EXPECT_TRUE(hv::databaseExists(dbName()));
    EXPECT_FALSE(hv::databaseExists(hv::test::uniqueName("none")));
    EXPECT_EQ(hv::ctx().server.databaseName, dbName());
    // The next statement still runs in the fiscal-year database.
    EXPECT_TRUE(hv::tableExists("Company"));
    // Throws if the check left the connection in another database without this table.
    hv::exec(hv::mainDb(), "INSERT INTO Company (CID, Dbase) VALUES (1, 'x')");
}

HV_DB_TEST_SUITE(ChecksTest);

} // namespace
