#include "reports/staff/staffcells.h"

#include "reports/common/reportlist.h"

#include <bit>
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

QString MoneyCells::operator()(double amount)
{
    const quint64 bits = std::bit_cast<quint64>(amount);
    auto it = texts_.constFind(bits);
    if (it == texts_.cend())
        it = texts_.insert(bits, reports::money(amount));
    return *it;
}

} // namespace hv::staffreports
