#include "salarysheet/snapshot.h"

#include "calendar/bscalendar.h"
#include "frame/connections.h"
#include "frame/lookups.h"
#include "frame/sql.h"
#include "salarysheet/legacy_strings.h"
#include "schema/table.h"

#include <algorithm>
#include <vector>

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

QStringList readAllowanceNames(const QSqlDatabase &db)
{
    QStringList names;
    forEachRow(db, QStringLiteral("SELECT Name FROM Allowance ORDER BY SN"),
               [&](const Row &r) { names << r.text(0); });
    return names;
}

// The few status codes of a district, each kept once and shared by its records.
class SharedTexts {
public:
    QString take(QString &&text)
    {
        for (const QString &t : std::as_const(seen_))
            if (t == text)
                return t;
        seen_.append(text);
        return std::move(text);
    }

private:
    QList<QString> seen_;
};

// Dates repeat across a district's staff: each kept once, so that a sheet of
// tens of thousands of rows holds (and frees) a few thousand texts, not three per row.
class SharedDates {
public:
    QString take(const Row &r, int column)
    {
        // Null reads as the empty date.
        return *seen_.insert(r.text(column, EmptyDateBS));
    }

private:
    QSet<QString> seen_;
};

QList<StaffRecord> readStaff(const QSqlDatabase &db, const StaffSelection &sel, int n, qsizetype sizeHint)
{
    QList<StaffRecord> staff;
    // Room for as many as the last read found: the list is not grown (and copied) step by step.
    staff.reserve(sizeHint);
    SharedTexts statuses;
    SharedDates dates;
    // Straight off the engine's result: the sheet reads every staff member of the
    // district, each record built where the list keeps it.
    forEachRow(db, staffQuery(sel, n), sel.params, [&](const Row &q) {
        StaffRecord &r = staff.emplace_back();
        r.tid = q.integer(0);
        r.sid = q.integer(1);
        r.post = q.integer(2);
        r.name = q.text(3);
        r.status = statuses.take(q.text(4));
        r.salary = q.number(5);
        r.grade = q.number(6);
        r.pf = q.number(7);
        r.ins = q.number(8);
        r.hm = q.flag(9);
        r.hmValue = q.number(10);
        r.festival = q.number(11);
        r.poshak = q.number(12);
        r.adate = dates.take(q, 13);
        r.edate = dates.take(q, 14);
        r.rdate = dates.take(q, 15);
        r.perGrade = q.number(16);
        for (int i = 0; i < n; ++i)
            r.allowances[i] = q.number(17 + i);
        if (sel.savedRelease > 0) {
            int c = 17 + n;
            SavedAmounts a;
            for (double *v : {&a.salary, &a.grade, &a.pf, &a.ins, &a.hmValue, &a.festival, &a.poshak, &a.gross,
                              &a.total, &a.signedDeduction, &a.net})
                *v = q.number(c++);
            for (int i = 0; i < n; ++i)
                a.allowances[i] = q.number(c++);
            r.saved = std::make_shared<const SavedAmounts>(a);
        }
    });
    return staff;
}

QHash<int, PostInfo> readPosts(const QSqlDatabase &db)
{
    QHash<int, PostInfo> posts;
    forEachRow(db, QStringLiteral("SELECT SN, Name, %1, AutoC FROM TLevel ORDER BY SN").arg(qi(QStringLiteral("Level"))),
               [&](const Row &q) { posts.insert(q.integer(0), PostInfo{q.text(1), q.text(2), q.flag(3)}); });
    return posts;
}

QHash<int, double> readGradeSteps(const QSqlDatabase &db)
{
    QHash<int, double> steps;
    forEachRow(db, QStringLiteral("SELECT LID, Grade FROM SalarySheet ORDER BY SN"), [&](const Row &q) {
        const int lid = q.integer(0);
        if (!steps.contains(lid))
            steps.insert(lid, q.number(1));
    });
    return steps;
}

QHash<int, Office> readOffices(const QSqlDatabase &db)
{
    QHash<int, Office> offices;
    forEachRow(db, QStringLiteral("SELECT SID, RID, Name, AcNo FROM School"), [&](const Row &q) {
        offices.insert(q.integer(0), Office{q.integer(1), q.text(2), q.text(3)});
    });
    return offices;
}

// The last batch is at most one row per staff member: read whole.
QHash<int, double> readGradePlus(const QSqlDatabase &db)
{
    QHash<int, double> plus;
    forEachRow(db, QStringLiteral("SELECT TID, GradePlus FROM GradeTemp"), [&](const Row &q) {
        const int tid = q.integer(0);
        if (!plus.contains(tid))
            plus.insert(tid, q.number(1));
    });
    return plus;
}

