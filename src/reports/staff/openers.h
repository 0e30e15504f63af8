#pragma once
// The windows of the staff, salary and staffing reports, announced to the
// shell's menus and to the windows that open them by action.
#include "frame/windowopeners.h"

namespace hv {

void registerStaffReportWindows(const OpenerSink &add);

} // namespace hv
