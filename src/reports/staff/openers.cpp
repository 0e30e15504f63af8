/*
 * Hands the sink one entry for each staff report window: an action name and a function that opens
 * the window for a given parent. Two entries call open functions of their own, while the other
 * eight pass openMaximised the name, the parent and a factory. Registering builds no window, since
 * a constructor here runs only when its factory is called.
 */
#include "reports/staff/openers.h"

#include "reports/staff/gradestepwindow.h"
#include "reports/staff/reliefwindow.h"
#include "reports/staff/retirementwindow.h"
#include "reports/staff/salaryprofilewindow.h"
#include "reports/staff/statementwindow.h"
#include "reports/staff/statuslistwindow.h"
#include "reports/staff/strengthwindow.h"
#include "reports/staff/talabwindow.h"
#include "reports/staff/teacherdetailswindow.h"
#include "reports/staff/teacherreportswindow.h"

namespace hv {

// The lambdas capture nothing, so the sink may keep them after this function has returned; the
// parent arrives with each call.
void registerStaffReportWindows(const OpenerSink &add)
{
    using namespace staffreports;
    // "Show Salary Profile" of the release window and of the disbursement matrix.
    add(staffreports::SalaryProfileAction, [](QWidget *parent) { staffreports::openSalaryProfile(parent); });
    // Staff > "Staff Salary Statement", behind the menu's view gate.
    add(staffreports::StatementAction, [](QWidget *parent) { staffreports::openStatement(parent); });
    using reports::openMaximised;
    // The name stands twice, as the key for the sink and as the one for openMaximised, so a rename
    // has to change both.
    add(QStringLiteral("Darbandi"), [](QWidget *parent) {
        openMaximised(QStringLiteral("Darbandi"), parent, [] { return new staffreports::StrengthWindow; });
    });
    add(QStringLiteral("DarbandiStatus"), [](QWidget *parent) {
        openMaximised(QStringLiteral("DarbandiStatus"), parent,
                             [] { return new staffreports::StatusListWindow; });
    });
    add(QStringLiteral("DarbandiDetailsGrade"), [](QWidget *parent) {
        openMaximised(QStringLiteral("DarbandiDetailsGrade"), parent,
                             [] { return new staffreports::GradeStepWindow; });
    });
    // ReliefWindow's constructor passes this same name, spelling included, to its ReportWindow
    // base.
    add(QStringLiteral("DisasterTemplete"), [](QWidget *parent) {
        openMaximised(QStringLiteral("DisasterTemplete"), parent, [] { return new staffreports::ReliefWindow; });
    });
    // Office > "Talab Pratibedan", Staff > "Staff Details Reports", the staff window's Data > "Teacher
    // Reports" and Window > Reports > Forecast Reports > "Retirement Reports", open to every user.
    add(QStringLiteral("TalabPratibedan"), [](QWidget *parent) {
        reports::openMaximised(QStringLiteral("TalabPratibedan"), parent, [] { return new TalabWindow; });
    });
    add(QStringLiteral("TeacherDetails"), [](QWidget *parent) {
        reports::openMaximised(QStringLiteral("TeacherDetails"), parent,
                                      [] { return new TeacherDetailsWindow; });
    });
    add(QStringLiteral("TeacherReports"), [](QWidget *parent) {
        reports::openMaximised(QStringLiteral("TeacherReports"), parent,
                                      [] { return new TeacherReportsWindow; });
    });
    add(QStringLiteral("RetireMent"), [](QWidget *parent) {
        reports::openMaximised(QStringLiteral("RetireMent"), parent, [] { return new RetirementWindow; });
    });
}

} // namespace hv
