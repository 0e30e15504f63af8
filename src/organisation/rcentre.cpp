// Local levels: the register pattern as it stands.
#include "organisation/register.h"
#include "organisation/registerwindow.h"
#include "organisation/windows.h"

namespace hv {

// Describes the local level register as data and opens the shared register window with it. The
// settings are built by the lambda on the first call and kept in a static, so later calls return
// the same object and the reference stays valid after the function returns.
const RegisterSettings &rcentreSettings()
{
    static const RegisterSettings settings = [] {
        RegisterSettings s(QStringLiteral("RCentre"), QStringLiteral("Local Level"), fld::RCentre::RID);
        s.fields = {{fld::RCentre::Name, QStringLiteral("TxtName"), QStringLiteral(":yfgLo tx"), 45,
                     QStringLiteral("Enter Resource Centre Name or ... for none.")},
                    {fld::RCentre::Address, QStringLiteral("TxtAddress"), QStringLiteral("&&]ufgfM"), 45,
                     QStringLiteral("Enter Address or ... for none.")}};
        // The list has three columns for two entry fields; the first has no box of its own.
        s.columns = {{QStringLiteral("sf]*"), 600}, {QStringLiteral(";|f]t s]Gb|"), 4200},
                     {QStringLiteral("&]ufgf"), 2400}};
        s.referencedBy = {{fld::School::RID, QStringLiteral("School found in the selected centre.")}};
        return s;
    }();
    return settings;
}

QWidget *openRCentre(QWidget *parent)
{
    return RegisterWindow::open(rcentreSettings(), parent);
}

} // namespace hv
