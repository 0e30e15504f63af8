/*
 * Turns table descriptions into SQL for PostgreSQL or SQLite and brings a database up to them. A
 * create call passes its list of tables to ensureTables(), which creates missing tables, adds
 * missing columns and ends with the missing indexes; it drops nothing and leaves existing columns
 * as they are. Existing names are compared in lower case, because PostgreSQL folds unquoted names
 * and SQLite ignores case. The same descriptions also supply the text widths that limit input
 * boxes and check values. Failed schema statements surface as AppError.
 */
#include "schema/table.h"

#include "calendar/error.h"

#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace hv::schema {

namespace {

bool isPostgres(const QSqlDatabase &db)
{
    return db.driverName().startsWith(QLatin1String("QPSQL"));
}

// defaultValue is pasted in as SQL, not as a value, so a text default must bring its own quotes.
// Master.ChNo, with width 0, gets the type and default text DEFAULT '===' on PostgreSQL. The
// caller decides on NOT NULL, because adding a column follows a stricter rule than creating a
// table.
QString columnSql(const QSqlDatabase &db, const Column &c, bool withNotNull)
{
    QString s = qi(c.name) + u' ' + typeSql(db, c);
    if (withNotNull)
        s += QLatin1String(" NOT NULL");
    if (!c.defaultValue.isEmpty())
        s += QLatin1String(" DEFAULT ") + c.defaultValue;
    return s;
}

// No transaction is opened here: when a statement fails, those run before it stay in effect unless
// the caller has opened one.
void exec(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw AppError(ErrDatabase, q.lastError().text());
}

QSet<QString> lowerNames(const QStringList &names)
{
    QSet<QString> s;
    for (const QString &n : names)
        s.insert(n.toLower());
    return s;
}

QSet<QString> existingColumns(const QSqlDatabase &db, const QString &table)
{
    return lowerNames(columnNames(db, table));
}

} // namespace

// The name is built from the table and its columns, and ensureIndexes() goes by that name alone.
// An existing index of the same name is therefore kept, whatever it covers.
Table &Table::index(const QStringList &indexColumns)
{
    indexes.push_back({QStringLiteral("IX_") + name + u'_' + indexColumns.join(u'_'), indexColumns});
    return *this;
}

// The index name goes in unquoted, so PostgreSQL stores it in lower case; ensureIndexes() allows
// for that by comparing lower-case names.
QString createIndexSql(const Table &t, const Index &index)
{
    QStringList cols;
    for (const QString &c : index.columns)
        cols << qi(c);
    return QLatin1String("CREATE INDEX ") + index.name + QLatin1String(" ON ") + qi(t.name) + QLatin1String(" (")
           + cols.join(QLatin1String(", ")) + u')';
}

QStringList indexNames(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    const QString sql = isPostgres(db)
                            ? QStringLiteral("SELECT indexname FROM pg_indexes WHERE schemaname = current_schema()")
                            : QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index'");
    if (!q.exec(sql))
        throw AppError(ErrDatabase, q.lastError().text());
    QStringList names;
    while (q.next())
        names << q.value(0).toString().toLower();
    return names;
}

QStringList ensureIndexes(QSqlDatabase &db, const std::vector<Table> &tables)
{
    if (!db.isOpen())
        throw AppError(ErrDatabase, QStringLiteral("The database connection is not open."));
    const QSet<QString> existing = lowerNames(indexNames(db));
    QStringList made;
    QSet<QString> tablesHeld;
    bool tablesRead = false;
    for (const Table &t : tables) {
        QSet<QString> have;
        bool columnsRead = false;
        for (const Index &ix : t.indexes) {
            if (existing.contains(ix.name.toLower()))
                continue;
            // Only now, when something is missing, is the catalogue asked about tables.
            if (!tablesRead) {
                tablesHeld = lowerNames(db.tables(QSql::Tables));
                tablesRead = true;
            }
            // Leaves the loop instead of trying the next index: without its table, none of the
            // remaining indexes of t can be made.
            if (!tablesHeld.contains(t.name.toLower()))
                break;
            if (!columnsRead) {
                have = existingColumns(db, t.name);
                columnsRead = true;
            }
            const bool complete = std::all_of(ix.columns.begin(), ix.columns.end(),
                                              [&](const QString &c) { return have.contains(c.toLower()); });
            // An index over a column this database lacks is skipped without an error; another
            // index of the same table may still be complete.
            if (!complete)
                continue;
            exec(db, createIndexSql(t, ix));
            made << ix.name;
        }
    }
    return made;
}

