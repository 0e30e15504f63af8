/*
 * Supplies the callbacks that the shared timing helpers run for report windows. One fills a single
 * reused window from fresh logic output, the other builds a new filled window for closing. Both
 * publish the line count of the last list as the "lines" counter.
 */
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
        // Taken before the list is moved into the window, after which its size can't be relied on.
        lines = list.lines.size();
        if (view == ReportView::Grid)
            w.showGrid(std::move(list));
        else
            w.showList(std::move(list), false);
    });
    state.counters["lines"] = double(lines);
}

void timeReportWindowClose(benchmark::State &state, const std::function<reports::ReportList()> &logic,
                           ReportView view)
{
    qsizetype lines = 0;
    timeClose(state, [&]() -> QWidget * {
        // Allocated with new and handed over, because the window is deleted when closed.
        auto *w = new reports::ReportWindow(QStringLiteral("BenchReport"), QStringLiteral("Report"));
        reports::openReportWindow(w, nullptr);
        w->resize(1280, 800);
        reports::ReportList list = logic();
        lines = list.lines.size();
        if (view == ReportView::Grid)
            w->showGrid(std::move(list));
        else
            w->showList(std::move(list), false);
        return w;
    });
    state.counters["lines"] = double(lines);
}

} // namespace hv::bench
