/*
 * Registers an opener under each window's name; the lambdas drop the window pointer that the
 * openers return.
 */
#include "organisation/centres/openers.h"

#include "organisation/centres/centres.h"

namespace hv {

void registerCentreWindows(const OpenerSink &add)
{
    add(QStringLiteral("BalBikashKendra"), [](QWidget *parent) { openBalBikashKendra(parent); });
    add(QStringLiteral("BalBikash"), [](QWidget *parent) { openBalBikash(parent); });
}

} // namespace hv
