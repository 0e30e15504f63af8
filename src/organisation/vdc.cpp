// Local bodies: one name, no role test, and a delete guard that also covers the
// child development centres.
#include "organisation/register.h"
#include "organisation/registerwindow.h"
#include "organisation/windows.h"

namespace hv {

const RegisterSettings &vdcSettings()
{
    static const RegisterSettings settings = [] {
        RegisterSettings s(QStringLiteral("VDC"), QStringLiteral("VDC Setting Setting"), fld::VDC::SN);
        s.fields = {{fld::VDC::Name, QStringLiteral("TxtName"), QStringLiteral("uf=lj=;= sf] gfd"), 45,
                     QStringLiteral("Enter VDC Name or ... for none.")}};
        s.columns = {{QStringLiteral("l;=g+="), 800}, {QStringLiteral("uf=lj=;=sf] gfd"), 6200}};
        s.commonUserRefused = false;
        // Centres would otherwise be left naming a body that is gone.
        s.referencedBy = {{fld::School::VDC, QStringLiteral("School found in the selected VDC.")},
                          {fld::BalBikash_Centre::VDC,
                           QStringLiteral("Child development centre found in the selected VDC.")}};
        s.selectionClearedByDelete = true;
        s.countRightAligned = true;
        return s;
    }();
    return settings;
}

QWidget *openVDC(QWidget *parent)
{
    return RegisterWindow::open(vdcSettings(), parent);
}

} // namespace hv
