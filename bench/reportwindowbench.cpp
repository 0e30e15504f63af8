#include "reportwindowbench.h"

#include "benchkit.h"

#include "reports/common/reportwindow.h"

namespace hv::bench {

void timeReportWindow(benchmark::State &state, const std::function<reports::ReportList()> &logic,
                      ReportView view)
{
    reports::ReportWindow w(QStringLiteral("BenchReport"), QStringLiteral("Report"));
    qsizetype lines = 0;
    timeWindowFill<reports::ReportList>(state, w, logic, [&](reports::ReportList list) {
        lines = list.lines.size();
        if (view == ReportView::Grid)
            w.showGrid(std::move(list));
        else
            w.showList(std::move(list), false);
    });
    state.counters["lines"] = double(lines);
}

} // namespace hv::bench
