/*
 * Writes a stored number as cell text: 12.0 gives "12", 12.5 gives "12.5", and a value that does
 * not convert gives the fallback.
 */
#include "reports/staff/staffingparts.h"

#include <cmath>

namespace hv::staffreports {

QString numberText(const QVariant &v, const QString &fallback)
{
    if (v.isNull() || !v.isValid())
        return fallback;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        return fallback;
    if (d == std::floor(d) && std::fabs(d) < 1e15)
        return QString::number(qint64(d));
    return QString::number(d, 'g', 15);
}

} // namespace hv::staffreports
