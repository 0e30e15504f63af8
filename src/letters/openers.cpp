#include "letters/openers.h"

#include "letters/reportprintwindow.h"

namespace hv {

void registerLettersWindows(const OpenerSink &add)
{
    add(QStringLiteral("ReportPrint"),
        [](QWidget *parent) { reports::openReportWindow(new letters::ReportPrintWindow, parent); });
}

} // namespace hv
