#pragma once
// A report timed as its window's user waits for it: the logic, its list shown in
// the shared report window (list view or grid) and one paint on the offscreen
// platform. Registered as "<Name>Window/<label>" beside the logic alone
// ("<Name>/<label>"); RatioReporter::printWindowPairs puts each against the
// same raw read ("<Name>Raw/<label>").
#include "reports/common/reportlist.h"

#include <benchmark/benchmark.h>

#include <functional>

namespace hv::bench {

enum class ReportView { List, Grid };

void timeReportWindow(benchmark::State &state, const std::function<reports::ReportList()> &logic,
                      ReportView view = ReportView::List);

// Closing the report window showing the list, as its user closes it (the window
// deleted when closed), timed alone: the window is opened and filled outside the timing.
void timeReportWindowClose(benchmark::State &state, const std::function<reports::ReportList()> &logic,
                           ReportView view = ReportView::List);

} // namespace hv::bench
