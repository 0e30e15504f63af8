// Table definitions, identifier quoting and schema creation, on SQLite and (when a
// server is given) on PostgreSQL.
#include "calendar/error.h"
#include "schema/table.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QUuid>

#include <functional>
#include <memory>

namespace {

using hv::qi;
using namespace hv::schema;

// The QtSql driver plugins need an application object, so this makes one on first use and leaves
// it alive until the process ends. Later calls find the existing instance and do nothing.
// QCoreApplication keeps references to argc and argv instead of copying them, which is why all
// three are static: as plain locals they would dangle once the function returned.
void ensureApp()
{
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "schema_test";
        static char *argv[] = {name, nullptr};
        new QCoreApplication(argc, argv);
    }
}

QString emptyDate() { return QStringLiteral("0000\u00F700\u00F700"); }
// The same form without the last part: 4 + 1 + 2 = 7 characters, the full width of Company.Fyear,
// which is varchar(7).
QString emptyYear() { return QStringLiteral("0000\u00F700"); }

// ---------------------------------------------------------------- qi

struct QiCase {
    const char *in;
    // The complete expected text, including the surrounding quotes when the name has to be quoted.
    const char *out;
};

TEST(SchemaQi, QuotesReservedWordsInLowerCaseAndLeavesOtherNamesAlone)
{
    // Quoted names are expected in lower case because PostgreSQL folds bare names to lower case: a
    // column created as bare Level is stored as level, and "Level" in quotes would not find it.
    // Usings and Dates show that the whole word must match, not just its start. For a"b the inner
    // quote is doubled and the result wrapped, giving "a""b".
    const QiCase cases[] = {
        // reserved on PostgreSQL, SQLite or both
        {"Using", "\"using\""}, {"USING", "\"using\""}, {"Password", "\"password\""},
        {"Date", "\"date\""}, {"Time", "\"time\""}, {"Level", "\"level\""},
        {"Order", "\"order\""}, {"Group", "\"group\""}, {"User", "\"user\""},
        {"Desc", "\"desc\""}, {"Class", "\"class\""}, {"Position", "\"position\""},
        {"Check", "\"check\""}, {"Default", "\"default\""}, {"Table", "\"table\""},
        {"Column", "\"column\""}, {"Limit", "\"limit\""}, {"Offset", "\"offset\""},
        {"Primary", "\"primary\""}, {"References", "\"references\""}, {"Select", "\"select\""},
        {"Where", "\"where\""}, {"From", "\"from\""}, {"To", "\"to\""}, {"Do", "\"do\""},
        {"End", "\"end\""}, {"Case", "\"case\""}, {"When", "\"when\""}, {"Then", "\"then\""},
        {"Else", "\"else\""}, {"Analyse", "\"analyse\""}, {"Analyze", "\"analyze\""},
        {"All", "\"all\""}, {"And", "\"and\""}, {"Or", "\"or\""}, {"Not", "\"not\""},
        {"Null", "\"null\""}, {"In", "\"in\""}, {"Is", "\"is\""}, {"Like", "\"like\""},
        {"As", "\"as\""}, {"By", "\"by\""}, {"On", "\"on\""}, {"Union", "\"union\""},
        {"Window", "\"window\""}, {"Current_Date", "\"current_date\""},
        {"Current_Time", "\"current_time\""}, {"Session_User", "\"session_user\""},
        {"Authorization", "\"authorization\""}, {"Both", "\"both\""},
        {"Leading", "\"leading\""}, {"Trailing", "\"trailing\""}, {"Only", "\"only\""},
        {"Placing", "\"placing\""}, {"Returning", "\"returning\""},
        {"Symmetric", "\"symmetric\""}, {"Variadic", "\"variadic\""}, {"Fetch", "\"fetch\""},
        {"For", "\"for\""}, {"Foreign", "\"foreign\""}, {"Grant", "\"grant\""},
        {"Having", "\"having\""}, {"Into", "\"into\""}, {"Lateral", "\"lateral\""},
        {"Array", "\"array\""}, {"Asc", "\"asc\""}, {"Collate", "\"collate\""},
        {"Constraint", "\"constraint\""}, {"Create", "\"create\""},
        {"Distinct", "\"distinct\""}, {"Except", "\"except\""}, {"False", "\"false\""},
        {"True", "\"true\""}, {"Intersect", "\"intersect\""}, {"Initially", "\"initially\""},
        {"Deferrable", "\"deferrable\""}, {"Unique", "\"unique\""}, {"With", "\"with\""},
        {"Action", "\"action\""}, {"Temp", "\"temp\""}, {"Raise", "\"raise\""},
        {"Key", "\"key\""}, {"Index", "\"index\""},
        // ordinary names keep their canonical spelling
        {"SID", "SID"}, {"TeacherInfo", "TeacherInfo"}, {"Exp12", "Exp12"},
        {"tDate", "tDate"}, {"Name", "Name"}, {"BalBikash_Centre", "BalBikash_Centre"},
        {"Usings", "Usings"}, {"Dates", "Dates"},
        // anything that is not a plain name is quoted too, its quotes doubled
        {"Two Words", "\"two words\""}, {"1st", "\"1st\""}, {"a\"b", "\"a\"\"b\""},
    };
    for (const QiCase &c : cases)
        EXPECT_EQ(qi(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

// ---------------------------------------------------------------- definitions

QStringList names(const std::vector<Table> &tables)
{
    QStringList n;
    for (const Table &t : tables)
        n << t.name;
    return n;
}

// Ignores case, as the engines do for bare names, and returns nullptr when nothing matches. The
// result points into the vector passed in, so the caller must keep that vector in a variable for
// as long as the pointer is used; passing yearTables() directly would leave it dangling.
const Table *findTable(const std::vector<Table> &tables, const QString &name)
{
    for (const Table &t : tables)
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

// Follows the same rules as findTable: case is ignored, nullptr means absent, and the pointer
// lives no longer than the table it came from.
const Column *findColumn(const Table &t, const QString &name)
{
    for (const Column &c : t.columns)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

// Both sides are sorted, so the order of the definitions is free, but the comparison is exact: a
// missing, extra or repeated table fails, and so does a change of case in a name.
TEST(SchemaDefinitions, EachStoreHoldsExactlyItsTables)
{
    const QStringList year{
        "UserProfile", "UserRecord", "Company", "District", "PrintSetup", "Password",
        "STopic", "TeacherTrans", "GradeTemp", "School", "RCentre", "VDC", "Bank", "Subjects",
        "Letters", "BLetters", "BalBikash_Centre", "BalBikash_Teacher", "TLevel", "Allowance",
        "OtherSetting", "SalarySheet", "SalarySheet1", "TaxRate", "TeacherInfo", "PIProfile",
        "GradeHistry", "Master", "Remarks", "SalaryProfile", "NikasaDetails", "NextKey"};
    const QStringList config{"Settings", "District", "tblScript"};
    const QStringList scratch{"Temp", "Temp2"};

    // Takes its list by value, so the sort works on a copy and can be used on the const lists
    // below.
    auto sorted = [](QStringList l) {
        l.sort();
        return l;
    };
    EXPECT_EQ(sorted(names(yearTables())), sorted(year));
    EXPECT_EQ(sorted(names(configTables())), sorted(config));
    EXPECT_EQ(sorted(names(scratchTables())), sorted(scratch));
}

// Names are compared in lower case because two that differ only in case, such as Name and NAME,
// would be the same bare identifier to the engine.
TEST(SchemaDefinitions, NamesAreUniqueAndKeysAreColumnsOfTheirTable)
{
    for (const auto &store : {yearTables(), configTables(), scratchTables()}) {
        // Starts empty for each store, since a name may recur in another store: District is in
        // both the year and the config lists.
        QSet<QString> tables;
        for (const Table &t : store) {
            EXPECT_FALSE(tables.contains(t.name.toLower())) << qPrintable(t.name);
            tables.insert(t.name.toLower());
            QSet<QString> cols;
            for (const Column &c : t.columns) {
                EXPECT_FALSE(cols.contains(c.name.toLower()))
                    << qPrintable(t.name) << "." << qPrintable(c.name);
                cols.insert(c.name.toLower());
            }
            for (const QString &k : t.primaryKey) {
                const Column *c = findColumn(t, k);
                // Stops the test here, because the next line dereferences the pointer.
                ASSERT_NE(c, nullptr) << qPrintable(t.name) << " key " << qPrintable(k);
                // SQLite accepts NULL in most primary key columns unless they are declared NOT
                // NULL, so the definition has to say so itself.
                EXPECT_TRUE(c->notNull) << qPrintable(t.name) << "." << qPrintable(k);
            }
        }
    }
}

TEST(SchemaDefinitions, IndexNamesAreUniqueInTheDatabaseAndNameColumnsOfTheirTable)
{
    // Index and table names share one name space on both engines; PostgreSQL keeps 63 characters.
    QSet<QString> names;
    // All table names go in before the first index is looked at, so an index that clashes with a
    // table defined later in the list is found too.
    for (const Table &t : yearTables())
        names.insert(t.name.toLower());
    for (const Table &t : yearTables()) {
        for (const Index &ix : t.indexes) {
            EXPECT_FALSE(names.contains(ix.name.toLower())) << qPrintable(ix.name);
            names.insert(ix.name.toLower());
            // PostgreSQL cuts longer identifiers, and two index names that differ only after the
            // cut would then collide.
            EXPECT_LE(ix.name.size(), 63) << qPrintable(ix.name);
            // Without this check an index with no columns would pass, as the loop below would have
            // nothing to test.
            EXPECT_FALSE(ix.columns.isEmpty()) << qPrintable(ix.name);
            for (const QString &c : ix.columns)
                EXPECT_NE(findColumn(t, c), nullptr) << qPrintable(ix.name) << " " << qPrintable(c);
        }
    }
}

TEST(SchemaDefinitions, HeadingMoneyColumnsAreNotPartOfTheReleaseTable)
{
    // Kept in a variable because master points into it.
    const auto year = yearTables();
    const Table *master = findTable(year, QStringLiteral("Master"));
    ASSERT_NE(master, nullptr);
    for (const Column &c : master->columns)
        EXPECT_FALSE(c.name.startsWith(QLatin1String("Exp"), Qt::CaseInsensitive))
            << qPrintable(c.name);
    // Guards against passing the loop above merely because columns are gone: these must still be
    // present in Master.
    for (const char *c : {"Advance", "Beruju", "Tax", "FldNo", "tDate", "User"})
        EXPECT_NE(findColumn(*master, QString::fromLatin1(c)), nullptr) << c;
}

// ---------------------------------------------------------------- databases

enum class Engine { SQLite, PostgreSQL };

// Supplies the last part of each test name, as in
// Schema/SchemaEngineTest.DatabaseFailuresRaiseAppError/SQLite. GoogleTest accepts only letters,
// digits and underscores here, and the names must differ between parameters.
std::string engineName(const ::testing::TestParamInfo<Engine> &info)
{
    return info.param == Engine::SQLite ? "SQLite" : "PostgreSQL";
}

QString env(const char *name)
{
    return qEnvironmentVariable(name);
}

// Fresh empty databases on one engine; each is dropped when the fixture ends.
class SchemaEngineTest : public ::testing::TestWithParam<Engine> {
protected:
    // SQLite needs only the temporary directory. PostgreSQL needs an administrative connection to
    // the postgres database, from which fresh() creates its databases and TearDown drops them. A
    // failure or skip here keeps the test body from running, but TearDown still runs and must cope
    // with a half-finished setup.
    void SetUp() override
    {
        ensureApp();
        if (GetParam() == Engine::PostgreSQL) {
            if (env("HALVOREN_TEST_PG_HOST").isEmpty()) {
                // In CI a missing server is an error, so that the PostgreSQL half cannot drop out
                // unnoticed. FAIL returns from SetUp, so the skip below is reached only outside
                // CI.
                if (env("CI") == QLatin1String("true"))
                    FAIL() << "CI requires PostgreSQL but HALVOREN_TEST_PG_HOST is not set";
                GTEST_SKIP() << "PostgreSQL skipped: HALVOREN_TEST_PG_HOST is not set";
            }
            // Set only once a server is known to be wanted. TearDown takes an empty name to mean
            // that there is no administrative connection to clean up.
            adminName_ = uniqueName(QStringLiteral("admin"));
            QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), adminName_);
            configurePg(admin, QStringLiteral("postgres"));
            ASSERT_TRUE(admin.open()) << qPrintable(admin.lastError().text());
        } else {
            ASSERT_TRUE(dir_.isValid());
        }
    }

    // The order matters: PostgreSQL refuses to drop a database while a session is connected to it,
    // so the test connections are closed first, then the databases are dropped, and the
    // administrative connection goes last.
    void TearDown() override
    {
        for (const QString &conn : connections_) {
            // Passing false fetches the connection without opening it again. The temporary handle
            // is gone by the end of the statement, as removeDatabase expects no handle to be in
            // use.
            QSqlDatabase::database(conn, false).close();
            QSqlDatabase::removeDatabase(conn);
        }
        if (!adminName_.isEmpty()) {
            {
                // The inner block destroys both the query and this handle before removeDatabase is
                // called; otherwise Qt would warn that the connection is still in use.
                QSqlDatabase admin = QSqlDatabase::database(adminName_, false);
                QSqlQuery q(admin);
                for (const QString &d : pgDatabases_)
                    EXPECT_TRUE(q.exec(QStringLiteral("DROP DATABASE %1").arg(d)))
                        << qPrintable(q.lastError().text());
                admin.close();
            }
            QSqlDatabase::removeDatabase(adminName_);
        }
    }

    bool pg() const { return GetParam() == Engine::PostgreSQL; }

    // A new, empty database open on this engine.
    QSqlDatabase fresh()
    {
        // Each call gets its own connection name, so one test can hold several databases at once,
        // as the tests that loop over kStores do.
        const QString conn = uniqueName(QStringLiteral("conn"));
        QSqlDatabase db;
        if (pg()) {
            const QString name = uniqueName(QStringLiteral("hv_schema"));
            // CREATE DATABASE runs on the administrative connection because the new database
            // cannot be connected to yet. template0 allows an encoding and locale other than the
            // server's defaults, and fixing both makes sorting and character handling independent
            // of how the server was set up.
            QSqlQuery q(QSqlDatabase::database(adminName_, false));
            if (!q.exec(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8' "
                                       "LC_COLLATE 'C' LC_CTYPE 'C'")
                            .arg(name))) {
                ADD_FAILURE() << qPrintable(q.lastError().text());
                // The handle is still invalid here, so a caller that checks isOpen() sees false
                // and can stop.
                return db;
            }
            // Recorded only after the creation succeeded, so TearDown does not try to drop a
            // database that was never made.
            pgDatabases_ << name;
            db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), conn);
            configurePg(db, name);
        } else {
            db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conn);
            // SQLite creates the file when the connection is opened, so a new name is enough to
            // get an empty database. The file goes away with dir_.
            db.setDatabaseName(dir_.filePath(conn + QLatin1String(".sqlite")));
        }
        // Recorded before the open, so that a connection which fails to open is still removed in
        // TearDown.
        connections_ << conn;
        EXPECT_TRUE(db.open()) << qPrintable(db.lastError().text());
        return db;
    }

    // For statements that must succeed. ASSERT_TRUE returns only from this helper: the test is
    // marked as failed, but its body carries on with the next statement.
    void exec(QSqlDatabase &db, const QString &sql)
    {
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(sql)) << qPrintable(sql) << ": " << qPrintable(q.lastError().text());
    }

    // The column's type as the engine reports it, e.g. "character varying(30)" or "TEXT".
    QString columnType(QSqlDatabase &db, const QString &table, const QString &column)
    {
        QSqlQuery q(db);
        if (pg()) {
            // Catalogue names are compared as plain strings, without identifier folding. Bare
            // names are stored in lower case and qi() quotes in lower case, so lowering both
            // arguments matches either kind.
            q.prepare(QStringLiteral(
                "SELECT data_type, character_maximum_length FROM information_schema.columns "
                "WHERE table_schema = current_schema() AND table_name = ? AND column_name = ?"));
            q.addBindValue(table.toLower());
            q.addBindValue(column.toLower());
            if (!q.exec() || !q.next())
                return QStringLiteral("<missing>");
            QString type = q.value(0).toString();
            // The length is NULL for types without a limit. A varchar(30) column therefore reads
            // "character varying(30)", while text stays "text".
            if (!q.value(1).isNull())
                type += QStringLiteral("(%1)").arg(q.value(1).toInt());
            return type;
        }
        if (!q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(qi(table))))
            return QStringLiteral("<missing>");
        while (q.next())
            if (q.value(1).toString().compare(column, Qt::CaseInsensitive) == 0)
                return q.value(2).toString();
        return QStringLiteral("<missing>");
    }

    // Every table of the database with its columns and their types, names lower-cased.
    QMap<QString, QStringList> snapshot(QSqlDatabase &db)
    {
        // The map is ordered by table name, so two snapshots compare equal whatever order the
        // driver lists the tables in. Columns keep their order, so a moved column counts as a
        // difference.
        QMap<QString, QStringList> s;
        for (const QString &t : db.tables(QSql::Tables)) {
            QStringList cols;
            for (const QString &c : columnNames(db, t))
                cols << c.toLower() + u' ' + columnType(db, t, c);
            s.insert(t.toLower(), cols);
        }
        return s;
    }

