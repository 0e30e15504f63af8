/*
 * Hands the sink a string key and an opener for each administration window; the lambdas drop the
 * form pointer, including the null of a refused transfer.
 */
#include "frame/admin/openers.h"

#include "frame/admin/adminwindows.h"

namespace hv {

void registerAdminWindows(const OpenerSink &add)
{
    add(QStringLiteral("UNA"), [](QWidget *parent) { openUNA(parent); });
    add(QStringLiteral("SetOptions"), [](QWidget *parent) { openSetOptions(parent); });
    add(QStringLiteral("Autobackup"), [](QWidget *parent) { openAutobackup(parent); });
    add(QStringLiteral("BillingTransfer"), [](QWidget *parent) { openBillingTransfer(parent); });
}

} // namespace hv
