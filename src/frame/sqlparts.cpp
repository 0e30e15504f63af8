/*
 * Builds pieces of SQL whose text and bound values stay in step, and sends keyed updates in
 * batches. inList, beginsWith and stillHolds return a SqlPart, and Conditions joins such parts, so
 * its text must be run with its params() in their given order. updateByKey is the function here
 * that writes to the database: it first reduces the rows to one per key, then updates them inside
 * a transaction. stillHolds and stillHoldsValue keep one rule of equality in SQL and in code, so a
 * change to one needs the same change in the other.
 */
#include "frame/sqlparts.h"

#include "calendar/error.h"
#include "frame/sql.h"
#include "schema/table.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <memory>

namespace hv {

namespace {

const QString AndSep = QStringLiteral(" AND ");

QString marks(qsizetype count)
{
    QStringList m;
    for (qsizetype i = 0; i < count; ++i)
        m << QStringLiteral("?");
    return m.join(QStringLiteral(", "));
}

// The LIKE pattern of a prefix with "!" as the escape character.
QString likePrefix(const QString &prefix)
{
    QString p;
    p.reserve(prefix.size() + 2);
    for (const QChar c : prefix) {
        // The escape character is escaped as well, or a "!" in the prefix would take the next
        // character with it: "5%!a" becomes "5!%!!a%".
        if (c == u'!' || c == u'%' || c == u'_')
            p += u'!';
        p += c;
    }
    return p + u'%';
}

} // namespace

Conditions &Conditions::add(const SqlPart &part)
{
    return add(part.sql, part.params);
}

Conditions &Conditions::add(const QString &sql, const QVariantList &params)
{
    // The values are dropped together with the empty text: without marks of their own they would
    // shift every value added later.
    if (sql.isEmpty())
        return *this;
    // The parentheses hold an OR inside its part: "a = ? OR b = ?" and "c = ?" join as "(a = ? OR
    // b = ?) AND (c = ?)".
    parts_ << QLatin1Char('(') + sql + QLatin1Char(')');
    params_ += params;
    return *this;
}

QString Conditions::joined() const
{
    return parts_.join(AndSep);
}

QString Conditions::where() const
{
    return isEmpty() ? QString() : QStringLiteral(" WHERE ") + joined();
}

QString Conditions::andClause() const
{
    return isEmpty() ? QString() : AndSep + joined();
}

SqlPart inList(const QString &column, const QVariantList &values)
{
    // PostgreSQL rejects "IN ()", so an empty list becomes a constant false condition that binds
    // nothing.
    if (values.isEmpty())
        return {QStringLiteral("1 = 0"), {}};
    return {QStringLiteral("%1 IN (%2)").arg(column, marks(values.size())), values};
}

SqlPart inList(const QString &column, const QStringList &values)
{
    QVariantList v;
    for (const QString &s : values)
        v << s;
    return inList(column, v);
}

SqlPart inList(const QString &column, const QList<int> &values)
{
    QVariantList v;
    for (int n : values)
        v << n;
    return inList(column, v);
}

SqlPart beginsWith(const QString &column, const QString &prefix)
{
    // LIKE narrows the rows (and ignores letter case on SQLite); the comparison of
    // the leading characters makes the match exact on both engines. Lengths count
    // characters, as both engines' substr does.
    const int length = int(prefix.toUcs4().size());
    // For "a_b" the three marks bind "a!_b%", 3 and "a_b".
    return {QStringLiteral("(%1 LIKE ? ESCAPE '!' AND substr(%1, 1, ?) = ?)").arg(column),
            {likePrefix(prefix), length, prefix.isNull() ? QStringLiteral("") : prefix}}; // a null text binds as Null
}

void updateByKey(const QSqlDatabase &db, const QString &table, const QString &key, const QStringList &columns,
                 const QList<QVariantList> &rows)
{
    const qsizetype width = columns.size() + 1;
    // The last values of each key, in the order the keys came.
    QList<QVariantList> last;
    // Maps the text of a key to its place in last, so a repeated key overwrites its earlier row.
    // Two VALUES rows for one key would leave it open which of them the UPDATE applies. The number
    // 7 and the text "7" count as the same key.
    QHash<QString, qsizetype> at;
    last.reserve(rows.size());
    for (const QVariantList &r : rows) {
        if (r.size() != width)
            throw AppError(ErrInvalidArgument,
                           QStringLiteral("A row of %1 values for %2 columns and the key.").arg(r.size()).arg(width - 1));
        const QString k = r.first().toString();
        const auto it = at.constFind(k);
        if (it != at.constEnd()) {
            last[*it] = r;
        } else {
            at.insert(k, last.size());
            last.append(r);
        }
    }
    if (last.isEmpty())
        return;
    QStringList sets;
    // Both engines name the columns of VALUES column1, column2 and so on. The key is column1, so
    // columns.at(0) reads column2.
    for (qsizetype c = 0; c < columns.size(); ++c)
        sets << QStringLiteral("%1 = v.column%2").arg(qi(columns.at(c))).arg(c + 2);
    const QString row = QLatin1Char('(') + marks(width) + QLatin1Char(')');
    const auto sqlFor = [&](qsizetype count) {
        QStringList values;
        for (qsizetype i = 0; i < count; ++i)
            values << row;
        return QStringLiteral("UPDATE %1 SET %2 FROM (VALUES %3) AS v WHERE %1.%4 = v.column1")
            .arg(qi(table), sets.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")), qi(key));
    };
    // Well under both engines' limits on bound values (SQLite 32,766; PostgreSQL 65,535).
    const qsizetype batch = std::max<qsizetype>(1, std::min<qsizetype>(500, 8000 / width));
    std::unique_ptr<Statement> full;
    Transaction t(db);
    for (qsizetype from = 0; from < last.size(); from += batch) {
        const qsizetype count = std::min(batch, last.size() - from);
        QVariantList params;
        params.reserve(count * width);
        for (qsizetype i = from; i < from + count; ++i)
            params += last.at(i);
        // With a batch of 500, 1,200 rows go out as 500, 500 and 200. The full batches share one
        // Statement; the shorter rest has a different SQL text and needs its own.
        if (count == batch) {
            if (!full)
                full = std::make_unique<Statement>(db, sqlFor(count));
            full->exec(params);
        } else {
            Statement(db, sqlFor(count)).exec(params);
        }
    }
    t.commit();
}

namespace {

bool isReal(const QVariant &v)
{
    return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
}

} // namespace

bool stillHoldsValue(const QVariant &now, const QVariant &loaded)
{
    if (loaded.isNull() || now.isNull())
        return loaded.isNull() && now.isNull();
    // One floating-point side is enough to compare both as doubles: 10.504 against 10.5 holds,
    // 10.51 does not.
    if (isReal(loaded) || isReal(now))
        return std::abs(now.toDouble() - loaded.toDouble()) < 0.005;
    return now == loaded;
}

SqlPart stillHolds(const QStringList &columns, const QVariantList &values)
{
    Conditions held;
    for (qsizetype i = 0; i < columns.size() && i < values.size(); ++i) {
        const QString column = qi(columns.at(i));
        const QVariant &v = values.at(i);
        // "= NULL" is never true in SQL, hence IS NULL. This test comes before isReal because a
        // null QVariant can still carry the type Double.
        if (v.isNull())
            held.add(column + QStringLiteral(" IS NULL"));
        else if (isReal(v))
            held.add(QStringLiteral("ABS(%1 - ?) < 0.005").arg(column), {v.toDouble()});
        else
            held.add(column + QStringLiteral(" = ?"), {v});
    }
    return {held.joined(), held.params()};
}

} // namespace hv
