// Banks: general-data rights, boxes filled when editing starts, and a delete
// guard that also covers the staff paid through the bank.
#include "organisation/register.h"
#include "organisation/registerwindow.h"
#include "organisation/windows.h"

namespace hv {

const RegisterSettings &bankSettings()
{
    static const RegisterSettings settings = [] {
        RegisterSettings s(QStringLiteral("Bank"), QStringLiteral("Bank Setting"), fld::Bank::BID);
        s.fields = {{fld::Bank::Name, QStringLiteral("TxtName"), QStringLiteral("a}+ssf] gfd"), 50,
                     QStringLiteral("Enter Bank Name or ... for none.")},
                    {fld::Bank::AcNo, QStringLiteral("TxtAddress"), QStringLiteral("vftf g+="), 45,
                     QStringLiteral("Enter Account Number or ... for none.")}};
        s.columns = {{QStringLiteral("sf]*"), 600}, {QStringLiteral("a}+ssf] gfd"), 4200},
                     {QStringLiteral("vftf g+="), 2400}};
        s.addRight = Right::GAdd;
        s.editRight = Right::GEdit;
        s.deleteRight = Right::GDelete;
        // Staff would otherwise be left paid through a bank that is gone.
        s.referencedBy = {{fld::School::BID, QStringLiteral("Use of Bank found in the School.")},
                          {fld::TeacherInfo::BID, QStringLiteral("Use of Bank found in the staff records.")}};
        s.fillOnSelect = false;
        s.afterSave = RegisterSettings::AfterSave::EditDisabled;
        s.selectionClearedByDelete = true;
        s.exportCaption = QStringLiteral("Export");
        s.exportObjectName = QStringLiteral("CmdCopy");
        s.helpMenu = false;
        s.disabledDataMenu = true;
        return s;
    }();
    return settings;
}

// The view gate (CanViewRecords) stands on the menu item and the toolbar button.
QWidget *openBank(QWidget *parent)
{
    return RegisterWindow::open(bankSettings(), parent);
}

} // namespace hv