// A table that does not exist gives an empty list, not an error.
QStringList columnNames(const QSqlDatabase &db, const QString &table)
{
    // Unquoted and qi()-quoted names both live in lower case on PostgreSQL.
    const QSqlRecord rec = db.record(isPostgres(db) ? table.toLower() : table);
    QStringList names;
    for (int i = 0; i < rec.count(); ++i)
        names << rec.fieldName(i);
    return names;
}

// The result is keyed by the spelling the caller asked with, and a table that is not found has no
// entry. PostgreSQL answers for all tables in one catalogue query, SQLite table by table.
QHash<QString, QStringList> columnNamesOf(const QSqlDatabase &db, const QStringList &tables)
{
    QHash<QString, QStringList> out;
    if (!isPostgres(db)) {
        for (const QString &t : tables)
            if (QStringList names = columnNames(db, t); !names.isEmpty())
                out.insert(t, std::move(names));
        return out;
    }
    // The visible tables' columns as the driver's record() reads them, in their order.
    QHash<QString, QString> asked;
    for (const QString &t : tables)
        asked.insert(t.toLower(), t);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // The test on attnum leaves out the system columns, and attisdropped those removed by ALTER
    // TABLE, which stay in the catalogue.
    if (!q.exec(QStringLiteral("SELECT c.relname, a.attname FROM pg_class c JOIN pg_attribute a ON a.attrelid = c.oid "
                               "WHERE pg_table_is_visible(c.oid) AND c.relkind IN ('r', 'p', 'v', 'm', 'f') "
                               "AND a.attnum > 0 AND NOT a.attisdropped ORDER BY c.relname, a.attnum")))
        throw AppError(ErrDatabase, q.lastError().text());
    while (q.next()) {
        const auto it = asked.constFind(q.value(0).toString());
        if (it != asked.constEnd())
            out[it.value()] << q.value(1).toString();
    }
    return out;
}

QString typeSql(const QSqlDatabase &db, const Column &c)
{
    const bool pg = isPostgres(db);
    switch (c.type) {
    case Type::Int:
        return pg ? QStringLiteral("integer") : QStringLiteral("INTEGER");
    case Type::Float:
        return pg ? QStringLiteral("double precision") : QStringLiteral("REAL");
    case Type::Bit:
        // flags hold 0 or 1, never a boolean
        return pg ? QStringLiteral("smallint") : QStringLiteral("INTEGER");
    case Type::Text:
        if (!pg)
            return QStringLiteral("TEXT");
        return c.width > 0 ? QStringLiteral("varchar(%1)").arg(c.width) : QStringLiteral("text");
    case Type::Blob:
        return pg ? QStringLiteral("bytea") : QStringLiteral("BLOB");
    }
    return QString();
}

// The statement has no IF NOT EXISTS, so it fails on a table that is already there; ensureTables()
// looks first.
QString createTableSql(const QSqlDatabase &db, const Table &t)
{
    QStringList parts;
    for (const Column &c : t.columns)
        parts << columnSql(db, c, c.notNull);
    if (!t.primaryKey.isEmpty()) {
        QStringList keys;
        for (const QString &k : t.primaryKey)
            keys << qi(k);
        parts << QLatin1String("PRIMARY KEY (") + keys.join(QLatin1String(", ")) + u')';
    }
    return QLatin1String("CREATE TABLE ") + qi(t.name) + QLatin1String(" (")
           + parts.join(QLatin1String(", ")) + u')';
}