private:
    // Id128 gives 32 hex digits without braces or hyphens, so the result can stand bare in SQL.
    // With the prefix hv_schema it has 9 + 1 + 32 = 42 characters, within PostgreSQL's limit of
    // 63. Being random, names from test runs sharing a server do not collide.
    static QString uniqueName(const QString &prefix)
    {
        return prefix + u'_' + QUuid::createUuid().toString(QUuid::Id128);
    }

    static void configurePg(QSqlDatabase &db, const QString &database)
    {
        db.setHostName(env("HALVOREN_TEST_PG_HOST"));
        const QString port = env("HALVOREN_TEST_PG_PORT");
        // Without a port the driver's default applies. Converting an empty string would give 0
        // instead.
        if (!port.isEmpty())
            db.setPort(port.toInt());
        db.setUserName(env("HALVOREN_TEST_PG_USER"));
        db.setDatabaseName(database);
    }

    // Destroyed with the fixture, after TearDown has closed the SQLite connections, so no file is
    // still open when the directory is deleted.
    QTemporaryDir dir_;
    QString adminName_;
    QStringList connections_;
    QStringList pgDatabases_;
};

struct Store {
    const char *name;
    // Builds the definitions anew on each call, so the result must be held while references into
    // it are used.
    std::function<std::vector<Table>()> tables;
    std::function<void(QSqlDatabase &)> create;
};

