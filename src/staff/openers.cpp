#include "staff/openers.h"

#include "staff/apupdatewindow.h"
#include "staff/eventlogwindow.h"
#include "staff/gradesetupwindow.h"
#include "staff/gradeupdatewindow.h"
#include "staff/newgradewindow.h"
#include "staff/personalinfowindow.h"
#include "staff/profilewindow.h"
#include "staff/salaryassignwindow.h"
#include "staff/teacherwindow.h"

namespace hv {

void registerStaffWindows(const OpenerSink &add)
{
    // "Open" > "Staff Records" and "Staff" > "Staff Records" open the one window.
    add(QStringLiteral("Teacher"), [](QWidget *parent) { staff::openTeacher(parent); });
    // The service events of one staff member ("Create Teacher Profile" of the register), their log
    // ("Staff's Activities Reports" and the strip's record count), personal details, appointment dates.
    add(staff::ProfileForm, [](QWidget *parent) { staff::openProfile(parent); });
    add(staff::LogForm, [](QWidget *parent) { staff::openEventLog(parent); });
    add(staff::PInfoForm, [](QWidget *parent) { staff::openPersonalInfo(parent); });
    add(staff::ApUpdateForm, [](QWidget *parent) { staff::openAppointmentUpdate(parent); });
    // The pay tools; the menu applies their gates before it opens them.
    add(staff::SalaryAssignForm, [](QWidget *parent) { staff::openSalaryAssignment(parent); });
    add(staff::GradeUpdateForm, [](QWidget *parent) { staff::openGradeUpdate(parent); });
    add(staff::GradeSetupForm, [](QWidget *parent) { staff::openGradeSetup(parent); });
    add(staff::NewGradeForm, [](QWidget *parent) { staff::openNewGrade(parent); });
}

} // namespace hv
