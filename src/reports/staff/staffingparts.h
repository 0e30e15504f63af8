#pragma once
// Small pieces the staffing reports share.
#include "staff/legacy_strings.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace hv::staffreports {

// The three counted post classes, in column order.
inline QStringList countedClasses()
{
    return {staff::ClassPrimary, staff::ClassLowerSecondary, staff::ClassSecondary};
}

// A count cell: the count, or fallback (empty) when it is 0.
inline QString countText(int n, const QString &zero = {})
{
    return n ? QString::number(n) : zero;
}

} // namespace hv::staffreports
