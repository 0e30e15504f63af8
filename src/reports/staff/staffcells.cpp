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

QString numberText(const QVariant &v)
{
    if (v.isNull())
        return QStringLiteral(" ");
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        return cellText(v);
    if (d == std::trunc(d) && std::fabs(d) < 1e18)
        return QString::number(qint64(d));
    return QString::number(d, 'g', 15);
}

} // namespace hv::staffreports