const Store kStores[] = {
    {"year", yearTables, createYearSchema},
    {"config", configTables, createConfigSchema},
    {"scratch", scratchTables, createScratchSchema},
};

// Creates each store in its own database, compares the result with the definitions, then creates
// it again in the same place to show that a repeated run is harmless.
TEST_P(SchemaEngineTest, EachStoreGetsEveryTableAndColumnAndASecondRunChangesNothing)
{
    for (const Store &store : kStores) {
        SCOPED_TRACE(store.name);
        QSqlDatabase db = fresh();
        // Stops before create when fresh() could not deliver an open database.
        ASSERT_TRUE(db.isOpen());
        ASSERT_NO_THROW(store.create(db));

        const QStringList have = db.tables(QSql::Tables);
        for (const Table &t : store.tables()) {
            EXPECT_TRUE(have.contains(t.name, Qt::CaseInsensitive)) << qPrintable(t.name);
            // The equal count rules out extra columns and the loop below rules out missing ones;
            // together they pin the exact set.
            EXPECT_EQ(columnNames(db, t.name).size(), qsizetype(t.columns.size()))
                << qPrintable(t.name);
            for (const Column &c : t.columns) {
                const QString type = columnType(db, t.name, c.name);
                EXPECT_NE(type, QLatin1String("<missing>"))
                    << qPrintable(t.name) << "." << qPrintable(c.name);
            }
        }

        // Taken between the two runs. A second run that added, dropped, retyped or reordered a
        // column would make the later snapshot differ.
        const auto before = snapshot(db);
        ASSERT_NO_THROW(store.create(db));
        EXPECT_EQ(snapshot(db), before);
    }
}

