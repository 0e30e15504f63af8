#include "reports/forecast/openers.h"

#include "reports/forecast/budgetwindow.h"
#include "reports/forecast/requisitionwindow.h"

namespace hv {

void registerForecastReportWindows(const OpenerSink &add)
{
    using forecast::RequisitionWindow;
    add(QStringLiteral("DemandForm"), [](QWidget *parent) {
        reports::openReportWindowOnce(QStringLiteral("DemandForm"), parent, [] {
            return new RequisitionWindow(RequisitionWindow::Kind::FourMonthly);
        });
    });
    add(QStringLiteral("AnnualExp"), [](QWidget *parent) {
        reports::openReportWindowOnce(QStringLiteral("AnnualExp"), parent,
                                      [] { return new RequisitionWindow(RequisitionWindow::Kind::Annual); });
    });
    add(QStringLiteral("AnualRequirement"), [](QWidget *parent) {
        reports::openReportWindowOnce(QStringLiteral("AnualRequirement"), parent,
                                      [] { return new forecast::BudgetWindow; });
    });
}

} // namespace hv
