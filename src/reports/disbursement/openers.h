#pragma once
// The windows of the disbursement reports, announced to the shell's menus:
// Reports ("Comprehensive Reports"), TotalReports ("Heading wise Nikasa <All>").
#include "frame/windowopeners.h"

namespace hv {

void registerDisbursementReportWindows(const OpenerSink &add);

} // namespace hv
