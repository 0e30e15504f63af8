#include "reports/staff/openers.h"

#include "reports/staff/retirementwindow.h"
#include "reports/staff/talabwindow.h"
#include "reports/staff/teacherdetailswindow.h"
#include "reports/staff/teacherreportswindow.h"

namespace hv {

void registerStaffReportWindows(const OpenerSink &add)
{
    using namespace staffreports;
    add(QStringLiteral("TalabPratibedan"), [](QWidget *parent) {
        reports::openReportWindowOnce(QStringLiteral("TalabPratibedan"), parent, [] { return new TalabWindow; });
    });
    add(QStringLiteral("TeacherDetails"), [](QWidget *parent) {
        reports::openReportWindowOnce(QStringLiteral("TeacherDetails"), parent,
                                      [] { return new TeacherDetailsWindow; });
    });
    add(QStringLiteral("TeacherReports"), [](QWidget *parent) {
        reports::openReportWindowOnce(QStringLiteral("TeacherReports"), parent,
                                      [] { return new TeacherReportsWindow; });
    });
    add(QStringLiteral("RetireMent"), [](QWidget *parent) {
        reports::openReportWindowOnce(QStringLiteral("RetireMent"), parent, [] { return new RetirementWindow; });
    });
}

} // namespace hv
