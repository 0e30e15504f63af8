/*
 * Brings older settings files, scratch files and fiscal-year databases up to the columns, rows and
 * indexes the program expects. The upgrade functions are mostly lists of calls to
 * addColumnIfMissing and nullsToZero, grouped by the moment they run. A column that is added gets
 * its default at once, whereas one already there keeps its Nulls until nullsToZero clears them,
 * which is why some columns go through both. Most steps stand alone, but creating the user table
 * and adding indexes each run in a transaction.
 */
#include "frame/upgrades.h"

#include "calendar/error.h"
#include "frame/checks.h"
#include "frame/readerlogin.h"
#include "frame/sql.h"
#include "schema/table.h"

#include <algorithm>

namespace hv {

namespace {

using schema::Column;
using schema::Type;

const QString EmptyFYear = QStringLiteral("0000\u00F700");
const QString MissingDistrict = QStringLiteral("yfxf %}g");

// A text constant of the code as an SQL literal.
QString literal(const QString &text)
{
    // Doubling the quotes keeps the text inside its literal: O'Neil becomes 'O''Neil'. Column
    // defaults are part of the statement text, so they go in this way rather than as bound values.
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

Column col(const QString &name, Type type, int width = 0)
{
    Column c;
    c.name = name;
    c.type = type;
    c.width = width;
    return c;
}

void nullsToZero(QSqlDatabase &db, const QString &table, const QString &column)
{
    // Touches only Null rows, so amounts already entered stay and a second run changes nothing.
    // The column must exist.
    exec(db, QStringLiteral("UPDATE %1 SET %2 = 0 WHERE %2 IS NULL").arg(qi(table), qi(column)));
}

// Names are compared without regard to case. The result points into the vector passed in, so the
// caller must keep that vector alive while using it; null when no table matches.
const schema::Table *findTable(const std::vector<schema::Table> &tables, const QString &name)
{
    auto it = std::find_if(tables.begin(), tables.end(),
                           [&](const schema::Table &t) { return t.name.compare(name, Qt::CaseInsensitive) == 0; });
    return it == tables.end() ? nullptr : &*it;
}

void requireHeading(int heading)
{
    if (heading < 1)
        throw AppError(ErrInvalidArgument, QStringLiteral("Expense heading %1 has no money column.").arg(heading));
}

} // namespace

bool addColumnIfMissing(QSqlDatabase &db, const QString &table, const Column &column, const QString &defaultSql)
{
    // Only the name is checked: a column already there keeps its type, width and values, even
    // where they differ from the ones asked for.
    if (columnExists(db, column.name, table))
        return false;
    QString sql = QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(qi(table), qi(column.name), schema::typeSql(db, column));
    // With a default, the rows already in the table take that value too; without one they hold
    // Null.
    if (!defaultSql.isEmpty())
        sql += QStringLiteral(" DEFAULT ") + defaultSql;
    exec(db, sql);
    return true;
}

bool widenTextColumn(QSqlDatabase &db, const QString &table, const Column &column)
{
    if (!isPostgres(db))
        return false;
    // The catalogue is compared with lower-case names, so the column is found only where the
    // database holds its names in lower case.
    const QVariant held = scalar(db,
                                 QStringLiteral("SELECT character_maximum_length FROM information_schema.columns "
                                                "WHERE table_schema = current_schema() AND table_name = ? "
                                                "AND column_name = ?"),
                                 QVariantList{table.toLower(), column.name.toLower()});
    // No such column, or one already unbounded.
    if (held.isNull())
        return false;
    // A column of 50 asked to be 60 is widened, one of 60 or more is left alone. Width 0 asks for
    // no limit, so a bounded column of any length goes on to the change.
    if (column.width > 0 && held.toInt() >= column.width)
        return false;
    exec(db, QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE %3")
                 .arg(qi(table), qi(column.name), schema::typeSql(db, column)));
    return true;
}

void upgradeSettingsOfficeCodeEmail(QSqlDatabase &config)
{
    addColumnIfMissing(config, QStringLiteral("Settings"), col(QStringLiteral("OfficeCode"), Type::Text, 15), literal("0"));
    addColumnIfMissing(config, QStringLiteral("Settings"), col(QStringLiteral("Email"), Type::Text, 60), literal(" "));
}

void upgradeConfig(QSqlDatabase &config)
{
    addColumnIfMissing(config, QStringLiteral("Settings"), col(QStringLiteral("DID"), Type::Int), QStringLiteral("0"));
    addColumnIfMissing(config, QStringLiteral("Settings"), col(QStringLiteral("Fyear"), Type::Text, 7), literal(EmptyFYear));
    upgradeSettingsOfficeCodeEmail(config);
    // No default here: existing districts hold Null in Desktop.
    addColumnIfMissing(config, QStringLiteral("District"), col(QStringLiteral("Desktop"), Type::Blob));
}

void upgradeOnLogin(QSqlDatabase &db, const std::function<QString()> &initialAdminPwd)
{
    const QString company = QStringLiteral("Company");
    addColumnIfMissing(db, company, col(QStringLiteral("Dbase"), Type::Text, 200), literal(" "));
    addColumnIfMissing(db, company, col(QStringLiteral("Using"), Type::Bit), QStringLiteral("0"));
    addColumnIfMissing(db, company, col(QStringLiteral("ServerName"), Type::Text, 50), literal("."));
    addColumnIfMissing(db, company, col(QStringLiteral("UserName"), Type::Text, 50), literal(" "));
    addColumnIfMissing(db, company, col(QStringLiteral("Password"), Type::Text, 50), literal(" "));

    // Only a missing table leads to a new account; a UserProfile that exists is left as it is,
    // whoever is in it.
    if (!tableExists(db, QStringLiteral("UserProfile"))) {
        const std::vector<schema::Table> tables = schema::yearTables();
        const schema::Table *userProfile = findTable(tables, QStringLiteral("UserProfile"));
        if (!userProfile)
            throw AppError(ErrDatabase, QStringLiteral("The user table is not defined."));
        // Table and account must be committed together. If the table alone stayed behind after a
        // failure, the next login would find it, skip this block and leave nobody to log in as.
        inTransaction(db, [&] {
            schema::ensureTables(db, {*userProfile});
            // UID can be fixed at 1 because the table has just been made and is empty.
            exec(db,
                 QStringLiteral("INSERT INTO UserProfile (UID, UName, Pwd, %1, %2, %3, GAdd, GEdit, GDelete, ZeAdd, ZeEdit, "
                                "ZeDelete, %4) VALUES (1, ?, ?, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0)")
                     .arg(qi(QStringLiteral("Admin")), qi(QStringLiteral("General")), qi(QStringLiteral("ZELO")),
                          qi(QStringLiteral("Common"))),
                 QStringLiteral("Administrator"), initialAdminPwd ? initialAdminPwd() : QString());
        });
    }
}

void upgradeScratch(QSqlDatabase &scratch)
{
    addColumnIfMissing(scratch, QStringLiteral("Temp2"), col(QStringLiteral("Ins5"), Type::Float));
}

void upgradeCompanyOfficeCodeEmail(QSqlDatabase &db)
{
    addColumnIfMissing(db, QStringLiteral("Company"), col(QStringLiteral("OfficeCode"), Type::Text, 15), literal("0"));
    addColumnIfMissing(db, QStringLiteral("Company"), col(QStringLiteral("Email"), Type::Text, 60), literal(" "));
}

void upgradeOnProfileSave(QSqlDatabase &db)
{
    addColumnIfMissing(db, QStringLiteral("Company"), col(QStringLiteral("Fyear"), Type::Text, 7), literal(EmptyFYear));
    upgradeCompanyOfficeCodeEmail(db);
}

void upgradeOnStripStart(QSqlDatabase &db)
{
    const QString master = QStringLiteral("Master");
    addColumnIfMissing(db, master, col(QStringLiteral("Advance"), Type::Float), QStringLiteral("0"));
    addColumnIfMissing(db, master, col(QStringLiteral("Beruju"), Type::Float), QStringLiteral("0"));
    addColumnIfMissing(db, master, col(QStringLiteral("Tax"), Type::Float), QStringLiteral("0"));
    addColumnIfMissing(db, master, col(QStringLiteral("FldNo"), Type::Int), QStringLiteral("0"));

    // Rokka is not added here, so School must already have it.
    nullsToZero(db, QStringLiteral("School"), QStringLiteral("Rokka"));

    // This runs at each strip start, so the row for SN 0 is looked for first; otherwise it would
    // be inserted again each time.
    if (!hasRow(db, QStringLiteral("SELECT 1 FROM District WHERE SN = 0")))
        exec(db, QStringLiteral("INSERT INTO District (SN, %1, %2, %3) VALUES (0, ?, ?, ?)")
                     .arg(qi(QStringLiteral("District")), qi(QStringLiteral("Zone")), qi(QStringLiteral("Region"))),
             MissingDistrict, MissingDistrict, MissingDistrict);

    addColumnIfMissing(db, QStringLiteral("School"), col(QStringLiteral("Class"), Type::Text, 30), literal("==="));

    // The default above reaches only an Advance column added just now; in an older one the Nulls
    // are still there.
    nullsToZero(db, master, QStringLiteral("Advance"));

    // The release letters copy School.AcNo as typed, of any length.
    for (const char *account : {"AcNo", "AcNo1"})
        widenTextColumn(db, QStringLiteral("NikasaDetails"), col(QString::fromLatin1(account), Type::Text));

    addMissingIndexes(db);

    // Years built before typed queries ran as the reader role (PostgreSQL).
    ensureReaderRole(db);
}

QStringList addMissingIndexes(QSqlDatabase &db)
{
    // The wanted indexes come from the table definitions of the year schema, so an index declared
    // there is picked up here with no change to this function.
    return inTransaction(db, [&] { return schema::ensureIndexes(db, schema::yearTables()); });
}

void upgradeBeforeSummaryReports(QSqlDatabase &db)
{
    nullsToZero(db, QStringLiteral("Master"), QStringLiteral("Advance"));
}

void createGradeTempIfMissing(QSqlDatabase &db)
{
    if (tableExists(db, QStringLiteral("GradeTemp")))
        return;
    schema::Table t;
    const std::vector<schema::Table> tables = schema::yearTables();
    // The schema's own definition comes first; the three columns below serve only when it has none
    // for GradeTemp.
    if (const schema::Table *known = findTable(tables, QStringLiteral("GradeTemp"))) {
        t = *known;
    } else {
        t.name = QStringLiteral("GradeTemp");
        t.columns = {col(QStringLiteral("TID"), Type::Int), col(QStringLiteral("Date"), Type::Text, 10),
                     col(QStringLiteral("GradePlus"), Type::Float)};
    }
    schema::ensureTables(db, {t});
}

void ensureExpenseColumns(QSqlDatabase &db)
{
    // The number of headings sets the columns, not the RemID values: three rows in Remarks give
    // Exp1 to Exp3, and an empty table gives none.
    const int headings = intOr(scalar(db, QStringLiteral("SELECT COUNT(RemID) FROM Remarks")));
    for (int n = 1; n <= headings; ++n)
        addExpenseColumn(db, n);
}

void repairTeacherInfo(QSqlDatabase &db)
{
    const QString teacher = QStringLiteral("TeacherInfo");
    nullsToZero(db, teacher, QStringLiteral("Stop"));
    nullsToZero(db, teacher, QStringLiteral("Leave"));
    const QString status = qi(QStringLiteral("Status"));
    // The condition limits the update to rows with blanks at either end. A Null Status compares as
    // neither equal nor different, so it stays Null.
    exec(db, QStringLiteral("UPDATE TeacherInfo SET %1 = trim(%1) WHERE %1 <> trim(%1)").arg(status));
}

QString expenseColumnName(int heading)
{
    // Heading 0 or a negative one throws here, before the add and drop functions have touched the
    // database.
    requireHeading(heading);
    return QStringLiteral("Exp%1").arg(heading);
}

bool addExpenseColumn(QSqlDatabase &db, int heading)
{
    const QString name = expenseColumnName(heading);
    if (addColumnIfMissing(db, QStringLiteral("Master"), col(name, Type::Float), QStringLiteral("0")))
        return true;
    // Reached only when the column was there already, perhaps with Nulls; a new one has 0 in every
    // row.
    nullsToZero(db, QStringLiteral("Master"), name);
    return false;
}

bool dropExpenseColumn(QSqlDatabase &db, int heading)
{
    const QString name = expenseColumnName(heading);
    if (!columnExists(db, name, QStringLiteral("Master")))
        return false;
    // The amounts stored under the heading go with the column.
    exec(db, QStringLiteral("ALTER TABLE Master DROP COLUMN %1").arg(qi(name)));
    return true;
}

} // namespace hv
