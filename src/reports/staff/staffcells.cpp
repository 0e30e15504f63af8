/*
 * Turns a stored value or a column of a read row into cell text; the one-argument form passes a
 * single blank as fallback to the two-argument one.
 */
#include "reports/staff/staffcells.h"

#include "frame/sql.h"

#include <cmath>

namespace hv::staffreports {

QString cellText(const QVariant &v)
{
    return cellText(v, QStringLiteral(" "));
}

QString cellText(const QVariant &v, const QString &fallback)
{
    if (v.isNull())
        return fallback;
    const QString s = v.toString();
    return s.isEmpty() ? fallback : s;
}

QString cellText(const Row &r, int column, const QString &fallback)
{
    const QString s = r.text(column);
    return s.isEmpty() ? fallback : s;
}

} // namespace hv::staffreports
