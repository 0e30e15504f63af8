/*
 * Builds SQL pieces for the heading columns of Master and reads the headings themselves. The
 * column texts come from integer ids through expenseColumnName, so callers first fetch ids or
 * headings and then pass the ids to headingColumns, headingSums or headingUse. Nothing is kept
 * between calls.
 */
#include "release/queries.h"

#include "calendar/error.h"
#include "calendar/money.h"
#include "frame/sql.h"
#include "frame/upgrades.h"
#include "schema/table.h"

#include <QSet>

namespace hv::release {

namespace {

QString qualified(const QString &alias, const QString &column)
{
    return alias.isEmpty() ? column : alias + QLatin1Char('.') + column;
}

} // namespace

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

SqlPart instalmentGroupCondition(const QString &statusColumn, InstalmentGroup group, FourthGroup rule)
{
    // The fourth group is taken by exclusion here: whatever is not a code of the first three. The
    // IS NULL test is needed because NOT over a comparison with Null is itself Null, which would
    // drop those rows.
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
    // Column names are compared in lower case, so a difference in case does not make a column look
    // missing.
    QSet<QString> existing;
    for (const QString &c : schema::columnNames(db, QStringLiteral("Master")))
        existing.insert(c.toLower());

    QStringList select;
    for (int id : ids) {
        HeadingUse u;
        u.id = id;
        const QString name = expenseColumnName(id);
        u.columnExists = existing.contains(name.toLower());
        // Only existing columns are queried, since one unknown name would fail the whole
        // statement. Each adds two result columns, the sum and the non-zero test.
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
        // Moves on only for headings that were queried: with ids 1, 2, 3 and no Exp2, heading 1
        // reads columns 0 and 1, heading 3 reads 2 and 3.
        col += 2;
        u.sum = RoundPaisa(doubleOr(sum));
        // Amounts of 500 and -500 leave used false while holdsAmount is true.
        u.used = u.sum != 0;
        u.holdsAmount = intOr(any) != 0;
    }
    return uses;
}

} // namespace hv::release