// One column with the type each engine should report. SQLite shows the declared word without a
// length, where PostgreSQL shows its full type name: UserProfile.UName is TEXT on one and
// character varying(30) on the other.
struct TypeCase {
    const char *store;
    const char *table;
    const char *column;
    const char *sqlite;
    const char *postgres;
};

TEST_P(SchemaEngineTest, ColumnsTakeTheTypesOfTheTypeMap)
{
    const TypeCase cases[] = {
        {"year", "UserProfile", "UID", "INTEGER", "integer"},
        {"year", "UserProfile", "UName", "TEXT", "character varying(30)"},
        {"year", "UserProfile", "Pwd", "TEXT", "character varying(255)"},
        {"year", "UserProfile", "Admin", "INTEGER", "smallint"},
        {"year", "Company", "Using", "INTEGER", "smallint"},
        {"year", "Company", "Dbase", "TEXT", "character varying(200)"},
        {"year", "Company", "Fyear", "TEXT", "character varying(7)"},
        {"year", "Company", "Name", "TEXT", "text"},
        {"year", "School", "BNum", "REAL", "double precision"},
        {"year", "School", "Class", "TEXT", "character varying(30)"},
        {"year", "TeacherInfo", "Photo", "BLOB", "bytea"},
        {"year", "TeacherInfo", "Salary", "REAL", "double precision"},
        {"year", "TeacherInfo", "Stop", "INTEGER", "smallint"},
        {"year", "TeacherInfo", "Name", "TEXT", "character varying(60)"},
        {"year", "GradeTemp", "Date", "TEXT", "character varying(10)"},
        {"year", "GradeTemp", "GradePlus", "REAL", "double precision"},
        {"year", "Master", "FldNo", "INTEGER", "integer"},
        {"year", "Master", "User", "TEXT", "text"},
        {"year", "NikasaDetails", "AcNo", "TEXT", "text"},
        {"config", "Settings", "Logo", "BLOB", "bytea"},
        {"config", "District", "Desktop", "BLOB", "bytea"},
        {"config", "Settings", "OfficeCode", "TEXT", "character varying(15)"},
        {"scratch", "Temp2", "Ins5", "REAL", "double precision"},
        {"scratch", "Temp2", "AcNo", "TEXT", "character varying(50)"},
    };
    // Holds one open database per store, so the cases below can look theirs up by name instead of
    // creating a schema each. The handles are local and are released before TearDown removes the
    // connections.
    QMap<QString, QSqlDatabase> dbs;
    for (const Store &s : kStores) {
        QSqlDatabase db = fresh();
        ASSERT_NO_THROW(s.create(db));
        dbs.insert(QString::fromLatin1(s.name), db);
    }
    for (const TypeCase &c : cases) {
        QSqlDatabase db = dbs.value(QString::fromLatin1(c.store));
        EXPECT_EQ(columnType(db, QString::fromLatin1(c.table), QString::fromLatin1(c.column)),
                  QString::fromLatin1(pg() ? c.postgres : c.sqlite))
            << c.table << "." << c.column;
    }
}

