#include "salarysheet/snapshot.h"

#include "calendar/bscalendar.h"
#include "frame/connections.h"
#include "frame/lookups.h"
#include "frame/sql.h"
#include "salarysheet/legacy_strings.h"
#include "schema/table.h"

#include <QSqlQuery>

namespace hv::salarysheet {

namespace {

const QString StaffFrom = QStringLiteral(
    "School s INNER JOIN TeacherInfo t ON t.SID = s.SID INNER JOIN TLevel l ON l.SN = t.%1");

QString staffFrom()
{
    return StaffFrom.arg(qi(QStringLiteral("Level")));
}

// The TIDs of the selection, as a sub-query.
QString selectedTids(const StaffSelection &sel)
{
    return QStringLiteral("SELECT t.TID FROM %1 WHERE %2").arg(staffFrom(), sel.where);
}

QString dateOr(const QVariant &v)
{
    return v.isNull() ? EmptyDateBS : v.toString();
}

// A number as the old grid wrote it: no decimals when it has none.
QString numberText(const QVariant &v)
{
    return v.isNull() ? QString() : QString::number(doubleOr(v), 'g', 15);
}

QStringList readAllowanceNames(const QSqlDatabase &db)
{
    QStringList names;
    QSqlQuery q = exec(db, QStringLiteral("SELECT Name FROM Allowance ORDER BY SN"));
    while (q.next())
        names << textOr(q.value(0));
    return names;
}

QList<StaffRecord> readStaff(const QSqlDatabase &db, const StaffSelection &sel, int n)
{
    QString columns = QStringLiteral("t.TID, t.SID, t.%1, t.Name, t.Status, t.Salary, t.Grade, t.PF, t.Ins, t.HM, "
                                     "t.HMValue, t.Festival, t.Poshak, t.Adate, t.EDate, t.Rdate, s.RID, s.Name, "
                                     "s.BNum")
                          .arg(qi(QStringLiteral("Level")));
    for (int i = 1; i <= n; ++i)
        columns += QStringLiteral(", t.A%1").arg(i);
    QSqlQuery q = exec(db,
                       QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4")
                           .arg(columns, staffFrom(), sel.where, sel.orderBy),
                       sel.params);
    QList<StaffRecord> staff;
    while (q.next()) {
        StaffRecord r;
        r.tid = intOr(q.value(0));
        r.sid = intOr(q.value(1));
        r.post = intOr(q.value(2));
        r.name = textOr(q.value(3));
        r.status = textOr(q.value(4));
        r.salary = doubleOr(q.value(5));
        r.grade = doubleOr(q.value(6));
        r.pf = doubleOr(q.value(7));
        r.ins = doubleOr(q.value(8));
        r.hm = flag(q.value(9));
        r.hmValue = doubleOr(q.value(10));
        r.festival = doubleOr(q.value(11));
        r.poshak = doubleOr(q.value(12));
        r.adate = dateOr(q.value(13));
        r.edate = dateOr(q.value(14));
        r.rdate = dateOr(q.value(15));
        r.rid = intOr(q.value(16));
        r.officeName = textOr(q.value(17));
        r.officeNumber = numberText(q.value(18));
        for (int i = 0; i < n; ++i)
            r.allowances[i] = doubleOr(q.value(19 + i));
        staff.append(std::move(r));
    }
    return staff;
}

QHash<int, PostInfo> readPosts(const QSqlDatabase &db)
{
    QHash<int, PostInfo> posts;
    QSqlQuery q = exec(db, QStringLiteral("SELECT SN, Name, %1, AutoC FROM TLevel ORDER BY SN")
                               .arg(qi(QStringLiteral("Level"))));
    while (q.next())
        posts.insert(intOr(q.value(0)), PostInfo{textOr(q.value(1)), textOr(q.value(2)), flag(q.value(3))});
    return posts;
}

QHash<int, double> readGradeSteps(const QSqlDatabase &db)
{
    QHash<int, double> steps;
    QSqlQuery q = exec(db, QStringLiteral("SELECT LID, Grade FROM SalarySheet ORDER BY SN"));
    while (q.next()) {
        const int lid = intOr(q.value(0));
        if (!steps.contains(lid))
            steps.insert(lid, doubleOr(q.value(1)));
    }
    return steps;
}

QHash<int, double> readGradePlus(const QSqlDatabase &db, const StaffSelection &sel)
{
    QHash<int, double> plus;
    QSqlQuery q = exec(db,
                       QStringLiteral("SELECT g.TID, g.GradePlus FROM GradeTemp g WHERE g.TID IN (%1)")
                           .arg(selectedTids(sel)),
                       sel.params);
    while (q.next()) {
        const int tid = intOr(q.value(0));
        if (!plus.contains(tid))
            plus.insert(tid, doubleOr(q.value(1)));
    }
    return plus;
}

QHash<int, PromotionEvent> readPromotions(const QSqlDatabase &db, const StaffSelection &sel, const QString &from)
{
    QVariantList params = sel.params;
    params << from;
    QSqlQuery q = exec(db,
                       QStringLiteral("SELECT p.TID, p.Adate, p.PSalary, p.PGrade, p.CSalary, p.CGrade "
                                      "FROM %1 INNER JOIN PIProfile p ON p.TID = t.TID AND p.Adate = t.Adate "
                                      "WHERE (%2) AND t.Adate > ? ORDER BY p.TID, p.SN")
                           .arg(staffFrom(), sel.where),
                       params);
    QHash<int, PromotionEvent> events;
    while (q.next()) {
        const int tid = intOr(q.value(0));
        if (events.contains(tid))
            continue;
        const double before = doubleOr(q.value(2)) + doubleOr(q.value(3));
        const double after = doubleOr(q.value(4)) + doubleOr(q.value(5));
        events.insert(tid, PromotionEvent{textOr(q.value(1)), after - before});
    }
    return events;
}

QSet<int> readPromotedInYear(const QSqlDatabase &db, const StaffSelection &sel, const QString &fiscalYearLabel)
{
    QVariantList params{PromotionAction, fiscalYearFirstDay(fiscalYearLabel), fiscalYearLastDay(fiscalYearLabel)};
    params += sel.params;
    const QString date = qi(QStringLiteral("Date"));
    QSqlQuery q = exec(db,
                       QStringLiteral("SELECT DISTINCT p.TID FROM PIProfile p WHERE p.%1 = ? AND p.Level1 > p.Level2 "
                                      "AND p.%2 >= ? AND p.%2 <= ? AND p.TID IN (%3)")
                           .arg(qi(QStringLiteral("Action")), date, selectedTids(sel)),
                       params);
    QSet<int> tids;
    while (q.next())
        tids.insert(intOr(q.value(0)));
    return tids;
}

} // namespace

double Snapshot::pf(double base) const
{
    return rates ? payrules::applyRate(rates->pf, rates->pfType, base) : 0;
}

double Snapshot::isBadhuwa(int tid, const QString &date, const QString &from) const
{
    const auto it = promotions.constFind(tid);
    if (it == promotions.constEnd() || it->adate != date)
        return 0;
    const BSDateFields f = ReadBSDateFields(date);
    if (f.year <= 1500 || f.month <= 0 || f.day <= 0)
        return 0;
    return it->rise * daysBetween(date, from) / 30;
}

int daysBetween(const QString &a, const QString &b)
{
    QString first = a, second = b;
    return GetDaysBetween(first, second);
}

Snapshot readSnapshot(const StaffSelection &selection, const QString &from, const QString &fiscalYearLabel)
{
    const QSqlDatabase db = mainDb();
    Snapshot s;
    s.allowanceNames = readAllowanceNames(db);
    s.layout = layoutFor(int(s.allowanceNames.size()));
    s.staff = readStaff(db, selection, s.layout.n);
    s.posts = readPosts(db);
    s.gradeSteps = readGradeSteps(db);
    s.rates = payrules::readRates();
    s.gradePlus = readGradePlus(db, selection);
    s.promotions = readPromotions(db, selection, from);
    s.promotedInYear = readPromotedInYear(db, selection, fiscalYearLabel);
    return s;
}

} // namespace hv::salarysheet
