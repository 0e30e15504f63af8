/*
 * Keeps the service events in PIProfile and carries their result over to the staff record in
 * TeacherInfo. Recording and rewriting each run in one transaction: the event row, then
 * applyToStaff, then the user record, so the tables change together. Reading goes through one
 * joined SELECT that listedOf decodes by position, which ties the column lists to the code beside
 * them. The rest works out pay on promotion from SalarySheet and words an event for display.
 */
#include "staff/events.h"

#include "staff/legacy_strings.h"

#include "calendar/datebox.h"
#include "calendar/error.h"
#include "calendar/money.h"
#include "frame/connections.h"
#include "frame/context.h"
#include "frame/lookups.h"
#include "frame/sql.h"
#include "schema/table.h"

#include <QSqlQuery>
#include <cmath>

namespace hv::staff {

namespace {

const QString LineBreak = QStringLiteral("\r\n");

constexpr Field PIProfileSN{"PIProfile", "SN"};

// Quoted because Date, like Action below, is a keyword in SQL dialects.
QString date()
{
    return qi(QStringLiteral("Date"));
}
QString action()
{
    return qi(QStringLiteral("Action"));
}

// The 25 columns written besides SN, in this order.
QString writtenColumns()
{
    // The separator must stay exactly a comma and one space, since rewriteEvent splits the text on
    // it to build its SET list.
    return QStringLiteral("TID, %1, %2, Sid1, Sid2, FaDate, Adate, Rdate, Level1, Level2, Status1, Status2, Cause, "
                          "Remarks, UID, HM, Retire, Rokka, Technical, Leave, Edit, PSalary, PGrade, CSalary, CGrade")
        .arg(date(), action());
}

// One value for each name in writtenColumns, in the same order; a change to one needs the same
// change in the other. The fixed 0 is Edit, so a rewritten event counts as not accepted again,
// just like a new one. The dates pass through storedDate and the amounts are rounded to paisa.
QVariantList writtenValues(const ServiceEvent &e, int tid, int uid)
{
    return {tid,
            storedDate(e.date),
            e.action,
            e.sid1,
            e.sid2,
            storedDate(e.faDate),
            storedDate(e.adate),
            storedDate(e.rdate),
            e.level1,
            e.level2,
            e.status1,
            e.status2,
            e.cause,
            e.remarks,
            uid,
            e.hm ? 1 : 0,
            e.retire ? 1 : 0,
            e.rokka ? 1 : 0,
            e.technical ? 1 : 0,
            e.leave ? 1 : 0,
            0,
            RoundPaisa(e.pSalary),
            RoundPaisa(e.pGrade),
            RoundPaisa(e.cSalary),
            RoundPaisa(e.cGrade)};
}

// The staff record takes the event's after-state; a promotion also its date and grade.
void applyToStaff(const QSqlDatabase &db, const ServiceEvent &e, int tid)
{
    // The second office, level and status of the event are the ones taken over. Stop receives the
    // event's rokka flag and Tech its technical flag.
    QString sql = QStringLiteral("UPDATE TeacherInfo SET SID = ?, %1 = ?, Status = ?, HM = ?, Retire = ?, Stop = ?, "
                                 "Tech = ?, Leave = ?")
                      .arg(qi(QStringLiteral("Level")));
    QVariantList params{e.sid2,        e.level2,           e.status2,     e.hm ? 1 : 0,
                        e.retire ? 1 : 0, e.rokka ? 1 : 0, e.technical ? 1 : 0, e.leave ? 1 : 0};
    // Other actions leave the staff member's Adate and Grade alone. The values are appended in
    // step with the SQL, and TID has to come last, for the WHERE.
    if (e.action == ActionPromotion) {
        sql += QStringLiteral(", Adate = ?, Grade = ?");
        params << storedDate(e.adate) << RoundPaisa(e.cGrade);
    }
    sql += QStringLiteral(" WHERE TID = ?");
    params << tid;
    // Thrown inside the caller's transaction, so that no event is kept for a staff member who does
    // not exist.
    if (execCount(db, sql, params) == 0)
        throw AppError(ErrDatabase, QStringLiteral("Staff record %1 is not in TeacherInfo.").arg(tid));
}

QString selectListed()
{
    // The result has columns 0 to 30, which listedOf reads by number: 0 to 25 are the event, 26 to
    // 30 the joined names. LEFT JOIN keeps an event in the list even if its office, level or staff
    // record is gone; such a name then reads as NoneMarker.
    return QStringLiteral("SELECT p.SN, p.TID, p.%1, p.%2, p.Sid1, p.Sid2, p.FaDate, p.Adate, p.Rdate, p.Level1, "
                          "p.Level2, p.Status1, p.Status2, p.Cause, p.Remarks, p.UID, p.HM, p.Retire, p.Rokka, "
                          "p.Technical, p.Leave, p.Edit, p.PSalary, p.PGrade, p.CSalary, p.CGrade, "
                          "s1.Name, s2.Name, l1.Name, l2.Name, t.Name "
                          "FROM PIProfile p "
                          "LEFT JOIN School s1 ON s1.SID = p.Sid1 "
                          "LEFT JOIN School s2 ON s2.SID = p.Sid2 "
                          "LEFT JOIN TLevel l1 ON l1.SN = p.Level1 "
                          "LEFT JOIN TLevel l2 ON l2.SN = p.Level2 "
                          "LEFT JOIN TeacherInfo t ON t.TID = p.TID ")
        .arg(date(), action());
}

// One listed row, read in place off the statement standing on it.
ListedEvent listedOf(const Row &r)
{
    ListedEvent l;
    ServiceEvent &e = l.event;
    e.sn = r.integer(0);
    e.tid = r.integer(1);
    e.date = r.text(2);
    e.action = r.text(3);
    e.sid1 = r.integer(4);
    e.sid2 = r.integer(5);
    e.faDate = r.text(6);
    e.adate = r.text(7);
    e.rdate = r.text(8);
    e.level1 = r.integer(9);
    e.level2 = r.integer(10);
    e.status1 = r.text(11);
    e.status2 = r.text(12);
    e.cause = r.text(13);
    e.remarks = r.text(14);
    e.uid = r.integer(15);
    e.hm = r.flag(16);
    e.retire = r.flag(17);
    e.rokka = r.flag(18);
    e.technical = r.flag(19);
    e.leave = r.flag(20);
    e.edit = r.flag(21);
    e.pSalary = r.number(22);
    e.pGrade = r.number(23);
    e.cSalary = r.number(24);
    e.cGrade = r.number(25);
    l.names = {r.text(26, NoneMarker), r.text(27, NoneMarker), r.text(28, NoneMarker),
               r.text(29, NoneMarker)};
    l.staffName = r.text(30, NoneMarker);
    return l;
}

QString listedSql(const QString &where)
{
    // SN settles the order of events on the same date, so the list comes out the same each time.
    return selectListed() + where + QStringLiteral(" ORDER BY p.%1, p.SN").arg(date());
}

// The rows read in place through the engine's client: a QVariant per cell would cost more than the read.
QList<ListedEvent> listed(const QString &where, const QVariantList &params)
{
    QList<ListedEvent> out;
    forEachRow(mainDb(), listedSql(where), params, [&](const Row &r) { out.append(listedOf(r)); });
    return out;
}

double scaleValue(const char *column, int level)
{
    // A column name cannot be bound as a parameter, so it is put into the text; the callers pass
    // fixed names only.
    return doubleOr(scalar(mainDb(), QStringLiteral("SELECT %1 FROM SalarySheet WHERE LID = ? LIMIT 1")
                                         .arg(QString::fromLatin1(column)),
                           level));
}

} // namespace

// Turns the text of a date box into what the table holds. A blank or untouched box becomes
// EmptyDate, text containing "=" goes through CorrectDateBox, and anything else is kept as typed.
QString storedDate(const QString &boxText)
{
    if (boxText.trimmed().isEmpty() || boxText == UntouchedDate)
        return EmptyDate;
    if (boxText.contains(QLatin1Char('=')))
        return CorrectDateBox(boxText);
    return boxText;
}

int recordEvent(const ServiceEvent &event, int tid)
{
    const QSqlDatabase db = mainDb();
    return inTransaction(db, [&] {
        // The number is drawn inside the transaction that uses it. The INSERT has 26 marks: this
        // SN and the 25 written columns.
        const int sn = getNextID(db, PIProfileSN);
        exec(db, QStringLiteral("INSERT INTO PIProfile (SN, %1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                     .arg(writtenColumns()),
             QVariantList{sn} + writtenValues(event, tid, ctx().currentUID));
        applyToStaff(db, event, tid);
        addUserRecord(ProfileCaption, sn, ActionSave);
        return sn;
    });
}

void rewriteEvent(int sn, const ServiceEvent &event, int tid)
{
    const QSqlDatabase db = mainDb();
    inTransaction(db, [&] {
        QStringList sets;
        // Gives "TID = ?, ... CGrade = ?", so insert and update share one column list. TID and UID
        // are among them: the event passes to the given staff member and to the current user.
        for (const QString &c : writtenColumns().split(QStringLiteral(", ")))
            sets << c + QStringLiteral(" = ?");
        const int changed =
            execCount(db, QStringLiteral("UPDATE PIProfile SET %1 WHERE SN = ?").arg(sets.join(QStringLiteral(", "))),
                      writtenValues(event, tid, ctx().currentUID) + QVariantList{sn});
        // The event was removed in the meantime; stopping here keeps the staff record from taking
        // over its state.
        if (changed == 0)
            throw AppError(ErrDatabase, QStringLiteral("Service event %1 is no longer in PIProfile.").arg(sn));
        applyToStaff(db, event, tid);
        addUserRecord(ProfileCaption, sn, ActionUpdate);
    });
}

// Removes the event row only; the staff record keeps the state the event gave it. False means
// there was no such event.
bool deleteEvent(int sn, const QString &auditRecord)
{
    const QSqlDatabase db = mainDb();
    return inTransaction(db, [&] {
        // An event another user removed already leaves nothing to record.
        if (execCount(db, QStringLiteral("DELETE FROM PIProfile WHERE SN = ?"), sn) == 0)
            return false;
        addUserRecord(auditRecord, sn, ActionDelete);
        return true;
    });
}

std::optional<ListedEvent> readEvent(int sn)
{
    const QList<ListedEvent> found = listed(QStringLiteral("WHERE p.SN = ?"), {sn});
    if (found.isEmpty())
        return std::nullopt;
    return found.first();
}

double GetSalary(int level)
{
    return scaleValue("Salary", level);
}

// The worth of one grade step at a level, whereas GetGrade below reads the grade amount a staff
// member currently has.
double GetPerGrade(int level)
{
    return scaleValue("Grade", level);
}

double GetGrade(int tid)
{
    return doubleOr(scalar(mainDb(), QStringLiteral("SELECT Grade FROM TeacherInfo WHERE TID = ?"), tid));
}

// Fixes pay at the new level, where s is the scale salary and g the worth of one grade step. If
// the former total is above the new scale, a change of level grants enough steps to reach that
// total and one more, while an unchanged level keeps the previous grade. If the total is not above
// the scale, or a step is worth nothing, no grade is set.
PayFixing fixPromotionPay(double previousSalary, double previousGrade, int levelBefore, int levelAfter, double s,
                          double g)
{
    PayFixing f;
    f.salaryAfter = RoundPaisa(s);
    f.totalBefore = RoundPaisa(previousSalary + previousGrade);
    // Compared and divided in whole paisa, so that binary fractions cannot tip the rounding up by
    // a step.
    const qint64 before = (Money::of(previousSalary) + Money::of(previousGrade)).paisa();
    const qint64 scale = Money::of(s).paisa();
    const qint64 step = Money::of(g).paisa();
    if (step > 0 && before > scale) {
        if (levelAfter != levelBefore) {
            // With 30000 before, a scale of 28000 and steps of 500, the gap of 2000 needs 4 steps;
            // the grade becomes 5 times 500, or 2500, and the total 30500. With 30001 before, 5
            // steps are needed and the grade is 3000.
            const qint64 needed = (before - scale + step - 1) / step; // rounded up; a whole quotient stays
            f.gradeAfter = RoundPaisa(double((needed + 1) * step) / 100.0);
        } else {
            f.gradeAfter = RoundPaisa(previousGrade);
        }
    }
    f.totalAfter = RoundPaisa(f.salaryAfter + f.gradeAfter);
    return f;
}

PayFixing fixPromotionPay(double previousSalary, double previousGrade, int levelBefore, int levelAfter)
{
    const auto r = firstRow(mainDb(), QStringLiteral("SELECT Salary, Grade FROM SalarySheet WHERE LID = ? LIMIT 1"),
                            levelAfter);
    // A level without a row in SalarySheet counts as salary 0 and step 0, which leaves the grade
    // unset.
    return fixPromotionPay(previousSalary, previousGrade, levelBefore, levelAfter,
                           r ? doubleOr(r->value(0)) : 0, r ? doubleOr(r->value(1)) : 0);
}

QString describeEvent(const ServiceEvent &e, const EventNames &n, DescriptionForm form)
{
    const QString &a = e.action;
    if (a == ActionTransfer)
        return DescBefore + n.office1 + LineBreak + DescAfter + n.office2;
    if (a == ActionPromotion) {
        // Only what changed is set against its former value. With a new level and the same status,
        // the status appears once, after the new post; with a new status alone, the second line
        // carries just that status. The log form puts the promotion date in front, but not when
        // neither changed.
        const bool levels = e.level1 != e.level2;
        const bool statuses = e.status1 != e.status2;
        const QString prefix = form == DescriptionForm::Log ? e.adate + QLatin1Char(' ') : QString();
        if (levels && statuses)
            return prefix + DescBefore + n.post1 + QStringLiteral(", ") + e.status1 + LineBreak + DescAfter + n.post2 +
                   QStringLiteral(", ") + e.status2;
        if (levels)
            return prefix + DescBefore + n.post1 + LineBreak + DescAfter + n.post2 + QStringLiteral(", ") + e.status1;
        if (statuses)
            return prefix + DescBefore + n.post1 + QStringLiteral(", ") + e.status1 + LineBreak + DescAfter + e.status2;
        return n.post1 + QStringLiteral(", ") + e.status1;
    }
    if (a == ActionRetirement)
        return DescRetiredOn + e.rdate;
    if (a == ActionStop || a == ActionLeave || a == ActionOther)
        return e.cause;
    if (a == ActionServiceChange) {
        // For staff who are not head, a single space stands after the comma.
        const QString kind = (e.technical ? DescTechnical : DescNotTechnical) + QStringLiteral(", ") +
                             (e.hm ? DescHead : QStringLiteral(" "));
        if (e.status1 != e.status2)
            return DescBefore + e.status1 + LineBreak + DescAfter + e.status2 + LineBreak + kind;
        return n.post1 + QStringLiteral(", ") + e.status1 + LineBreak + kind;
    }
    // An action not named above has no description.
    return {};
}

QList<ListedEvent> eventsOfStaff(int tid)
{
    return listed(QStringLiteral("WHERE p.TID = ?"), {tid});
}

namespace {

QString betweenWhere(AcceptFilter filter)
{
    // Both end dates are included.
    QString where = QStringLiteral("WHERE p.%1 >= ? AND p.%1 <= ?").arg(date());
    if (filter == AcceptFilter::Accepted)
        where += QStringLiteral(" AND p.Edit = 1");
    else if (filter == AcceptFilter::NotAccepted)
        where += QStringLiteral(" AND COALESCE(p.Edit, 0) <> 1");
    return where;
}

} // namespace

QList<ListedEvent> eventsBetween(const QString &from, const QString &to, AcceptFilter filter)
{
    // The dates are bound in the order of the two marks in betweenWhere and go in as given,
    // without storedDate.
    return listed(betweenWhere(filter), {from, to});
}

EventStatement eventsBetweenStatement(const QString &from, const QString &to, AcceptFilter filter)
{
    // The same text and values that eventsBetween runs, handed out without running them.
    return {listedSql(betweenWhere(filter)), {from, to}};
}

} // namespace hv::staff
