#include "reports/forecast/openers.h"

namespace hv {

void registerForecastReportWindows(const OpenerSink &add)
{
    (void)add;
}

} // namespace hv
