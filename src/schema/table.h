#pragma once
// Table definitions of the shared data model, written once for both engines.
//
// Identifier rule: tables and columns have one canonical spelling (as the model
// names them) and are written unquoted in SQL; PostgreSQL folds them to lower
// case and SQLite ignores case, so the same text works on both. A name that is a
// reserved word on either engine ("Using", "Password", "Date", "Time", ...) is
// written through hv::qi(), which quotes its lower-case form. Nothing else is quoted.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>
#include <vector>

class QSqlDatabase;

namespace hv {

// Quotes an identifier when it is a reserved word on either engine; the one quoting helper.
QString qi(const QString &identifier);

namespace schema {

// One type map for both engines (see typeSql in table.cpp):
//  Int     INTEGER / integer
//  Float   REAL / double precision
//  Bit     INTEGER 0/1 / smallint 0/1
//  Text    TEXT / varchar(width)   (width 0: unbounded text)
//  Blob    BLOB / bytea
enum class Type { Int, Float, Bit, Text, Blob };

struct Column {
    QString name;
    Type type = Type::Text;
    int width = 0;             // text width
    QString defaultValue;      // SQL literal written by code, e.g. "0" or "'0000÷00÷00'"; empty: none
    bool notNull = false;
};

// A secondary index of a table. Its name is the program's own, made from the table
// and the columns ("IX_TeacherInfo_SID"), unique in the database.
struct Index {
    QString name;
    QStringList columns;
};

struct Table {
    Table() = default;
    Table(QString tableName, std::vector<Column> tableColumns, QStringList key = {})
        : name(std::move(tableName)), columns(std::move(tableColumns)), primaryKey(std::move(key))
    {
    }

    QString name;
    std::vector<Column> columns;
    QStringList primaryKey;    // empty: no declared key
    std::vector<Index> indexes;

    // Declares an index on the columns, one line per index next to the table:
    //   t.back().index({QStringLiteral("SID")});
    Table &index(const QStringList &indexColumns);
};

// Column-type text for the engine of db ("QSQLITE" or "QPSQL").
QString typeSql(const QSqlDatabase &db, const Column &c);

// CREATE TABLE text for one table on db's engine.
QString createTableSql(const QSqlDatabase &db, const Table &t);

// ALTER TABLE ... ADD COLUMN text for one column with its default (existing rows take
// the default). A key is never declared this way, and NOT NULL only with a default.
QString addColumnSql(const QSqlDatabase &db, const QString &table, const Column &c);

// Column names of an existing table as the engine reports them (lower case on
// PostgreSQL); empty when the table is missing. QSqlDatabase::record() alone misses
// mixed-case names on PostgreSQL, whose catalogue holds the folded name.
QStringList columnNames(const QSqlDatabase &db, const QString &table);
// The same for several tables at once, keyed by the names as given (a missing
// table has no entry): on PostgreSQL one catalogue read instead of one per table.
QHash<QString, QStringList> columnNamesOf(const QSqlDatabase &db, const QStringList &tables);

// CREATE INDEX text for one index of a table.
QString createIndexSql(const Table &t, const Index &index);

// Names of the secondary indexes the database holds, lower case.
QStringList indexNames(const QSqlDatabase &db);

// Creates every missing table, every missing column of an existing table and every
// missing index; idempotent. Names are compared without regard to letter case.
// Each statement stands alone: a run that fails part-way is completed by the next
// one; a caller wanting all or nothing runs it inside its own transaction. Throws
// hv::AppError on a database error.
void ensureTables(QSqlDatabase &db, const std::vector<Table> &tables);

// Creates the declared indexes the database lacks, on the tables it has whose
// columns it has (an older database may lack some; they come with their table).
// Returns the names of the indexes made.
QStringList ensureIndexes(QSqlDatabase &db, const std::vector<Table> &tables);

// The tables of each store.
std::vector<Table> yearTables();     // every table of a fiscal-year database
std::vector<Table> configTables();   // "Config.cdf": Settings, District, tblScript
std::vector<Table> scratchTables();  // the scratch file: Temp, Temp2

// The columns of a fiscal-year database that hold a secret (a password or its
// hash), as (table, column): a typed statement never reads them.
std::vector<std::pair<QString, QString>> secretColumns();

// Per owning subsystem (one source file each); yearTables() joins them.
std::vector<Table> frameTables();
std::vector<Table> organisationTables();
std::vector<Table> payrulesTables();
std::vector<Table> staffTables();
std::vector<Table> releaseTables();
std::vector<Table> reportTables();

// The declared width of a text column of a fiscal-year table, in characters;
// 0 for a column without a limit (or not a text column, or not declared).
int textWidth(const QString &table, const QString &column);
// The length a text box for the column accepts: the window's own limit, never
// beyond the column's width (0 on either side: no limit there).
int textBoxLength(const QString &table, const QString &column, int windowLimit = 0);
// The first column of the pairs whose text is longer than its declared width
// in table, or "" when every one fits; values that are not text are skipped.
QString firstTooLong(const QString &table, const QList<std::pair<QString, QVariant>> &values);

// Creates the full current schema in a fiscal-year database; idempotent.
void createYearSchema(QSqlDatabase &db);
void createConfigSchema(QSqlDatabase &db);
void createScratchSchema(QSqlDatabase &db);

} // namespace schema
} // namespace hv