TEST_P(SchemaEngineTest, NewRowsTakeTheDefaultsAndKeysAreUnique)
{
    QSqlDatabase db = fresh();
    ASSERT_NO_THROW(createYearSchema(db));

    // Names only SN and TranID, so the values read back below come from the column defaults.
    exec(db, QStringLiteral("INSERT INTO Master (SN, TranID) VALUES (1, 1)"));
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT Advance, Beruju, Tax, FldNo, ChNo, ChDate FROM "
                                      "Master WHERE SN = 1")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toDouble(), 0.0);
    EXPECT_EQ(q.value(1).toDouble(), 0.0);
    EXPECT_EQ(q.value(2).toDouble(), 0.0);
    EXPECT_EQ(q.value(3).toInt(), 0);
    EXPECT_EQ(q.value(4).toString(), QStringLiteral("==="));
    EXPECT_EQ(q.value(5).toString(), emptyDate());

    exec(db, QStringLiteral("INSERT INTO UserProfile (UID, UName) VALUES (1, 'Administrator')"));
    // Run directly rather than through exec(), which would fail the test on an error. The user
    // name differs from the first row, so it is the repeated UID that has to be refused.
    QSqlQuery dup(db);
    EXPECT_FALSE(dup.exec(QStringLiteral("INSERT INTO UserProfile (UID, UName) VALUES (1, 'x')")));
}