QString addColumnSql(const QSqlDatabase &db, const QString &table, const Column &c)
{
    // Existing rows cannot satisfy NOT NULL unless a default fills them.
    const bool notNull = c.notNull && !c.defaultValue.isEmpty();
    return QLatin1String("ALTER TABLE ") + qi(table) + QLatin1String(" ADD COLUMN ")
           + columnSql(db, c, notNull);
}

void ensureTables(QSqlDatabase &db, const std::vector<Table> &tables)
{
    if (!db.isOpen())
        throw AppError(ErrDatabase, QStringLiteral("The database connection is not open."));
    QSet<QString> existing = lowerNames(db.tables(QSql::Tables));

    for (const Table &t : tables) {
        if (!existing.contains(t.name.toLower())) {
            exec(db, createTableSql(db, t));
            // Recorded so that a second description with the same name would add its extra columns
            // instead of creating the table again.
            existing.insert(t.name.toLower());
            continue;
        }
        QSet<QString> have = existingColumns(db, t.name);
        for (const Column &c : t.columns) {
            if (have.contains(c.name.toLower()))
                continue;
            exec(db, addColumnSql(db, t.name, c));
            have.insert(c.name.toLower());
        }
    }
    // Comes last, because an index may cover a column added just above.
    ensureIndexes(db, tables);
}

std::vector<Table> yearTables()
{
    std::vector<Table> all;
    for (auto part : {frameTables, organisationTables, payrulesTables, staffTables, releaseTables,
                      reportTables}) {
        std::vector<Table> t = part();
        all.insert(all.end(), std::make_move_iterator(t.begin()), std::make_move_iterator(t.end()));
    }
    return all;
}

// Keys are lower case, as in teacherinfo.pan, which gives 9. The answer 0 stands for a column
// without a width as well as for an unknown name. Only yearTables() is read, so widths set in
// configTables() or scratchTables() do not count.
int textWidth(const QString &table, const QString &column)
{
    // Built once: windows ask for their boxes as they open.
    static const QHash<QString, int> widths = [] {
        QHash<QString, int> w;
        for (const Table &t : yearTables())
            for (const Column &c : t.columns)
                if (c.type == Type::Text && c.width > 0)
                    w.insert(t.name.toLower() + u'.' + c.name.toLower(), c.width);
        return w;
    }();
    return widths.value(table.toLower() + u'.' + column.toLower(), 0);
}

// On either side 0 means no limit. TeacherInfo.TCode is 45 wide: a window limit of 20 gives 20,
// and a limit of 0 gives 45.
int textBoxLength(const QString &table, const QString &column, int windowLimit)
{
    const int width = textWidth(table, column);
    if (width == 0)
        return windowLimit;
    return windowLimit == 0 ? width : std::min(width, windowLimit);
}

// Returns the first column, in the order of values, whose string exceeds its width, or an empty
// string when all fit. Values of other types are passed over. size() counts UTF-16 units, so a
// character outside the basic plane counts as two, though varchar counts it as one.
QString firstTooLong(const QString &table, const QList<std::pair<QString, QVariant>> &values)
{
    for (const auto &[column, value] : values) {
        if (value.typeId() != QMetaType::QString)
            continue;
        const int width = textWidth(table, column);
        if (width > 0 && value.toString().size() > width)
            return column;
    }
    return QString();
}

// Serves a new and an existing year database alike, as ensureTables() adds only what is missing;
// the connection must already be open.
void createYearSchema(QSqlDatabase &db)
{
    ensureTables(db, yearTables());
}

void createConfigSchema(QSqlDatabase &db)
{
    ensureTables(db, configTables());
}

void createScratchSchema(QSqlDatabase &db)
{
    ensureTables(db, scratchTables());
}

} // namespace hv::schema
