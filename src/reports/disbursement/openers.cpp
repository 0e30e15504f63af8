/*
 * Ties window names to functions that open the disbursement report windows. Registration creates
 * no window; each stored function makes a new one when it is called and hands it, with the
 * caller's parent, to openReportWindow.
 */
#include "reports/disbursement/openers.h"

#include "reports/disbursement/analysisreportwindow.h"
#include "reports/disbursement/comprehensivewindow.h"
#include "reports/disbursement/customreportswindow.h"
#include "reports/disbursement/staffreleaseswindow.h"
#include "reports/disbursement/summaryreportwindow.h"
#include "reports/disbursement/topicreportswindow.h"
#include "reports/disbursement/totalreportswindow.h"

namespace hv {

// The names are lookup keys and need not resemble the class: SummaryReport opens
// OfficeSummaryWindow and TeacherNikasa opens StaffReleasesWindow. OtherReports is also the name
// CustomReportsWindow passes to its base class, so keep the two alike.
void registerDisbursementReportWindows(const OpenerSink &add)
{
    add(QStringLiteral("Reports"),
        [](QWidget *parent) { reports::openReportWindow(new disbursement::ComprehensiveWindow, parent); });
    add(QStringLiteral("TotalReports"),
        [](QWidget *parent) { reports::openReportWindow(new disbursement::TotalReportsWindow, parent); });
    add(QStringLiteral("TopicReports"),
        [](QWidget *parent) { reports::openReportWindow(new disbursement::TopicReportsWindow, parent); });
    add(QStringLiteral("SummaryReport"),
        [](QWidget *parent) { reports::openReportWindow(new disbursement::OfficeSummaryWindow, parent); });
    add(QStringLiteral("AnalysisReport"),
        [](QWidget *parent) { reports::openReportWindow(new disbursement::AnalysisReportWindow, parent); });
    add(QStringLiteral("OtherReports"),
        [](QWidget *parent) { reports::openReportWindow(new disbursement::CustomReportsWindow, parent); });
    add(QStringLiteral("TeacherNikasa"),
        [](QWidget *parent) { reports::openReportWindow(new disbursement::StaffReleasesWindow, parent); });
}

} // namespace hv
