#pragma once
// A report timed as its window's user waits for it: the logic, its list shown in
// the shared report window (list view or grid) and one paint on the offscreen
// platform. Registered as "<Name>Window/<label>" beside the logic alone
// ("<Name>/<label>"); RatioReporter::printWindowPairs puts each against the
// same raw read ("<Name>Raw/<label>").
#include "reports/common/reportlist.h"

#include <benchmark/benchmark.h>

#include <functional>

class QWidget;

namespace hv::bench {

enum class ReportView { List, Grid };

void timeReportWindow(benchmark::State &state, const std::function<reports::ReportList()> &logic,
                      ReportView view = ReportView::List);

// A window of its own timed the same way: fill runs the window's command as its
// button does (the logic and the window's list or grid), then one paint. The
// window is sized and shown before the runs; reset, when given, runs between
// runs outside the timing (a command that toggles, such as Add).
void timeWindow(benchmark::State &state, QWidget &window, const std::function<void()> &fill,
                const std::function<void()> &reset = {});

} // namespace hv::bench
