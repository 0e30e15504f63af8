/*
 * Fills tables of the data model with predictable rows and reads tables back as sorted text lines,
 * so that tests can compare contents before and after an operation. Column names and types come
 * from schema::yearTables(), which both fillTable and snapshot reach through definition().
 */
#include "admintest.h"

#include "frame/sql.h"
#include "schema/table.h"

#include <QSqlQuery>

namespace hv::test::admin {

namespace {

const schema::Table &definition(const QString &table)
{
    // Built once and kept, so the returned references stay valid.
    static const std::vector<schema::Table> all = schema::yearTables();
    for (const schema::Table &t : all)
        if (t.name == table)
            return t;
    throw AppError(ErrInvalidArgument, QStringLiteral("No table %1 in the data model.").arg(table));
}

QVariant generated(const schema::Column &c, int row, int index)
{
    switch (c.type) {
    case schema::Type::Int:
        // Row 3, column 7 gives 307, so values differ between cells while a table has fewer than
        // 100 columns.
        return row * 100 + index;
    case schema::Type::Float:
        // Quarters are exact in binary, so the value survives storage unchanged: row 2, column 3
        // gives 2.75.
        return row + index / 4.0;
    case schema::Type::Bit:
        return (row + index) % 2;
    case schema::Type::Text:
        return (QStringLiteral("\u00F7%1.%2 ").arg(row).arg(index) + c.name).left(c.width > 0 ? c.width : 200);
    case schema::Type::Blob:
        // The length is given because the data starts with a zero byte, which would end a C
        // string.
        return QByteArray("\x00\xff", 2) + QByteArray::number(row * 100 + index);
    }
    return {};
}

QString cellText(const QVariant &v)
{
    // Keeps null apart from an empty text.
    if (v.isNull())
        return QStringLiteral("<null>");
    if (v.typeId() == QMetaType::QByteArray)
        return QString::fromLatin1(v.toByteArray().toHex());
    // 17 significant digits tell any two different doubles apart.
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 17);
    return v.toString();
}

} // namespace

QStringList definedColumns(const QString &table)
{
    QStringList names;
    for (const schema::Column &c : definition(table).columns)
        names << c.name;
    return names;
}

QStringList yearTableNames()
{
    QStringList names;
    for (const schema::Table &t : schema::yearTables())
        names << t.name;
    return names;
}

void fillTable(const QSqlDatabase &db, const QString &table, int first, int count,
               const std::function<void(int, QVariantMap &)> &adjust)
{
    const schema::Table &t = definition(table);
    QStringList cols, marks;
    for (const schema::Column &c : t.columns) {
        cols << qi(c.name);
        marks << QStringLiteral("?");
    }
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(qi(table), cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    for (int row = first; row < first + count; ++row) {
        QVariantMap values;
        for (int i = 0; i < int(t.columns.size()); ++i)
            values.insert(t.columns[i].name, generated(t.columns[i], row, i));
        // The caller may change values before they are bound; a key it removes is bound as null,
        // and one that names no column is ignored.
        if (adjust)
            adjust(row, values);
        QVariantList params;
        // Follows the column order of the statement, as the map is sorted by name.
        for (const schema::Column &c : t.columns)
            params << values.value(c.name);
        exec(db, sql, params);
    }
}

QStringList snapshot(const QSqlDatabase &db, const QString &table, const QStringList &columns)
{
    const QStringList cols = columns.isEmpty() ? definedColumns(table) : columns;
    QStringList quoted;
    for (const QString &c : cols)
        quoted << qi(c);
    QStringList lines;
    for (const QSqlRecord &r :
         rows(db, QStringLiteral("SELECT %1 FROM %2").arg(quoted.join(QStringLiteral(", ")), qi(table)))) {
        QStringList cells;
        for (int i = 0; i < r.count(); ++i)
            cells << cellText(r.value(i));
        lines << cells.join(QStringLiteral(" | "));
    }
    // The query sets no order, so sorting makes snapshots comparable; duplicate rows stay in.
    lines.sort();
    return lines;
}

} // namespace hv::test::admin
