#include "reports/staff/openers.h"

namespace hv {

void registerStaffReportWindows(const OpenerSink &add)
{
    (void)add;
}

} // namespace hv
