#pragma once
// The windows of the requisition, budget forecast and query reports, announced
// to the shell's menus.
#include "frame/windowopeners.h"

namespace hv {

void registerForecastReportWindows(const OpenerSink &add);

} // namespace hv
