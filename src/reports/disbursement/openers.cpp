#include "reports/disbursement/openers.h"

namespace hv {

void registerDisbursementReportWindows(const OpenerSink &add)
{
    // Each window of the library adds its action here.
    (void)add;
}

} // namespace hv