TEST_P(SchemaEngineTest, EnsureAddsMissingColumnsWithTheirDefaultsToAnExistingTable)
{
    QSqlDatabase db = fresh();
    // a Company table of an older release, its name and one column spelled in capitals
    exec(db, QStringLiteral("CREATE TABLE COMPANY (CID integer, Name text, Address text, "
                            "PhoneNo text, PostBox text, Pan text, OFFICECODE varchar(15))"));
    QSqlQuery ins(db);
    ins.prepare(QStringLiteral("INSERT INTO COMPANY (CID, Name, OFFICECODE) VALUES (?, ?, ?)"));
    // The row is stored before the upgrade. It shows both that old values survive and that added
    // columns are filled for rows already there.
    ins.addBindValue(7);
    ins.addBindValue(QStringLiteral("Office"));
    ins.addBindValue(QStringLiteral("K-12"));
    ASSERT_TRUE(ins.exec()) << qPrintable(ins.lastError().text());

    const auto year = yearTables();
    const Table *company = findTable(year, QStringLiteral("Company"));
    ASSERT_NE(company, nullptr);
    // Runs twice on purpose: the first call adds the missing columns and the second must find
    // nothing left to do. OFFICECODE has to be recognised as OfficeCode regardless of case, since
    // both engines would reject adding it as a duplicate.
    ASSERT_NO_THROW(ensureTables(db, {*company}));
    ASSERT_NO_THROW(ensureTables(db, {*company}));

    EXPECT_EQ(columnNames(db, QStringLiteral("Company")).size(),
              qsizetype(company->columns.size()));

    QSqlQuery q(db);
    // Using and Password go through qi(), since bare they can be refused. The other names are
    // written directly and still match the table created in capitals.
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT Dbase, %1, ServerName, UserName, %2, Fyear, "
                                      "OfficeCode, Email, Name FROM Company")
                           .arg(qi(QStringLiteral("Using")), qi(QStringLiteral("Password")))))
        << qPrintable(q.lastError().text());
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral(" "));
    EXPECT_EQ(q.value(1).toInt(), 0);
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("."));
    EXPECT_EQ(q.value(3).toString(), QStringLiteral(" "));
    EXPECT_EQ(q.value(4).toString(), QStringLiteral(" "));
    EXPECT_EQ(q.value(5).toString(), emptyYear());
    EXPECT_EQ(q.value(6).toString(), QStringLiteral("K-12")); // kept, not added again
    EXPECT_EQ(q.value(7).toString(), QStringLiteral(" "));
    EXPECT_EQ(q.value(8).toString(), QStringLiteral("Office"));
    // The upgrade must neither copy nor add rows; the single old row is all there is.
    EXPECT_FALSE(q.next());
}

