/*
 * Hands the sink one opener per organisation window under a fixed name. Each opener only passes on
 * the parent, so a window is opened when its opener is called.
 */
#include "organisation/openers.h"

#include "organisation/windows.h"

namespace hv {

void registerOrganisationWindows(const OpenerSink &add)
{
    add(QStringLiteral("RCentre"), [](QWidget *parent) { openRCentre(parent); });
    add(QStringLiteral("VDC"), [](QWidget *parent) { openVDC(parent); });
    add(QStringLiteral("Bank"), [](QWidget *parent) { openBank(parent); });
    add(QStringLiteral("Subjects"), [](QWidget *parent) { openSubjects(parent); });
    add(QStringLiteral("LetterSet"), [](QWidget *parent) { openLetterSet(parent); });
}

} // namespace hv
