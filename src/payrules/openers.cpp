/*
 * Registers two named openers, each of which opens its pay-rules window under the parent it is
 * given.
 */
#include "payrules/openers.h"

#include "payrules/salarysetting.h"

namespace hv {

void registerPayRulesWindows(const OpenerSink &add)
{
    add(QStringLiteral("SalarySetting"), [](QWidget *parent) { payrules::openSalarySetting(parent); });
    add(QStringLiteral("TaxRate"), [](QWidget *parent) { payrules::openTaxRate(parent); });
}

} // namespace hv