// Of the events dated after From, the first of each listed staff member on its
// own Adate; and every event of the listed staff, by Adate then SN.
// Without `all` only the first kind is gathered.
QHash<int, PromotionEvent> readPromotions(const QSqlDatabase &db, const QList<StaffRecord> &staff, const QString &from,
                                          QHash<int, QList<PromotionEvent>> *all)
{
    QHash<int, QString> adates;
    QSet<int> listed;
    for (const StaffRecord &s : staff) {
        if (all)
            listed.insert(s.tid);
        if (s.adate > from)
            adates.insert(s.tid, s.adate);
    }
    // Read in the table's own order and put in order here: ordered by the engine,
    // every event after From is looked up through the staff index, one by one.
    struct Read {
        int tid;
        qint64 sn;
        QString adate;
        Money rise;
    };
    std::vector<Read> read;
    forEachRow(db, QStringLiteral("SELECT TID, SN, Adate, PSalary, PGrade, CSalary, CGrade FROM PIProfile WHERE Adate > ?"),
               QVariantList{from}, [&](const Row &q) {
                   const int tid = q.integer(0);
                   if (!adates.contains(tid) && !(all && listed.contains(tid)))
                       return;
                   const Money before = Money::of(q.number(3)) + Money::of(q.number(4));
                   const Money after = Money::of(q.number(5)) + Money::of(q.number(6));
                   read.push_back(Read{tid, qint64(q.number(1)), q.text(2), after - before});
               });
    std::sort(read.begin(), read.end(),
              [](const Read &a, const Read &b) { return a.tid != b.tid ? a.tid < b.tid : a.sn < b.sn; });
    QHash<int, PromotionEvent> events;
    for (const Read &e : read) {
        if (all)
            (*all)[e.tid].append(PromotionEvent{e.adate, e.rise});
        const auto own = adates.constFind(e.tid);
        if (own == adates.constEnd() || events.contains(e.tid) || *own != e.adate)
            continue;
        events.insert(e.tid, PromotionEvent{*own, e.rise});
    }
    // Rows come by SN: a stable sort by date keeps SN within a date.
    if (all)
        for (QList<PromotionEvent> &list : *all)
            std::stable_sort(list.begin(), list.end(),
                             [](const PromotionEvent &a, const PromotionEvent &b) { return a.adate < b.adate; });
    return events;
}

QSet<int> readPromotedInYear(const QSqlDatabase &db, const QString &fiscalYearLabel)
{
    const QString date = qi(QStringLiteral("Date"));
    QSet<int> tids;
    forEachRow(db,
               QStringLiteral("SELECT DISTINCT TID FROM PIProfile WHERE %1 = ? AND Level1 > Level2 "
                              "AND %2 >= ? AND %2 <= ?")
                   .arg(qi(QStringLiteral("Action")), date),
               QVariantList{PromotionAction, fiscalYearFirstDay(fiscalYearLabel), fiscalYearLastDay(fiscalYearLabel)},
               [&](const Row &q) { tids.insert(q.integer(0)); });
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

ExactMoney Snapshot::isBadhuwa(int tid, const QString &date, const QString &from) const
{
    const auto it = promotions.constFind(tid);
    if (it == promotions.constEnd() || it->adate != date)
        return {};
    const BSDateFields f = ReadBSDateFields(date);
    if (f.year <= 1500 || f.month <= 0 || f.day <= 0)
        return {};
    return ExactMoney(it->rise).times(daysBetween(date, from)).over(30);
}

int daysBetween(const QString &a, const QString &b)
{
    QString first = a, second = b;
    return GetDaysBetween(first, second);
}

Snapshot readSnapshot(const StaffSelection &selection, const QString &from, const QString &fiscalYearLabel,
                      qsizetype staffHint)
{
    const QSqlDatabase db = mainDb();
    Snapshot s;
    s.allowanceNames = readAllowanceNames(db);
    s.layout = layoutFor(int(s.allowanceNames.size()));
    s.staff = readStaff(db, selection, s.layout.n, staffHint);
    s.offices = readOffices(db);
    s.posts = readPosts(db);
    s.gradeSteps = readGradeSteps(db);
    s.rates = payrules::readRates();
    if (selection.mainSheetEvents) {
        s.gradePlus = readGradePlus(db);
        s.promotedInYear = readPromotedInYear(db, fiscalYearLabel);
    }
    if (selection.mainSheetEvents || selection.serviceEvents) {
        s.promotions = readPromotions(db, s.staff, from, selection.serviceEvents ? &s.serviceEvents : nullptr);
    }
    return s;
}

} // namespace hv::salarysheet
