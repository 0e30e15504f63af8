#include "release/queries.h"

#include "calendar/error.h"
#include "calendar/money.h"
#include "frame/sql.h"
#include "frame/upgrades.h"
#include "schema/table.h"

#include <QSet>

namespace hv::release {

namespace {

const QString AndSep = QStringLiteral(" AND ");

QString qualified(const QString &alias, const QString &column)
{
    return alias.isEmpty() ? column : alias + QLatin1Char('.') + column;
}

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

QList<int> headingIds(const QSqlDatabase &db)
{
    QList<int> ids;
    QSqlQuery q = exec(db, QStringLiteral("SELECT RemID FROM Remarks ORDER BY RemID"));
    while (q.next())
        ids << intOr(q.value(0));
    return ids;
}

QList<Heading> loadHeadings(const QSqlDatabase &db)
{
    QList<Heading> list;
    QSqlQuery q = exec(db, QStringLiteral("SELECT RemID, Expenses, Remarks, BN, %1, IsSalary, SRelated "
                                          "FROM Remarks ORDER BY RemID")
                               .arg(qi(QStringLiteral("Level"))));
    while (q.next()) {
        Heading h;
        h.id = intOr(q.value(0));
        h.name = textOr(q.value(1));
        h.remark = textOr(q.value(2));
        h.account = textOr(q.value(3));
        h.level = textOr(q.value(4));
        h.isSalary = flag(q.value(5));
        h.salaryRelated = flag(q.value(6));
        list << h;
    }
    return list;
}

QString headingColumns(const QList<int> &ids, const QString &alias)
{
    QStringList cols;
    for (int id : ids)
        cols << qualified(alias, expenseColumnName(id));
    return cols.join(QStringLiteral(", "));
}

QString headingSums(const QList<int> &ids, const QString &alias)
{
    QStringList cols;
    for (int id : ids) {
        const QString name = expenseColumnName(id);
        cols << QStringLiteral("SUM(%1) AS %2").arg(qualified(alias, name), name);
    }
    return cols.join(QStringLiteral(", "));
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

SqlPart instalmentGroupCondition(const QString &statusColumn, InstalmentGroup group, FourthGroup rule)
{
    if (group == InstalmentGroup::SundryMonthly && rule == FourthGroup::EveryOtherCode) {
        QStringList firstThree;
        for (InstalmentGroup g : {InstalmentGroup::First, InstalmentGroup::Second, InstalmentGroup::Third})
            firstThree += instalmentGroupCodes(g);
        SqlPart in = inList(statusColumn, firstThree);
        return {QStringLiteral("(%1 IS NULL OR NOT (%2))").arg(statusColumn, in.sql), in.params};
    }
    return inList(statusColumn, instalmentGroupCodes(group));
}

QList<HeadingUse> headingUse(const QSqlDatabase &db, const QList<int> &ids)
{
    QList<HeadingUse> uses;
    if (ids.isEmpty())
        return uses;
    QSet<QString> existing;
    for (const QString &c : schema::columnNames(db, QStringLiteral("Master")))
        existing.insert(c.toLower());

    QStringList select;
    for (int id : ids) {
        HeadingUse u;
        u.id = id;
        const QString name = expenseColumnName(id);
        u.columnExists = existing.contains(name.toLower());
        if (u.columnExists)
            select << QStringLiteral("SUM(%1), MAX(CASE WHEN %1 <> 0 THEN 1 ELSE 0 END)").arg(name);
        uses << u;
    }
    if (select.isEmpty())
        return uses;

    const auto r = firstRow(db, QStringLiteral("SELECT %1 FROM Master").arg(select.join(QStringLiteral(", "))));
    int col = 0;
    for (HeadingUse &u : uses) {
        if (!u.columnExists)
            continue;
        const QVariant sum = r ? r->value(col) : QVariant();
        const QVariant any = r ? r->value(col + 1) : QVariant();
        col += 2;
        u.sum = RoundPaisa(doubleOr(sum));
        u.used = u.sum != 0;
        u.holdsAmount = intOr(any) != 0;
    }
    return uses;
}

} // namespace hv::release
