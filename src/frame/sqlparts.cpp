#include "frame/sqlparts.h"

#include "schema/table.h"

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
    if (sql.isEmpty())
        return *this;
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
    return {QStringLiteral("(%1 LIKE ? ESCAPE '!' AND substr(%1, 1, ?) = ?)").arg(column),
            {likePrefix(prefix), length, prefix.isNull() ? QStringLiteral("") : prefix}}; // a null text binds as Null
}

SqlPart stillHolds(const QStringList &columns, const QVariantList &values)
{
    Conditions held;
    for (qsizetype i = 0; i < columns.size() && i < values.size(); ++i) {
        const QString column = qi(columns.at(i));
        const QVariant &v = values.at(i);
        if (v.isNull())
            held.add(column + QStringLiteral(" IS NULL"));
        else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
            held.add(QStringLiteral("ABS(%1 - ?) < 0.005").arg(column), {v.toDouble()});
        else
            held.add(column + QStringLiteral(" = ?"), {v});
    }
    return {held.joined(), held.params()};
}

} // namespace hv
