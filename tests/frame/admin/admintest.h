#pragma once
// Helpers of the administration tests: generated rows for any table of the data
// model, and a table's rows as comparable text.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

namespace hv::test::admin {

// Inserts count rows (numbered first .. first+count-1) with a value for every
// column of the table's definition; adjust may change a row's values (by
// column name as defined) before it is written.
void fillTable(const QSqlDatabase &db, const QString &table, int first, int count,
               const std::function<void(int row, QVariantMap &values)> &adjust = {});

// Every row of the table over the given columns (default: the definition's), one
// text line per row, sorted, Null written as <null>.
QStringList snapshot(const QSqlDatabase &db, const QString &table, const QStringList &columns = {});

// The columns of a table's definition.
QStringList definedColumns(const QString &table);

// Every table of a fiscal-year database, as defined.
QStringList yearTableNames();

} // namespace hv::test::admin
