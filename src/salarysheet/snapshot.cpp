#include "salarysheet/snapshot.h"

#include "calendar/bscalendar.h"
#include "frame/connections.h"
#include "frame/lookups.h"
#include "frame/sql.h"
#include "salarysheet/legacy_strings.h"
#include "schema/table.h"

#include <QSqlQuery>

#include <algorithm>

namespace hv::salarysheet {

namespace {

const QString StaffFrom = QStringLiteral(
    "School s INNER JOIN TeacherInfo t ON t.SID = s.SID INNER JOIN TLevel l ON l.SN = t.%1");

// Every saved row, whatever became of its staff member, office or post since.
const QString SavedFrom = QStringLiteral(
    "SalaryProfile p LEFT JOIN TeacherInfo t ON t.TID = p.TID LEFT JOIN School s ON s.SID = p.SID "
    "LEFT JOIN TLevel l ON l.SN = t.%1");

QString staffFrom(bool saved)
{
    return (saved ? SavedFrom : StaffFrom).arg(qi(QStringLiteral("Level")));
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
    QSqlQuery q = exec(db, staffQuery(sel, n), sel.params);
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
        r.perGrade = doubleOr(q.value(16));
        for (int i = 0; i < n; ++i)
            r.allowances[i] = doubleOr(q.value(17 + i));
        if (sel.savedRelease > 0) {
            int c = 17 + n;
            SavedAmounts a;
            for (double *v : {&a.salary, &a.grade, &a.pf, &a.ins, &a.hmValue, &a.festival, &a.poshak, &a.gross,
                              &a.total, &a.signedDeduction, &a.net})
                *v = doubleOr(q.value(c++));
            for (int i = 0; i < n; ++i)
                a.allowances[i] = doubleOr(q.value(c++));
            r.saved = a;
        }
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

QHash<int, Office> readOffices(const QSqlDatabase &db)
{
    QHash<int, Office> offices;
    QSqlQuery q = exec(db, QStringLiteral("SELECT SID, RID, Name, BNum FROM School"));
    while (q.next())
        offices.insert(intOr(q.value(0)), Office{intOr(q.value(1)), textOr(q.value(2)), numberText(q.value(3))});
    return offices;
}

// The last batch is at most one row per staff member: read whole.
QHash<int, double> readGradePlus(const QSqlDatabase &db)
{
    QHash<int, double> plus;
    QSqlQuery q = exec(db, QStringLiteral("SELECT TID, GradePlus FROM GradeTemp"));
    while (q.next()) {
        const int tid = intOr(q.value(0));
        if (!plus.contains(tid))
            plus.insert(tid, doubleOr(q.value(1)));
    }
    return plus;
}

// Of the events dated after From, the first of each listed staff member on its
// own Adate; and every event of the listed staff, by Adate then SN.
QHash<int, PromotionEvent> readPromotions(const QSqlDatabase &db, const QList<StaffRecord> &staff, const QString &from,
                                          QHash<int, QList<PromotionEvent>> &all)
{
    QHash<int, QString> adates;
    QSet<int> listed;
    for (const StaffRecord &s : staff) {
        listed.insert(s.tid);
        if (s.adate > from)
            adates.insert(s.tid, s.adate);
    }
    QHash<int, PromotionEvent> events;
    QSqlQuery q = exec(db,
                       QStringLiteral("SELECT TID, Adate, PSalary, PGrade, CSalary, CGrade FROM PIProfile "
                                      "WHERE Adate > ? ORDER BY TID, SN"),
                       QVariantList{from});
    while (q.next()) {
        const int tid = intOr(q.value(0));
        if (!listed.contains(tid))
            continue;
        const double before = doubleOr(q.value(2)) + doubleOr(q.value(3));
        const double after = doubleOr(q.value(4)) + doubleOr(q.value(5));
        const QString adate = textOr(q.value(1));
        all[tid].append(PromotionEvent{adate, after - before});
        const auto own = adates.constFind(tid);
        if (own == adates.constEnd() || events.contains(tid) || *own != adate)
            continue;
        events.insert(tid, PromotionEvent{*own, after - before});
    }
    // Rows come by SN: a stable sort by date keeps SN within a date.
    for (QList<PromotionEvent> &list : all)
        std::stable_sort(list.begin(), list.end(),
                         [](const PromotionEvent &a, const PromotionEvent &b) { return a.adate < b.adate; });
    return events;
}

QSet<int> readPromotedInYear(const QSqlDatabase &db, const QString &fiscalYearLabel)
{
    const QString date = qi(QStringLiteral("Date"));
    QSqlQuery q = exec(db,
                       QStringLiteral("SELECT DISTINCT TID FROM PIProfile WHERE %1 = ? AND Level1 > Level2 "
                                      "AND %2 >= ? AND %2 <= ?")
                           .arg(qi(QStringLiteral("Action")), date),
                       QVariantList{PromotionAction, fiscalYearFirstDay(fiscalYearLabel),
                                    fiscalYearLastDay(fiscalYearLabel)});
    QSet<int> tids;
    while (q.next())
        tids.insert(intOr(q.value(0)));
    return tids;
}

} // namespace

QString staffQuery(const StaffSelection &sel, int n)
{
    const bool saved = sel.savedRelease > 0;
    // A saved row stays with the staff member and office it was paid under.
    QString columns = QStringLiteral("%2.TID, %2.SID, t.%1, t.Name, t.Status, t.Salary, t.Grade, t.PF, t.Ins, t.HM, "
                                     "t.HMValue, t.Festival, t.Poshak, t.Adate, t.EDate, t.Rdate, t.PerGrade")
                          .arg(qi(QStringLiteral("Level")), saved ? QStringLiteral("p") : QStringLiteral("t"));
    for (int i = 1; i <= n; ++i)
        columns += QStringLiteral(", t.A%1").arg(i);
    if (saved) {
        columns += QStringLiteral(", p.Salary, p.Grade, p.PF, p.Ins, p.HMValue, p.Festival, p.Poshak, p.Total, "
                                  "p.GTotal, p.MP, p.NTotal");
        for (int i = 1; i <= n; ++i)
            columns += QStringLiteral(", p.A%1").arg(i);
    }
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4")
        .arg(columns, staffFrom(saved), sel.where.isEmpty() ? QStringLiteral("1 = 1") : sel.where, sel.orderBy);
}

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
    s.offices = readOffices(db);
    s.posts = readPosts(db);
    s.gradeSteps = readGradeSteps(db);
    s.rates = payrules::readRates();
    if (selection.mainSheetEvents) {
        s.gradePlus = readGradePlus(db);
        s.promotedInYear = readPromotedInYear(db, fiscalYearLabel);
    }
    if (selection.mainSheetEvents || selection.serviceEvents) {
        s.promotions = readPromotions(db, s.staff, from, s.serviceEvents);
        if (!selection.serviceEvents)
            s.serviceEvents.clear();
    }
    return s;
}

} // namespace hv::salarysheet