struct ReservedUse {
    const char *table;
    const char *column;
    // Always text, even for a numeric column: the "1" for Company.Using is stored as a number and
    // compared again as text when read back.
    const char *value;
};

TEST_P(SchemaEngineTest, ReservedColumnsWorkThroughQi)
{
    QSqlDatabase db = fresh();
    ASSERT_NO_THROW(createYearSchema(db));

    const ReservedUse uses[] = {
        {"Company", "Using", "1"},          {"Company", "Password", "secret"},
        {"Master", "User", "Administrator"}, {"Master", "Level", "k|f=lj="},
        {"UserRecord", "Date", "2080\u00F704\u00F701"}, {"UserRecord", "Time", "10:15:00"},
        {"UserRecord", "Action", "&Save"},  {"PIProfile", "Date", "2080\u00F703\u00F732"},
        {"School", "Class", "==="},         {"Password", "Password", "old"},
        {"GradeTemp", "Date", "2079\u00F712\u00F730"},
    };
    // Counts across all the cases, so two rows for the same keyed table, such as the two for
    // Company, get different keys.
    int key = 0;
    for (const ReservedUse &u : uses) {
        const QString table = QString::fromLatin1(u.table);
        const QString column = QString::fromLatin1(u.column);
        // Decoded as UTF-8 because some dates contain U+00F7; reading those bytes as Latin-1 would
        // turn that character into two.
        const QString value = QString::fromUtf8(u.value);
        SCOPED_TRACE(u.table + std::string(".") + u.column);

        const auto year = yearTables();
        const Table *t = findTable(year, table);
        ASSERT_NE(t, nullptr);
        QSqlQuery ins(db);
        // A table without a primary key gets only the column under test. Otherwise the first key
        // column is filled as well, and its value must be bound first to match the order of the
        // placeholders.
        if (t->primaryKey.isEmpty()) {
            ins.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(qi(table), qi(column)));
        } else {
            ins.prepare(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)")
                            .arg(qi(table), qi(t->primaryKey.first()), qi(column)));
            ins.addBindValue(++key);
        }
        ins.addBindValue(value);
        ASSERT_TRUE(ins.exec()) << qPrintable(ins.lastError().text());

        QSqlQuery q(db);
        // Uses the name in the select list, the condition and the sort order, since a keyword can
        // be accepted in one place and refused in another. Both names are filled in by number, so
        // %2 may appear before %1 and more than once.
        q.prepare(QStringLiteral("SELECT %2 FROM %1 WHERE %2 = ? ORDER BY %2")
                      .arg(qi(table), qi(column)));
        q.addBindValue(value);
        ASSERT_TRUE(q.exec()) << qPrintable(q.lastError().text());
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), value);
    }
}

