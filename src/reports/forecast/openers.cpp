#include "reports/forecast/openers.h"

#include "reports/forecast/budgetwindow.h"
#include "reports/forecast/requisitionwindow.h"
#include "reports/forecast/sqlstatementwindow.h"

#include <QMdiArea>
#include <QMdiSubWindow>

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
    // Reports by Query: every logged-in user, a maximised child of the frame.
    add(QStringLiteral("SQLStatement"), [](QWidget *parent) {
        reports::openReportWindowOnce(QStringLiteral("SQLStatement"), parent, [] {
            return new forecast::SqlStatementWindow;
        });
        for (QWidget *w = parent; w; w = w->parentWidget())
            if (QMdiArea *area = mdiAreaOf(w)) {
                if (QMdiSubWindow *sub = area->activeSubWindow();
                    sub && sub->widget() && sub->widget()->objectName() == QLatin1String("SQLStatement"))
                    sub->showMaximized();
                break;
            }
    });
}

} // namespace hv
