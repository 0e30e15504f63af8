#include "reports/forecast/openers.h"

#include "reports/forecast/budgetwindow.h"
#include "reports/forecast/requisitionwindow.h"
#include "reports/forecast/sqlstatementwindow.h"


namespace hv {

using reports::openMaximised;

void registerForecastReportWindows(const OpenerSink &add)
{
    using forecast::RequisitionWindow;
    // The requisitions and the budget: behind the menu's own gates, maximised children of the frame.
    add(QStringLiteral("DemandForm"), [](QWidget *parent) {
        openMaximised(QStringLiteral("DemandForm"), parent,
                      [] { return new RequisitionWindow(RequisitionWindow::Kind::FourMonthly); });
    });
    add(QStringLiteral("AnnualExp"), [](QWidget *parent) {
        openMaximised(QStringLiteral("AnnualExp"), parent,
                      [] { return new RequisitionWindow(RequisitionWindow::Kind::Annual); });
    });
    add(QStringLiteral("AnualRequirement"), [](QWidget *parent) {
        openMaximised(QStringLiteral("AnualRequirement"), parent, [] { return new forecast::BudgetWindow; });
    });
    // Reports by Query: every logged-in user, a maximised child of the frame.
    add(QStringLiteral("SQLStatement"), [](QWidget *parent) {
        openMaximised(QStringLiteral("SQLStatement"), parent, [] { return new forecast::SqlStatementWindow; });
    });
}

} // namespace hv
