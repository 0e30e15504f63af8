// In-place upgrades: each missing column comes back with its default, and every
// step can run again without a change.
#include "frame/checks.h"
#include "frame/connections.h"
#include "frame/readonlyquery.h"
#include "frame/sql.h"
#include "frame/upgrades.h"
#include "schema/table.h"
#include "support/dbtest.h"

#include <QDir>

namespace {

using hv::AppError;

// Separates the parts of stored dates and years: the Master row below gets "2079", "04" and "01"
// joined by it.
const QString Div = QStringLiteral("\u00F7");
const QString EmptyYear = QStringLiteral("0000\u00F700");
// The text expected in District, Zone and Region of the row with SN 0, which the upgrade adds.
const QString MissingDistrict = QStringLiteral("yfxf %}g");

// Gives one row as "name=value" parts joined by "|". Names are lowered because PostgreSQL folds
// unquoted names while SQLite keeps their spelling, so one expected text serves both. Null is
// spelled out to differ from an empty string.
QString rowText(const QSqlRecord &r)
{
    QStringList parts;
    for (int i = 0; i < r.count(); ++i)
        parts << r.fieldName(i).toLower() + "=" + (r.value(i).isNull() ? "<null>" : r.value(i).toString());
    return parts.join('|');
}

// Every table's columns and rows, in a stable order.
QStringList snapshot(const QSqlDatabase &db, const QStringList &tables)
{
    // Builds a heading line "table: col,col" for each table, followed by its rows, so two
    // snapshots differ when a column, a row or a value does.
    QStringList out;
    for (const QString &t : tables) {
        QStringList rows;
        for (const QSqlRecord &r : hv::rows(db, "SELECT * FROM " + hv::qi(t)))
            rows << rowText(r);
        // A SELECT without ORDER BY promises no order, so the rows are sorted as text.
        rows.sort();
        // A query that returns no rows still carries its columns, so an empty table's columns are
        // recorded too.
        const QSqlRecord cols = hv::exec(db, "SELECT * FROM " + hv::qi(t) + " WHERE 1 = 0").record();
        QStringList names;
        for (int i = 0; i < cols.count(); ++i)
            names << cols.fieldName(i).toLower();
        out << t + ": " + names.join(',');
        out << rows;
    }
    return out;
}

QStringList yearTableNames()
{
    QStringList names;
    for (const auto &t : hv::schema::yearTables())
        names << t.name;
    return names;
}

class UpgradeTest : public hv::test::DbTest {
protected:
    // Runs the upgrade steps one after another on the same connection. Tests call it twice to show
    // that the second pass changes nothing.
    void runAll()
    {
        QSqlDatabase d = db();
        // The callback supplies the Administrator's password hash when the step has to create the
        // account; counting its calls shows whether that happened.
        hv::upgradeOnLogin(d, [this] {
            ++adminPwdAsked;
            return QStringLiteral("initial-hash");
        });
        hv::upgradeOnProfileSave(d);
        hv::upgradeOnStripStart(d);
        hv::upgradeBeforeSummaryReports(d);
        hv::createGradeTempIfMissing(d);
        hv::ensureExpenseColumns(d);
        hv::repairTeacherInfo(d);
    }
    QVariant value(const QString &sql) { return hv::scalar(db(), sql); }
    // The column is quoted because names such as Class are reserved words; the table name goes in
    // as it stands.
    void dropColumn(const char *table, const char *column)
    {
        hv::exec(db(), QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(table, hv::qi(column)));
    }

