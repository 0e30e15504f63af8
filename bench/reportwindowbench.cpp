#include "reportwindowbench.h"

#include "benchkit.h"

#include "reports/common/reportwindow.h"

namespace hv::bench {

void timeReportWindow(benchmark::State &state, const std::function<reports::ReportList()> &logic,
                      ReportView view)
{
    reports::ReportWindow w(QStringLiteral("BenchReport"), QStringLiteral("Report"));
    w.resize(1280, 800);
    w.show();
    paintNow(w);
    qsizetype lines = 0;
    for (auto _ : state) {
        reports::ReportList list = logic();
        lines = list.lines.size();
        if (view == ReportView::Grid)
            w.showGrid(std::move(list));
        else
            w.showList(std::move(list), false);
        paintNow(w);
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = double(lines);
    w.hide();
}

} // namespace hv::bench
