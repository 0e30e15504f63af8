/*
 * Reads the release dates and local levels offered as choices, with one query for each list.
 */
#include "reports/disbursement/choicelists.h"

#include "frame/sql.h"

#include <QSqlQuery>

namespace hv::disbursement {

QStringList releaseDatesAscending(const QSqlDatabase &db)
{
    QSqlQuery q = exec(db, QStringLiteral("SELECT DISTINCT tDate FROM Master WHERE tDate IS NOT NULL ORDER BY tDate"));
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

QList<QPair<QString, QVariant>> localLevelItems(const QSqlDatabase &db)
{
    QSqlQuery q = exec(db, QStringLiteral("SELECT RID, Name FROM RCentre ORDER BY RID"));
    QList<QPair<QString, QVariant>> out;
    while (q.next()) {
        const int rid = q.value(0).toInt();
        // Padding makes 7 into 007. The name is filled in last, so a percent sign in it is not
        // taken for a placeholder.
        out.append({QStringLiteral("%1 %2").arg(rid, 3, 10, QLatin1Char('0')).arg(q.value(1).toString()), rid});
    }
    return out;
}

} // namespace hv::disbursement