    int adminPwdAsked = 0;
};

// Fills a complete database with data the steps have little reason to touch, then compares
// snapshots before, after one pass and after two.
TEST_P(UpgradeTest, ACurrentDatabaseChangesOnlyOnceAndThenNeverAgain)
{
    hv::exec(db(), "INSERT INTO Company (CID, Name, Dbase) VALUES (1, 'Office', ?)", dbName());
    hv::exec(db(), "INSERT INTO UserProfile (UID, UName, Pwd, Admin) VALUES (1, 'Administrator', 'h', 1)");
    hv::exec(db(), "INSERT INTO School (SID, Name) VALUES (1, 'S')");
    hv::exec(db(), "INSERT INTO Master (SN, SID, tDate) VALUES (1, 1, ?)", "2079" + Div + "04" + Div + "01");
    // Two headings here mean two expense columns in Master: Exp1 and Exp2 appear, Exp3 must not.
    hv::exec(db(), "INSERT INTO Remarks (RemID, Remarks) VALUES (1, 'Salary'), (2, 'Other')");
    // Status has no blanks around it and Stop and Leave are 0 already, so repairTeacherInfo must
    // leave this row as it is.
    hv::exec(db(), "INSERT INTO TeacherInfo (TID, Status, Stop, " + hv::qi("Leave") + ") VALUES (1, ':yfoL', 0, 0)");
    const QStringList tables = yearTableNames();
    const QStringList before = snapshot(db(), tables);

    runAll();
    const QStringList once = snapshot(db(), tables);
    // The user table with its Administrator exists, so no initial password may be requested.
    EXPECT_EQ(adminPwdAsked, 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM District WHERE SN = 0").toInt(), 1);
    EXPECT_TRUE(hv::columnExists("Exp1", "Master"));
    EXPECT_TRUE(hv::columnExists("Exp2", "Master"));
    EXPECT_FALSE(hv::columnExists("Exp3", "Master"));
    // Nothing but the District row and the heading columns came in.
    QStringList expected = before;
    // The old snapshot is edited into the expected one: Master's heading line gains the two names,
    // and its row, recognised by its leading fields, gains their zeros. New columns come last in a
    // table, so appending is enough, and with one Master row the sorting is not disturbed.
    for (QString &line : expected)
        if (line.startsWith("Master: "))
            line += ",exp1,exp2";
        else if (line.startsWith("sn=1|tranid="))
            line += "|exp1=0|exp2=0";
    QStringList onceWithoutDistrict = once;
    // removeAll matches the whole line, so a District row with any other value or column stays in
    // the list and fails the comparison.
    onceWithoutDistrict.removeAll("sn=0|district=" + MissingDistrict + "|zone=" + MissingDistrict + "|region=" +
                                  MissingDistrict);
    EXPECT_EQ(onceWithoutDistrict, expected);

    runAll();
    // Compared with the full snapshot, District row and expense columns included, so a second row
    // or a changed value would show.
    EXPECT_EQ(snapshot(db(), tables), once);
}

// The columns are dropped after the row is written, so the upgrade has to fill an existing row and
// not merely set a default for later ones.
TEST_P(UpgradeTest, MissingCompanyColumnsComeBackWithTheirDefaults)
{
    hv::exec(db(), "INSERT INTO Company (CID, Name) VALUES (1, 'Office')");
    // Defaults are compared as text, so a numeric 0 and the string "0" both pass. Note that
    // several text columns default to a single blank, not to an empty string.
    struct Case {
        const char *column;
        QString value;
    } cases[] = {{"Dbase", " "},   {"Using", "0"},     {"ServerName", "."}, {"UserName", " "},
                 {"Password", " "}, {"Fyear", EmptyYear}, {"OfficeCode", "0"}, {"Email", " "}};
    for (const Case &c : cases)
        dropColumn("Company", c.column);
    QSqlDatabase d = db();
    // No callback is given: the user table is still there, so this step must manage without asking
    // for a password. The two calls together restore the columns; the test does not say which call
    // adds which.
    hv::upgradeOnLogin(d, {});
    hv::upgradeOnProfileSave(d);
    for (const Case &c : cases) {
        EXPECT_TRUE(hv::columnExists(c.column, "Company")) << c.column;
        EXPECT_EQ(value(QStringLiteral("SELECT %1 FROM Company WHERE CID = 1").arg(hv::qi(c.column))).toString(), c.value)
            << c.column;
    }
    EXPECT_EQ(value("SELECT Name FROM Company").toString(), "Office");
}

// Each column needs its own check. A step that took the presence of Email as a sign that
// OfficeCode was there too would leave it missing here.
TEST_P(UpgradeTest, OfficeCodeIsAddedEvenWhenEmailIsAlreadyThere)
{
    hv::exec(db(), "INSERT INTO Company (CID, Email) VALUES (1, 'office@example.org')");
    dropColumn("Company", "OfficeCode");
    QSqlDatabase d = db();
    EXPECT_NO_THROW(hv::upgradeOnProfileSave(d));
    EXPECT_EQ(value("SELECT OfficeCode FROM Company").toString(), "0");
    // The address entered earlier must survive; the default blank belongs to a newly added column.
    EXPECT_EQ(value("SELECT Email FROM Company").toString(), "office@example.org");
}

// With the table gone, the login step has to build it, ask for the hash once and add the first
// account with UID 1.
TEST_P(UpgradeTest, TheUserTableIsMadeWithItsAdministratorWhenMissing)
{
    hv::exec(db(), "DROP TABLE UserProfile");
    runAll();
    EXPECT_EQ(adminPwdAsked, 1);
    const auto r = hv::firstRow(db(), "SELECT UID, UName, Pwd, " + hv::qi("Admin") +
                                          ", General, ZELO, Common, GAdd, GEdit, GDelete, ZeAdd, ZeEdit, ZeDelete FROM UserProfile");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->value(0).toInt(), 1);
    EXPECT_EQ(r->value(1).toString(), "Administrator");
    EXPECT_EQ(r->value(2).toString(), "initial-hash");
    EXPECT_EQ(r->value(3).toInt(), 1);
    // The fields from index 4 on are the individual rights. They start at 0, since the new account
    // is marked by Admin alone.
    for (int i = 4; i < r->count(); ++i)
        EXPECT_EQ(r->value(i).toInt(), 0) << r->fieldName(i).toStdString();
    // The table now exists, so a second pass neither asks again nor adds a second account.
    runAll();
    EXPECT_EQ(adminPwdAsked, 1);
    EXPECT_EQ(value("SELECT COUNT(*) FROM UserProfile").toInt(), 1);
}

// Covers columns that are missing and columns that exist but hold Null; both must end with a
// usable value, while values already entered stay.
TEST_P(UpgradeTest, StripStartRepairsReleaseAndOfficeTables)
{
    hv::exec(db(), "INSERT INTO Master (SN, Tax) VALUES (1, 5)");
    // School 1 has Null in Rokka and must get 0; school 2 has 1 and must keep it.
    hv::exec(db(), "INSERT INTO School (SID, Rokka) VALUES (1, NULL), (2, 1)");
    dropColumn("Master", "Advance");
    dropColumn("Master", "Beruju");
    dropColumn("School", "Class");
    QSqlDatabase d = db();
    hv::upgradeOnStripStart(d);
    EXPECT_EQ(value("SELECT Advance FROM Master").toDouble(), 0.0);
    EXPECT_FALSE(value("SELECT Advance FROM Master").isNull());
    EXPECT_FALSE(value("SELECT Beruju FROM Master").isNull());
    EXPECT_EQ(value("SELECT Tax FROM Master").toDouble(), 5.0);
    EXPECT_EQ(value("SELECT " + hv::qi("Class") + " FROM School WHERE SID = 1").toString(), "===");
    EXPECT_EQ(value("SELECT Rokka FROM School WHERE SID = 1").toInt(), 0);
    EXPECT_FALSE(value("SELECT Rokka FROM School WHERE SID = 1").isNull());
    EXPECT_EQ(value("SELECT Rokka FROM School WHERE SID = 2").toInt(), 1);
    const auto district = hv::firstRow(db(), "SELECT District, Zone, Region FROM District WHERE SN = 0");
    ASSERT_TRUE(district);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(district->value(i).toString(), MissingDistrict);

    // Nulls written later are set to 0 at the next start and before the summary reports.
    hv::exec(db(), "INSERT INTO Master (SN, Advance) VALUES (2, NULL)");
    // The summary step is tried alone first, on a Null written after the strip's own pass, so it
    // has to do the repair itself.
    hv::upgradeBeforeSummaryReports(d);
    EXPECT_FALSE(value("SELECT Advance FROM Master WHERE SN = 2").isNull());
    hv::upgradeOnStripStart(d);
    // After two starts there must still be a single row with SN 0.
    EXPECT_EQ(value("SELECT COUNT(*) FROM District WHERE SN = 0").toInt(), 1);
}

// An older year's letters table held accounts of 20 characters: the start of
// the strip widens both to any length, keeping what they hold.
TEST_P(UpgradeTest, StripStartWidensTheLettersAccounts)
{
    // Five characters more than the older column's 20, so storing it proves the widening.
    const QString account(25, QLatin1Char('7'));
    // PostgreSQL enforces a varchar's length, so the old width is put back and tested there.
    // SQLite ignores declared lengths, so on that engine only the sample row is written.
    if (isPg()) {
        for (const char *column : {"AcNo", "AcNo1"})
            hv::exec(db(), QStringLiteral("ALTER TABLE NikasaDetails ALTER COLUMN %1 TYPE varchar(20)").arg(column));
        hv::exec(db(), "INSERT INTO NikasaDetails (SN, AcNo) VALUES (1, ?)", QString(20, QLatin1Char('2')));
        // Proves that the column really was narrowed; otherwise the later insert would succeed
        // without any upgrade.
        EXPECT_THROW(hv::exec(db(), "INSERT INTO NikasaDetails (SN, AcNo) VALUES (2, ?)", account), hv::AppError)
            << "the older column is too narrow";
    } else {
        hv::exec(db(), "INSERT INTO NikasaDetails (SN, AcNo) VALUES (1, ?)", QString(20, QLatin1Char('2')));
    }
    QSqlDatabase d = db();
    hv::upgradeOnStripStart(d);
    hv::upgradeOnStripStart(d); // once widened, nothing more to do
    hv::exec(db(), "INSERT INTO NikasaDetails (SN, AcNo, AcNo1) VALUES (3, ?, ?)", account, account);
    // The 20-character account written before the change must come through unaltered.
    EXPECT_EQ(value("SELECT AcNo FROM NikasaDetails WHERE SN = 1").toString(), QString(20, QLatin1Char('2')));
    EXPECT_EQ(value("SELECT AcNo FROM NikasaDetails WHERE SN = 3").toString(), account);
    EXPECT_EQ(value("SELECT AcNo1 FROM NikasaDetails WHERE SN = 3").toString(), account);
}

// A year built before typed queries ran as the reader role gets its grants at
// the next start of the strip.
TEST_P(UpgradeTest, StripStartLetsTheReaderRoleReadAnOlderYear)
{
    if (!isPg())
        GTEST_SKIP() << "roles are PostgreSQL's";
    const QString role = QStringLiteral("\"%1\"").arg(hv::ReaderRole);
    // Both revokes are needed to imitate an older year: the first takes the right from existing
    // tables, the second from tables created later by default.
    hv::exec(db(), QStringLiteral("REVOKE SELECT ON ALL TABLES IN SCHEMA public FROM %1").arg(role));
    hv::exec(db(), QStringLiteral("ALTER DEFAULT PRIVILEGES IN SCHEMA public REVOKE SELECT ON TABLES FROM %1").arg(role));
    // PostgreSQL reads the table argument as an identifier and folds "Master" to lower case. The
    // column argument further down is matched as given, hence the lower-case names there.
    const auto readable = [&](const char *table) {
        return hv::scalar(db(), "SELECT has_table_privilege(?, ?, 'SELECT')", hv::ReaderRole, QString(table)).toBool();
    };
    // Without this the later check could pass although the revoke had done nothing.
    ASSERT_FALSE(readable("Master"));
    QSqlDatabase d = db();
    hv::upgradeOnStripStart(d);
    EXPECT_TRUE(readable("Master"));
    // The users' table by every column but the password hash (names as the catalogue holds them).
    const auto columnReadable = [&](const char *column) {
        return hv::scalar(db(), "SELECT has_column_privilege(?, 'UserProfile', ?, 'SELECT')", hv::ReaderRole,
                          QString(column))
            .toBool();
    };
    EXPECT_TRUE(columnReadable("uname"));
    // The reader role must not see password hashes, so UserProfile is granted by column and not as
    // a whole table.
    EXPECT_FALSE(columnReadable("pwd"));
    // A table made later waits until the program grants it by name.
    hv::exec(db(), "CREATE TABLE MadeLater (a integer)");
    EXPECT_FALSE(readable("MadeLater"));
    // The role is for reading: the upgrade must not hand out UPDATE along with SELECT.
    EXPECT_FALSE(hv::scalar(db(), "SELECT has_table_privilege(?, 'Master', 'UPDATE')", hv::ReaderRole).toBool());
}

// The declared secondary indexes, lower case.
QStringList declaredIndexes()
{
    QStringList names;
    for (const auto &t : hv::schema::yearTables())
        for (const auto &ix : t.indexes)
            names << ix.name.toLower();
    names.sort();
    return names;
}

// Keeps the names that begin with "ix_", which leaves out indexes the engines make for primary
// keys. The prefix test is case-sensitive, so it relies on indexNames giving lower case. Sorting
// lets the result be compared directly with declaredIndexes.
QStringList heldIndexes(const QSqlDatabase &db)
{
    QStringList names;
    for (const QString &n : hv::schema::indexNames(db))
        if (n.startsWith("ix_"))
            names << n;
    names.sort();
    return names;
}

TEST_P(UpgradeTest, ADatabaseMadeBeforeTheIndexesGetsThemAtStripStart)
{
    const QStringList declared = declaredIndexes();
    // The other comparisons take their expectation from the schema itself, so an index lost from
    // the schema would go unnoticed; this written-out list catches that.
    for (const char *ix : {"ix_teacherinfo_sid", "ix_teacherinfo_level", "ix_teacherinfo_name", "ix_master_sid",
                           "ix_master_tranid", "ix_master_tdate", "ix_salaryprofile_trid", "ix_salaryprofile_tid",
                           "ix_salaryprofile_sid", "ix_salaryprofile_tdate", "ix_piprofile_tid", "ix_piprofile_date",
                           "ix_teacherinfo_bid", "ix_userrecord_date"})
        EXPECT_TRUE(declared.contains(ix)) << ix;
    // A new database has them all.
    EXPECT_EQ(heldIndexes(db()), declared);

    // One made before them: no index, and no PIProfile table at all.
    for (const QString &ix : declared)
        hv::exec(db(), "DROP INDEX " + ix);
    // A table that is absent must not stop the step: its two indexes are passed over and the rest
    // are still added.
    hv::exec(db(), "DROP TABLE PIProfile");
    hv::exec(db(), "INSERT INTO TeacherInfo (TID, SID, Name) VALUES (1, 4, 'x'), (2, 4, 'y')");
    QSqlDatabase d = db();
    hv::upgradeOnStripStart(d);
    QStringList expected = declared;
    expected.removeAll("ix_piprofile_tid");
    expected.removeAll("ix_piprofile_date");
    EXPECT_EQ(heldIndexes(db()), expected);
    // Both teachers are still found by SID once the index on that column is back.
    EXPECT_EQ(value("SELECT COUNT(*) FROM TeacherInfo WHERE SID = 4").toInt(), 2);
    // The next start finds nothing to add.
    EXPECT_TRUE(hv::addMissingIndexes(d).isEmpty());
}

// A failure partway must undo the indexes created before it, so that the next attempt starts from
// a known state.
TEST_P(UpgradeTest, TheIndexStepAddsAllOrNone)
{
    const QStringList declared = declaredIndexes();
    for (const QString &ix : declared)
        hv::exec(db(), "DROP INDEX " + ix);
    // Something else holds the name of an index made after others: its CREATE fails.
    hv::exec(db(), "CREATE TABLE IX_TeacherInfo_Name (x INTEGER)");
    QSqlDatabase d = db();
    // A table and an index cannot share a name in either engine, so CREATE INDEX fails when it
    // reaches the occupied one.
    EXPECT_THROW(hv::addMissingIndexes(d), AppError);
    EXPECT_TRUE(heldIndexes(db()).isEmpty());
    // The failed step must also close its transaction; left open, it would take in the statements
    // that follow.
    EXPECT_FALSE(hv::inTransaction(db()));

    hv::exec(db(), "DROP TABLE IX_TeacherInfo_Name");
    // The returned list names what was added, so with nothing present beforehand it is as long as
    // the declared one.
    EXPECT_EQ(hv::addMissingIndexes(d).size(), declared.size());
    EXPECT_EQ(heldIndexes(db()), declared);
}

TEST_P(UpgradeTest, CompactAndRepairSteps)
{
    hv::exec(db(), "DROP TABLE GradeTemp");
    QSqlDatabase d = db();
    hv::createGradeTempIfMissing(d);
    for (const char *c : {"TID", "Date", "GradePlus"})
        EXPECT_TRUE(hv::columnExists(c, "GradeTemp")) << c;
    // The row is there to show that a second call keeps the existing table instead of making a new
    // one.
    hv::exec(db(), "INSERT INTO GradeTemp (TID, GradePlus) VALUES (1, 2)");
    hv::createGradeTempIfMissing(d);
    EXPECT_EQ(value("SELECT COUNT(*) FROM GradeTemp").toInt(), 1);

    // Row 1 has blanks around Status and Null in both flags, and needs repair. Row 2 is in order
    // with its flags set to 1, and must stay as it is.
    hv::exec(db(), "INSERT INTO TeacherInfo (TID, Status, Stop, " + hv::qi("Leave") +
                       ") VALUES (1, '  :yfoL ', NULL, NULL), (2, 'c:yfoL', 1, 1)");
    hv::repairTeacherInfo(d);
    const auto rows = hv::rows(db(), "SELECT Status, Stop, " + hv::qi("Leave") + " FROM TeacherInfo ORDER BY TID");
    // Asserted because the lines below index into the list; ORDER BY TID makes rows[0] teacher 1.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].value(0).toString(), ":yfoL");
    EXPECT_FALSE(rows[0].value(1).isNull());
    EXPECT_EQ(rows[0].value(1).toInt(), 0);
    EXPECT_EQ(rows[0].value(2).toInt(), 0);
    EXPECT_EQ(rows[1].value(0).toString(), "c:yfoL");
    EXPECT_EQ(rows[1].value(1).toInt(), 1);
}

// The number of Remarks rows decides how many ExpN columns Master needs; three rows call for Exp1
// to Exp3 and no more.
TEST_P(UpgradeTest, ExpenseColumnsFollowTheHeadings)
{
    QSqlDatabase d = db();
    hv::exec(db(), "INSERT INTO Master (SN) VALUES (1)");
    EXPECT_TRUE(hv::addExpenseColumn(d, 1));
    // Exp1 exists but holds Null, so ensureExpenseColumns must fill an existing column as well as
    // add the missing Exp2 and Exp3.
    hv::exec(db(), "UPDATE Master SET Exp1 = NULL");
    hv::exec(db(), "INSERT INTO Remarks (RemID) VALUES (1), (2), (3)");
    hv::ensureExpenseColumns(d);
    for (int n = 1; n <= 3; ++n) {
        const QString c = hv::expenseColumnName(n);
        ASSERT_TRUE(hv::columnExists(c, "Master")) << n;
        EXPECT_FALSE(value("SELECT " + c + " FROM Master").isNull()) << n;
        EXPECT_EQ(value("SELECT " + c + " FROM Master").toDouble(), 0.0) << n;
    }
    EXPECT_FALSE(hv::columnExists("Exp4", "Master"));

    // Adding twice does nothing; the money column takes fractional amounts.
    EXPECT_TRUE(hv::addExpenseColumn(d, 12));
    EXPECT_FALSE(hv::addExpenseColumn(d, 12));
    hv::exec(db(), "UPDATE Master SET Exp12 = ?", 1234.56);
    EXPECT_DOUBLE_EQ(value("SELECT Exp12 FROM Master").toDouble(), 1234.56);
    EXPECT_TRUE(hv::dropExpenseColumn(d, 12));
    // Dropping follows the same rule: false means there was no such column, and that is no error.
    EXPECT_FALSE(hv::dropExpenseColumn(d, 12));
    EXPECT_FALSE(hv::columnExists("Exp12", "Master"));
    EXPECT_TRUE(hv::columnExists("Exp3", "Master"));
    // Expense numbers start at 1; zero and negative numbers are refused with AppError when adding
    // and when dropping.
    for (int bad : {0, -1}) {
        EXPECT_THROW(hv::addExpenseColumn(d, bad), AppError);
        EXPECT_THROW(hv::dropExpenseColumn(d, bad), AppError);
    }
}

HV_DB_TEST_SUITE(UpgradeTest);

// The settings file and the scratch file are always the embedded engine.
class LocalUpgradeTest : public hv::test::HomeTest {
protected:
    // Makes a file of an older release in the data folder.
    void makeOldFile(const QString &fileName, const QStringList &statements)
    {
        {
            // SQLite creates the file on opening. The handle lives in its own block because it
            // must be gone before the connection "old" is removed, and the name is then free for
            // the next call.
            QSqlDatabase f = QSqlDatabase::addDatabase("QSQLITE", "old");
            f.setDatabaseName(QDir(home()).filePath(fileName));
            ASSERT_TRUE(f.open());
            for (const QString &s : statements)
                hv::exec(f, s);
            f.close();
        }
        QSqlDatabase::removeDatabase("old");
    }
};

TEST_F(LocalUpgradeTest, AnOldSettingsFileGetsItsColumns)
{
    // The file must be in place before openConfig runs, so that the old layout is what gets
    // opened. Settings lacks DID, Fyear, OfficeCode and Email, and District lacks Desktop.
    makeOldFile("Config.cdf", {"CREATE TABLE Settings (CID INTEGER, Name TEXT, Dbase TEXT, Logo BLOB)",
                               "INSERT INTO Settings (CID, Name) VALUES (1, 'Office')",
                               "CREATE TABLE District (SN INTEGER, District TEXT)",
                               "INSERT INTO District VALUES (1, 'Kathmandu')", "CREATE TABLE tblScript (SN INTEGER, Data TEXT)"});
    QSqlDatabase config = hv::openConfig();
    EXPECT_FALSE(hv::configColumnExists("DID", "Settings"));
    hv::upgradeConfig(config);
    const auto r = hv::firstRow(config, "SELECT DID, Fyear, OfficeCode, Email, Name FROM Settings");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->value(0).toInt(), 0);
    // toInt() gives 0 for Null too, so the default needs this second check.
    EXPECT_FALSE(r->value(0).isNull());
    EXPECT_EQ(r->value(1).toString(), EmptyYear);
    EXPECT_EQ(r->value(2).toString(), "0");
    EXPECT_EQ(r->value(3).toString(), " ");
    EXPECT_EQ(r->value(4).toString(), "Office");
    EXPECT_TRUE(hv::configColumnExists("Desktop", "District"));
    // Desktop comes without a default: existing districts keep Null there.
    EXPECT_TRUE(hv::scalar(config, "SELECT Desktop FROM District").isNull());
    const QStringList once = snapshot(config, {"Settings", "District"});
    hv::upgradeConfig(config);
    // The second upgrade must leave columns and rows of both tables exactly as the first left
    // them.
    EXPECT_EQ(snapshot(config, {"Settings", "District"}), once);
}

