/*
 * Registers an opener that builds a fresh MarginSetup on each call.
 */
#include "layouts/openers.h"

#include "layouts/margins.h"

namespace hv {

void registerLayoutsWindows(const OpenerSink &add)
{
    add(QStringLiteral("MarginSetup"), [](QWidget *parent) { showInFrame(new MarginSetup, parent); });
}

} // namespace hv
