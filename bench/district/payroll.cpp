/*
 * Adds pay data to a district that already has its offices, posts and staff. The settings tables
 * come first, then the staff pass updates TeacherInfo and hands back promotion events, a grade
 * batch and pay totals by office. The event, batch and release writers turn those into rows, so
 * the staff pass has to run before them. Random numbers are drawn only in that pass, from a
 * generator seeded by the district's seed, so a change to the other writers does not shift the
 * draws. Counts and release numbers are collected in the returned Payroll.
 */
#include "district/payroll.h"

#include "district/writer_p.h"

#include "calendar/bscalendar.h"
#include "calendar/error.h"
#include "calendar/money.h"
#include "frame/lookups.h"
#include "frame/sql.h"
#include "release/numbering.h"
#include "schema/table.h"

#include <QSqlError>
#include <QSqlQuery>

namespace hv::district {

namespace {

// Compared with Status exactly as TeacherInfo stores it, so a changed spelling would leave the
// grade batch empty without an error.
const QString Permanent = QStringLiteral(":yfoL");
const QString PromotionAction = QStringLiteral("a(\u00DAjf");

// Asks for one row at most, so no full count is needed. The setup writers use it to leave existing
// rows alone.
bool tableEmpty(const QSqlDatabase &db, const QString &table)
{
    return !hasRow(db, QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(qi(table)));
}

QStringList writeAllowances(const QSqlDatabase &db)
{
    if (tableEmpty(db, QStringLiteral("Allowance"))) {
        const QStringList names{QStringLiteral("dx+uL eQf"), QStringLiteral("lzIf eQf"),
                                QStringLiteral("b\u00DAu{d eQf")};
        Insert insert(db, QStringLiteral("Allowance"), {"SN", "Name"});
        for (int i = 0; i < names.size(); ++i)
            insert.row({i + 1, names.at(i)});
        insert.finish();
    }
    // The names are read back even when they were just written, so the caller gets the headings
    // the table really holds, in SN order, including ones that were there before.
    QStringList names;
    QSqlQuery q = exec(db, QStringLiteral("SELECT Name FROM Allowance ORDER BY SN"));
    while (q.next())
        names << q.value(0).toString();
    return names;
}

void writeRates(const QSqlDatabase &db)
{
    if (!tableEmpty(db, QStringLiteral("OtherSetting")))
        return;
    exec(db,
         QStringLiteral("INSERT INTO OtherSetting (Grade, Gtype, PF, PFType, Ins, InsType, %1, RaiseType) "
                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
             .arg(qi(QStringLiteral("Raise"))),
         QVariantList{1.0, QStringLiteral("Value"), 10.0, QStringLiteral("Percent"), 0.0, QStringLiteral("Value"),
                      365.0, QStringLiteral("Days")});
}

// A scale row per post: the post's salary as its staff hold it, and a grade step.
void writeScale(const QSqlDatabase &db)
{
    if (!tableEmpty(db, QStringLiteral("SalarySheet")))
        return;
    // The highest salary held in a post stands for the post. Level in TeacherInfo has to hold the
    // same number as TLevel.SN, or the lookup below finds nothing.
    QHash<int, double> salaries;
    QSqlQuery s = exec(db, QStringLiteral("SELECT %1, MAX(Salary) FROM TeacherInfo GROUP BY %1")
                               .arg(qi(QStringLiteral("Level"))));
    while (s.next())
        salaries.insert(s.value(0).toInt(), s.value(1).toDouble());
    const double steps[] = {200, 250, 300, 400, 500};
    Insert insert(db, QStringLiteral("SalarySheet"),
                  {"SN", "LID", "Salary", "Grade", "PF", "Ins", "A1", "Festival", "Limits", "HMValue", "Poshak", "UID"});
    QList<int> posts;
    QSqlQuery q = exec(db, QStringLiteral("SELECT SN FROM TLevel ORDER BY SN"));
    while (q.next())
        posts << q.value(0).toInt();
    int sn = 0;
    for (int post : std::as_const(posts)) {
        // A post without staff falls back to 20000. Post 7 at that salary gets steps[7 % 5] = 300
        // as Grade, 2000 as PF and 30000 as Limits.
        const double salary = salaries.value(post, 20000);
        insert.row({++sn, post, salary, steps[post % 5], RoundPaisa(salary * 0.1), 500.0, 2000.0, salary,
                    RoundWhole(salary * 1.5), 2000.0, 10000.0, 1});
    }
    insert.finish();
}

struct StaffRow {
    int tid = 0, sid = 0, post = 0;
    QString status, adate, rdate;
    double salary = 0, grade = 0, pf = 0, ins = 0;
    bool hm = false;
};

struct Event {
    int tid, post;
    QString date, adate, status;
    int sid;
    double before, after, grade;
};

// A date from 1 to `span` days after `date`.
QString dayAfter(Random &r, const QString &date, int span)
{
    // The offset begins at 1, so the start date itself is never the result, and a span of zero or
    // less is raised to 1. From day 01 with a span of 31, the result runs from day 02 to day 32 of
    // a 32-day month.
    return AddBSDays(date, r.between(1, std::max(1, span)));
}

// What the staff pay pass leaves for the tables written after it.
struct StaffPay {
    QList<Event> events;
    QList<QPair<int, double>> batch; // TID, grade added
    QHash<int, double> officePay;    // SID -> the monthly pay of its serving staff
};

// Each staff member's allowances, festival, dress and head-teacher amounts, and the
// dates that put retirements, pay starts and promotions inside the period.
StaffPay writeStaffPay(const QSqlDatabase &db, Random &r, const PayrollPlan &plan, Payroll &p)
{
    const int periodDays = [&] {
        QString a = plan.from, b = plan.to;
        return GetDaysBetween(a, b);
    }();
    const QString yearFirst = fiscalYearFirstDay(plan.fiscalYear);

    QList<StaffRow> staff;
    QSqlQuery q = exec(db, QStringLiteral("SELECT TID, SID, %1, Status, Adate, Rdate, Salary, Grade, PF, Ins, HM "
                                          "FROM TeacherInfo ORDER BY TID")
                               .arg(qi(QStringLiteral("Level"))));
    // The staff are loaded in TID order before the updates to the same table begin, so the draws
    // below meet them in a fixed order.
    while (q.next())
        staff.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toString(),
                      q.value(4).toString(), q.value(5).toString(), q.value(6).toDouble(), q.value(7).toDouble(),
                      q.value(8).toDouble(), q.value(9).toDouble(), flag(q.value(10))});