// The settings file's counterpart of the Company case: Email is present and OfficeCode is not, so
// neither may be inferred from the other.
TEST_F(LocalUpgradeTest, ASettingsFileWithEmailButNoOfficeCodeStillOpens)
{
    makeOldFile("Config.cdf", {"CREATE TABLE Settings (CID INTEGER, Name TEXT, DID INTEGER, Fyear TEXT, Email TEXT)",
                               "INSERT INTO Settings (CID, Email) VALUES (1, 'a@b.np')",
                               "CREATE TABLE District (SN INTEGER, District TEXT, Desktop BLOB)"});
    QSqlDatabase config = hv::openConfig();
    EXPECT_NO_THROW(hv::upgradeConfig(config));
    EXPECT_EQ(hv::scalar(config, "SELECT OfficeCode FROM Settings").toString(), "0");
    EXPECT_EQ(hv::scalar(config, "SELECT Email FROM Settings").toString(), "a@b.np");
}

// Temp2 ends at Ins4 in this older layout, and its one row must not hinder the new column.
TEST_F(LocalUpgradeTest, AnOldScratchFileGetsIns5)
{
    makeOldFile(hv::ScratchFileName, {"CREATE TABLE Temp (SN INTEGER)", "CREATE TABLE Temp2 (SN INTEGER, Ins4 REAL)",
                                      "INSERT INTO Temp2 VALUES (1, 2.5)"});
    QSqlDatabase scratch = hv::openScratch();
    EXPECT_FALSE(hv::scratchColumnExists("Ins5", "Temp2"));
    hv::upgradeScratch(scratch);
    // SQLite refuses to add a column that exists, so the second call shows that the step checks
    // first.
    hv::upgradeScratch(scratch);
    EXPECT_TRUE(hv::scratchColumnExists("Ins5", "Temp2"));
    hv::exec(scratch, "UPDATE Temp2 SET Ins5 = 1.25");
    // A fraction read back unchanged shows that the new column holds amounts, not just whole
    // numbers.
    EXPECT_DOUBLE_EQ(hv::scalar(scratch, "SELECT Ins5 FROM Temp2").toDouble(), 1.25);
}

} // namespace
