#include "staff/openers.h"

#include "staff/teacherwindow.h"

namespace hv {

void registerStaffWindows(const OpenerSink &add)
{
    // "Open" > "Staff Records" and "Staff" > "Staff Records" open the one window.
    add(QStringLiteral("Teacher"), [](QWidget *parent) { staff::openTeacher(parent); });
}

} // namespace hv