// Every name of the data model that an engine refuses unquoted must be one qi() quotes.
TEST_P(SchemaEngineTest, EveryNameTheEngineRefusesBareIsQuotedByQi)
{
    // Left without a schema, so that a table name tried below cannot fail merely because the table
    // already exists.
    QSqlDatabase db = fresh();
    QSet<QString> tableNames, columnNames;
    for (const auto &store : {yearTables(), configTables(), scratchTables()})
        for (const Table &t : store) {
            tableNames.insert(t.name);
            for (const Column &c : t.columns)
                columnNames.insert(c.name);
        }

    // Runs every statement even after one has failed, because exec stands on the left of the &&.
    // The result is true only if all of them worked.
    auto works = [&db](const QStringList &statements) {
        QSqlQuery q(db);
        bool ok = true;
        for (const QString &s : statements)
            ok = q.exec(s) && ok;
        return ok;
    };
    for (const QString &c : columnNames) {
        // A name counts as usable bare only if it works in creation, selection, grouping, sorting
        // and insertion alike.
        const bool bare = works({QStringLiteral("CREATE TABLE probe (%1 integer)").arg(c),
                                 QStringLiteral("SELECT %1 FROM probe WHERE %1 = 1 GROUP BY %1 "
                                                "ORDER BY %1")
                                     .arg(c),
                                 QStringLiteral("INSERT INTO probe (%1) VALUES (1)").arg(c)});
        // The result is ignored, as the table may never have been created. The drop itself is
        // needed: a leftover probe table would make the next CREATE fail and count a usable name
        // as refused.
        works({QStringLiteral("DROP TABLE probe")});
        // The check goes one way only. qi() may quote names that this engine would accept, because
        // the other engine may refuse them.
        if (!bare) {
            EXPECT_NE(qi(c), c) << "column " << qPrintable(c);
        }
    }
    for (const QString &t : tableNames) {
        const bool bare = works({QStringLiteral("CREATE TABLE %1 (x integer)").arg(t),
                                 QStringLiteral("SELECT x FROM %1 WHERE x = 1").arg(t),
                                 QStringLiteral("DELETE FROM %1").arg(t)});
        // Goes through qi() so that the drop also parses for reserved names. If the bare CREATE
        // worked, the quoted lower-case form names the same table on both engines.
        works({QStringLiteral("DROP TABLE %1").arg(qi(t))});
        if (!bare) {
            EXPECT_NE(qi(t), t) << "table " << qPrintable(t);
        }
    }
}

// Goes beyond the columns of the data model by using each word as a table and as its own column at
// once, for example CREATE TABLE "order" ("order" integer).
TEST_P(SchemaEngineTest, QuotedReservedNamesServeAsTablesAndColumns)
{
    QSqlDatabase db = fresh();
    for (const char *w : {"Temp", "User", "Order", "Using", "Current_Date", "Password", "Date",
                          "Level", "Action", "Group", "Position", "Analyse"}) {
        const QString name = QString::fromLatin1(w);
        SCOPED_TRACE(w);
        exec(db, QStringLiteral("CREATE TABLE %1 (%1 integer)").arg(qi(name)));
        exec(db, QStringLiteral("INSERT INTO %1 (%1) VALUES (5)").arg(qi(name)));
        QSqlQuery q(db);
        // Reading back 5 proves that the quoted word means the column. Bare Current_Date, for one,
        // would be evaluated as today's date instead.
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT %1.%1 FROM %1 WHERE %1 = 5").arg(qi(name))))
            << qPrintable(q.lastError().text());
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 5);
        EXPECT_TRUE(db.tables().contains(name, Qt::CaseInsensitive));
    }
}

TEST_P(SchemaEngineTest, DatabaseFailuresRaiseAppError)
{
    QSqlDatabase db = fresh();
    // The default opens a string literal that never closes, so the CREATE TABLE built from this
    // definition is a syntax error on either engine.
    const Table bad{QStringLiteral("Broken"),
                    {Column{QStringLiteral("X"), Type::Text, 0, QStringLiteral("'unterminated"),
                            false}},
                    {}};
    try {
        ensureTables(db, {bad});
        // Reached only if nothing was thrown. FAIL returns from the test, so the second half is
        // then not run.
        FAIL() << "no error raised";
    } catch (const hv::AppError &e) {
        EXPECT_EQ(e.number(), hv::ErrDatabase);
        EXPECT_FALSE(e.description().isEmpty());
    }

    // Covers the other kind of failure: the definitions are valid, but no statement can run on a
    // closed connection. The connection stays registered, and closing it again in TearDown does no
    // harm.
    db.close();
    try {
        createYearSchema(db);
        FAIL() << "no error raised";
    } catch (const hv::AppError &e) {
        EXPECT_EQ(e.number(), hv::ErrDatabase);
    }
}

// Runs each TEST_P once per engine. The PostgreSQL instances exist even without a server and are
// reported as skipped, or as failed in CI, by SetUp.
INSTANTIATE_TEST_SUITE_P(Schema, SchemaEngineTest,
                         ::testing::Values(Engine::SQLite, Engine::PostgreSQL), engineName);

} // namespace
