#include "reports/staff/openers.h"

#include "reports/staff/gradestepwindow.h"
#include "reports/staff/reliefwindow.h"
#include "reports/staff/salaryprofilewindow.h"
#include "reports/staff/statementwindow.h"
#include "reports/staff/statuslistwindow.h"
#include "reports/staff/strengthwindow.h"

namespace hv {

void registerStaffReportWindows(const OpenerSink &add)
{
    // "Show Salary Profile" of the release window and of the disbursement matrix.
    add(staffreports::SalaryProfileAction, [](QWidget *parent) { staffreports::openSalaryProfile(parent); });
    // Staff > "Staff Salary Statement", behind the menu's view gate.
    add(staffreports::StatementAction, [](QWidget *parent) { staffreports::openStatement(parent); });
    using reports::openReportWindowOnce;
    add(QStringLiteral("Darbandi"), [](QWidget *parent) {
        openReportWindowOnce(QStringLiteral("Darbandi"), parent, [] { return new staffreports::StrengthWindow; });
    });
    add(QStringLiteral("DarbandiStatus"), [](QWidget *parent) {
        openReportWindowOnce(QStringLiteral("DarbandiStatus"), parent,
                             [] { return new staffreports::StatusListWindow; });
    });
    add(QStringLiteral("DarbandiDetailsGrade"), [](QWidget *parent) {
        openReportWindowOnce(QStringLiteral("DarbandiDetailsGrade"), parent,
                             [] { return new staffreports::GradeStepWindow; });
    });
    add(QStringLiteral("DisasterTemplete"), [](QWidget *parent) {
        openReportWindowOnce(QStringLiteral("DisasterTemplete"), parent, [] { return new staffreports::ReliefWindow; });
    });
}

} // namespace hv
