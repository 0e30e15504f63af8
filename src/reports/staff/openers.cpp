#include "reports/staff/openers.h"

#include "reports/staff/salaryprofilewindow.h"
#include "reports/staff/statementwindow.h"

namespace hv {

void registerStaffReportWindows(const OpenerSink &add)
{
    // "Show Salary Profile" of the release window and of the disbursement matrix.
    add(staffreports::SalaryProfileAction, [](QWidget *parent) { staffreports::openSalaryProfile(parent); });
    // Staff > "Staff Salary Statement", behind the menu's view gate.
    add(staffreports::StatementAction, [](QWidget *parent) { staffreports::openStatement(parent); });
}

} // namespace hv