    Update update(db, QStringLiteral("TeacherInfo"), QStringLiteral("TID"),
                  {"A1", "A2", "A3", "Festival", "Poshak", "HMValue", "Adate", "EDate", "Rdate"});
    StaffPay out;
    for (StaffRow &s : staff) {
        const double a1 = 2000, a2 = r.chance(30) ? 1000 : 0, a3 = r.chance(15) ? 1500 : 0;
        const double dress = r.chance(plan.dressPercent) ? 10000 : 0;
        const double hmValue = s.hm ? 2000 : 0;
        QString edate = s.adate;
        if (r.chance(plan.retiringPercent)) {
            s.rdate = dayAfter(r, plan.from, periodDays);
            ++p.retiring;
        }
        // These three cases exclude each other, and each percentage applies to the staff the
        // earlier ones left over: with 2, 3 and 5 percent, about 2.94 percent of the staff reach
        // the second case and about 4.75 percent the third. Retirement above is drawn separately
        // and can coincide with any of them.
        if (r.chance(plan.payStartPercent)) {
            edate = dayAfter(r, plan.from, periodDays);
            ++p.payStarts;
        } else if (r.chance(plan.promotedPercent)) {
            // promoted inside the period: the event carries the same date as the record
            s.adate = edate = dayAfter(r, plan.from, periodDays);
            out.events.append({s.tid, s.post, s.adate, s.adate, s.status, s.sid, s.salary - 2500, s.salary, s.grade});
            ++p.promoted;
        } else if (r.chance(plan.promotedInYearPercent)) {
            // Here the staff record keeps its own Adate; only the event carries the drawn date.
            const QString date = dayAfter(r, yearFirst, 300);
            out.events.append({s.tid, s.post, date, date, s.status, s.sid, s.salary - 2000, s.salary, s.grade});
            ++p.promotedInYear;
        }
        if (s.status == Permanent && r.chance(plan.gradeBatchPercent)) {
            out.batch.append({s.tid, double(r.between(15, 60) * 10)});
            ++p.gradeBatch;
        }
        update.row({s.tid, a1, a2, a3, s.salary, dress, hmValue, s.adate, edate, s.rdate});
        // Dates are zero-padded text with the year first, so comparing strings compares dates.
        // Someone retiring after the period's first day still counts, as does anyone with the
        // empty date. Salary 30000, grade 600, PF 3000, insurance 500 and A1 2000 add 36100; the
        // festival and dress amounts stay out of the monthly pay.
        if (s.rdate > plan.from || s.rdate == EmptyDateBS)
            out.officePay[s.sid] += s.salary + s.grade + s.pf + s.ins + a1 + a2 + a3 + hmValue;
    }
    update.finish();
    return out;
}

// Promotion events: the post before is the next one up the list, so each counts as
// promoted in the fiscal year.
void writeEvents(const QSqlDatabase &db, const QList<Event> &events)
{
    Insert insert(db, QStringLiteral("PIProfile"),
                  {"SN", "TID", "Date", "Action", "Sid1", "Sid2", "FaDate", "Adate", "Rdate", "Level1", "Level2",
                   "Status1", "Status2", "UID", "HM", "Retire", "Rokka", "Technical", "Leave", "Edit", "PSalary",
                   "PGrade", "CSalary", "CGrade"});
    // Serials continue after the highest SN in the table. Both office columns get the same office
    // and both grade columns the same grade, so an event changes only the post and the salary.
    int sn = intOr(scalar(db, QStringLiteral("SELECT MAX(SN) FROM PIProfile")));
    for (const Event &e : events)
        insert.row({++sn, e.tid, e.date, PromotionAction, e.sid, e.sid, EmptyDateBS, e.adate, EmptyDateBS,
                    e.post + 1, e.post, e.status, e.status, 1, 0, 0, 0, 0, 0, 0, e.before, e.grade, e.after, e.grade});
    insert.finish();
}

void writeGradeBatch(const QSqlDatabase &db, const QList<QPair<int, double>> &batch, const QString &date)
{
    Insert insert(db, QStringLiteral("GradeTemp"), {"TID", "Date", "GradePlus"});
    for (const auto &b : batch)
        insert.row({b.first, date, b.second});
    insert.finish();
}

// One month's release of every office, numbered as the release save numbers it:
// offices by account number, a new release number at every change of local level.
void writeRelease(const QSqlDatabase &db, const PayrollPlan &plan, const QHash<int, double> &officePay, Payroll &p)
{
    QList<release::GridOffice> offices;
    QSqlQuery q = exec(db, QStringLiteral("SELECT SID, RID FROM School ORDER BY BNum NULLS FIRST, SID"));
    while (q.next())
        offices.append({q.value(0).toInt(), q.value(1).toInt()});
    // Numbering follows the order of the list, so the ORDER BY above decides where a release
    // number ends: two offices of one level with another level between them get different numbers.
    const release::ReleaseNumbering numbering = release::numberNewRelease(db, offices);

    Insert insert(db, QStringLiteral("Master"),
                  {"SN", "TranID", "SID", "LID", "tDate", "Level", "Status", "Month", "User", "UID", "Total"});
    // An office with no counted staff has no entry in officePay and gets a row with a total of 0.
    for (const release::NumberedRow &row : numbering.rows)
        insert.row({row.sn, row.tranId, row.sid, 1, plan.releaseDate, plan.releaseLevel, plan.releaseType,
                    plan.releaseMonth, QStringLiteral("Administrator"), 1, RoundPaisa(officePay.value(row.sid))});
    insert.finish();
    p.releaseOfOffice = numbering.tranIdOfOffice;
    p.ridTranIdList = numbering.ridTranIdList();
    p.lastTranId = numbering.tranIds().isEmpty() ? 0 : numbering.tranIds().last();
}

} // namespace

Payroll generatePayroll(const QSqlDatabase &db, const District &district, const PayrollPlan &plan)
{
    Payroll p;
    p.plan = plan;
    Random r(district.plan.seed ^ 0x5A1A27ULL);
    inTransaction(db, [&] {
        p.allowanceNames = writeAllowances(db);
        writeRates(db);
        writeScale(db);
        const StaffPay pay = writeStaffPay(db, r, plan, p);
        writeEvents(db, pay.events);
        writeGradeBatch(db, pay.batch, fiscalYearFirstDay(plan.fiscalYear));
        writeRelease(db, plan, pay.officePay, p);
    });
    return p;
}

} // namespace hv::district
