#pragma once
// Pieces of SQL with the values they bind, for the queries that are put together
// from a user's choices: conditions joined with AND, lists compared with IN, and
// an exact "begins with". Table and column texts come from code; every value
// travels as a bound "?" parameter.
//
//   hv::Conditions where;
//   where.add(hv::inList(QStringLiteral("s.SID"), offices));
//   where.add(hv::beginsWith(QStringLiteral("t.Name"), typed));
//   hv::exec(db, QStringLiteral("SELECT ... FROM School s ...") + where.where(), where.params());
#include "calendar/error.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace hv {

// A piece of SQL and the values it binds, in the order of its "?" marks.
struct SqlPart {
    QString sql;
    QVariantList params;
};

// Conditions joined with AND; the values follow in the order they were added.
class Conditions {
public:
    // A part with empty SQL adds nothing.
    Conditions &add(const SqlPart &part);
    Conditions &add(const QString &sql, const QVariantList &params = {});

    bool isEmpty() const { return parts_.isEmpty(); }
    // " WHERE a AND b"; "" when there is no condition.
    QString where() const;
    // " AND a AND b" (after a WHERE of the caller's own); "" when there is none.
    QString andClause() const;
    // "a AND b"; "" when there is none.
    QString joined() const;
    const QVariantList &params() const { return params_; }

private:
    QStringList parts_;
    QVariantList params_;
};

// "column IN (?, ?, ?)" with one bound value per item, compared exactly. An empty
// list matches no row ("1 = 0"): an "all" choice adds no condition at all.
SqlPart inList(const QString &column, const QVariantList &values);
SqlPart inList(const QString &column, const QStringList &values);
SqlPart inList(const QString &column, const QList<int> &values);

// The rows whose text column begins with prefix, letter case counting; "%", "_"
// and every other character of prefix stand for themselves. Gives the same rows on
// SQLite (whose LIKE ignores case) and PostgreSQL. A Null column never matches;
// an empty prefix matches every other row.
SqlPart beginsWith(const QString &column, const QString &prefix);

// Writes many rows' values into one table by key, a few hundred rows a statement
// ("UPDATE t SET a = v.column2, ... FROM (VALUES (?, ?, ...), ...) AS v WHERE
// t.key = v.column1") instead of one statement per row. Each row of values is
// the key followed by one value per column; a key given twice takes its last
// values, as row-by-row updates would. Table and column names come from code
// and are quoted here as hv::BulkInsert quotes them. Runs in one transaction (it
// joins an open one); throws AppError on failure.
void updateByKey(const QSqlDatabase &db, const QString &table, const QString &key, const QStringList &columns,
                 const QList<QVariantList> &rows);

// The row still holds the values read from it (columns and values in the same
// order; names are quoted here): a column read as Null is still Null, a
// floating-point value lies within half a paisa of the one read (an engine need
// not give a double back bit for bit), any other value is equal. An update that
// carries it changes nothing once another user has changed one of the columns.
SqlPart stillHolds(const QStringList &columns, const QVariantList &values);

// The same test on a value read again in code: Null only as Null, floating-point
// values within half a paisa, any other value equal.
bool stillHoldsValue(const QVariant &now, const QVariant &loaded);

// A save that found what it rewrites changed by another user since it was read:
// nothing was written. The description is the sentence the clerk is told.
class ChangedMeanwhile : public AppError {
public:
    explicit ChangedMeanwhile(const QString &message) : AppError(ErrDatabase, message) {}
};

} // namespace hv
