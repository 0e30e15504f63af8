#pragma once
// Service events (table PIProfile): recording, rewriting and deleting an event
// with the staff record update and the audit row, the promotion pay fixing, the
// one-line description both event lists show, and the scale look-ups of the
// event window. Free of widgets.
#include "staff/legacy_strings.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <optional>

namespace hv::staff {

// One PIProfile row.
struct ServiceEvent {
    int sn = 0;
    int tid = 0;
    QString date;
    QString action;
    int sid1 = 0, sid2 = 0;
    QString faDate, adate, rdate;
    int level1 = 0, level2 = 0;
    QString status1, status2;
    QString cause, remarks;
    int uid = 0;
    bool hm = false, retire = false, rokka = false, technical = false, leave = false;
    bool edit = false; // accepted: the pay assignment has taken it
    double pSalary = 0, pGrade = 0, cSalary = 0, cGrade = 0;
};

// What a date box stores: a box never typed into (or blank) is the empty date
// "0000÷00÷00"; a box still holding prompt characters is repaired as leaving it
// would; any other text is kept.
QString storedDate(const QString &boxText);

// Records a new event of staff member tid: the event row (SN the largest plus
// 1, UID the current user, not accepted), the staff record's after-state and
// the audit row ("&Save"), in one transaction. Returns the new SN. Throws
// AppError when tid has no staff record (nothing is written then).
int recordEvent(const ServiceEvent &event, int tid);

// Rewrites event sn with the values of event for staff member tid (not accepted
// again, UID the current user), applies its after-state to the staff record
// again and appends the audit row ("&Update"), in one transaction. Throws
// AppError when the event or the staff record is gone.
void rewriteEvent(int sn, const ServiceEvent &event, int tid);

// Deletes event sn and appends the audit row ("Delete", Record as given), in
// one transaction. The staff record keeps what the event applied. False, with
// no audit row, when no event sn was left to delete.
bool deleteEvent(int sn, const QString &auditRecord);


// Scale look-ups, 0 for a missing row or Null: the scale salary and one grade
// step of a post level, and a staff member's grade amount.
double GetSalary(int level);
double GetPerGrade(int level);
double GetGrade(int tid);

// The promotion pay fixing.
struct PayFixing {
    double salaryAfter = 0;
    double gradeAfter = 0;
    double totalAfter = 0;
    double totalBefore = 0;
};
// With the new post's scale salary s and grade step g given. The grade steps
// needed are counted on whole paisa, so a whole quotient is never raised.
PayFixing fixPromotionPay(double previousSalary, double previousGrade, int levelBefore, int levelAfter, double s,
                          double g);
// With the new post's scale read from SalarySheet.
PayFixing fixPromotionPay(double previousSalary, double previousGrade, int levelBefore, int levelAfter);

// The names a description shows: office(Sid1), office(Sid2), post(Level1),
// post(Level2); "%}g" for a missing row.
struct EventNames {
    QString office1, office2, post1, post2;
};

enum class DescriptionForm {
    Window, // the event window's list
    Log,    // the log: the first three promotion forms begin with Adate and a blank
};

// The event's description, its lines joined by CR LF; empty for an action
// without one.
QString describeEvent(const ServiceEvent &event, const EventNames &names, DescriptionForm form);

// A row of an event list: the event, its names and the staff member's name
// ("%}g" when there is none), all from one query.
struct ListedEvent {
    ServiceEvent event;
    EventNames names;
    QString staffName;
};

// The stored event with its names, or nothing.
std::optional<ListedEvent> readEvent(int sn);

// The events of one staff member, ordered by date.
QList<ListedEvent> eventsOfStaff(int tid);

// Which events the log lists.
enum class AcceptFilter { Accepted, NotAccepted, All };

// The events dated from `from` to `to` (text comparison, both included),
// ordered by date: one statement.
QList<ListedEvent> eventsBetween(const QString &from, const QString &to, AcceptFilter filter);

// That statement with its bound values.
struct EventStatement {
    QString sql;
    QVariantList params;
};
EventStatement eventsBetweenStatement(const QString &from, const QString &to, AcceptFilter filter);

} // namespace hv::staff
