/*
 * Hands the sink one opener for each of three office windows under its name; a window is created
 * when its opener runs.
 */
#include "organisation/office/openers.h"

#include "organisation/office/office.h"

namespace hv {

void registerOfficeWindows(const OpenerSink &add)
{
    add(QStringLiteral("School"), [](QWidget *parent) { office::openSchool(parent); });
    add(QStringLiteral("FlatReport"), [](QWidget *parent) { office::openFlatReport(parent); });
    add(QStringLiteral("LockUnlockSchool"), [](QWidget *parent) { office::openLockUnlockSchool(parent); });
}

} // namespace hv
