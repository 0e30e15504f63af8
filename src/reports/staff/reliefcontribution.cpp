/*
 * Works out what the staff of each office contribute from their salaries for a number of days, and
 * lays the result out as report lines. reliefList checks the choices, takes both statements from
 * reliefSql, reads the staff into memory and then walks the offices, summing each office's
 * members. Amounts are summed as whole paisa, so the totals pick up no floating-point error.
 * reliefRecords turns a finished list into the records for the print.
 */
#include "reports/staff/reliefcontribution.h"

#include "calendar/money.h"
#include "frame/kit/prompts.h"
#include "frame/sql.h"
#include "reports/common/reportpreview.h"
#include "reports/staff/staffcells.h"
#include "reports/staff/staffingparts.h"
#include "reports/staff/legacy_strings.h"
#include "schema/table.h"

#include <QHash>
#include <span>
#include <algorithm>
#include <cmath>

namespace hv::staffreports {

using namespace reports;

namespace {

// One row of the staff statement. The salary stays as read, because both the shown amount and the
// contribution are worked out from it.
struct Member {
    QString name, post;
    double salary = 0;
};

// A salary rounded once, with its contribution, in paisa and as shown.
struct Rounded {
    // Both amounts are in paisa even though a contribution is always whole rupees, so the two
    // columns are summed and written the same way.
    qint64 salary = 0, contribution = 0;
    QString salaryText, contributionText;
};

ReportLine line(LineKind kind, QStringList cells)
{
    ReportLine l;
    l.kind = kind;
    l.cells = std::move(cells);
    return l;
}

// One run of "=" for each of the seven columns, used above and below the grand total.
ReportLine separator()
{
    return line(LineKind::Separator,
                {QString(8, QLatin1Char('=')), QString(46, QLatin1Char('=')), QString(20, QLatin1Char('=')),
                 QString(15, QLatin1Char('=')), QString(20, QLatin1Char('=')), QString(20, QLatin1Char('=')),
                 QString(20, QLatin1Char('='))});
}

qint64 paisa(double amount)
{
    return Money::of(amount).paisa();
}

// "0.00" of a whole number of paisa.
QString moneyOf(qint64 paisa)
{
    return Money::fromPaisa(paisa).text();
}

} // namespace

// Seven columns; every line reliefList builds has its cells in this order, and reliefRecords names
// as many fields, so a column added here has to be added in all three places.
QList<ReportColumn> reliefColumns()
{
    return {{StrengthSerial, 1000},
            {ReliefOfficeStaff, 3600},
            {ReliefBankCode, 2400},
            {ReliefAccount, 1600},
            {ReliefLevel, 2000},
            {ReliefSalary, 2000, Align::Right},
            {ReliefContribution, 2000, Align::Right}};
}

QStringList reliefSchoolLevels()
{
    return {QStringLiteral("Basic"), QStringLiteral("Secondary")};
}

// Multiplies before dividing, in exact decimals, so that a half is still an exact half when it is
// rounded: 25345 for 3 days is 76035 / 30 = 2534.5, which gives 2534.
double reliefContribution(double salary, int days)
{
    return ExactMoney::decimal(salary).times(days).over(30).roundedWhole().value();
}

// Returns the offices first and the staff second; reliefList picks them by that position.
QList<SqlPart> reliefSql(const ReliefInput &in)
{
    const QString level = qi(QStringLiteral("Level"));
    // An office of class "cGo" is never listed; one without a class is.
    const QString offices = QStringLiteral("(s.") + level + QStringLiteral(" IS NULL OR s.") + level +
                            QStringLiteral(" <> ?)");
    QList<SqlPart> out;
    out << SqlPart{QStringLiteral("SELECT s.SID, s.Name, s.BCode, s.AcNo FROM School s WHERE ") + offices +
                       QStringLiteral(" ORDER BY s.BNum NULLS FIRST, s.SID"),
                   {staff::ClassOffice}};
    // Every office's contributing staff in one read.
    const SqlPart posts = inList(QStringLiteral("t.") + level, in.posts);
    // The parameters follow the placeholders in the text: the posts first, then the office class.
    // The staff are held to the same office condition as the first statement, and the order by SID
    // is what keeps an office's members together.
    out << SqlPart{QStringLiteral("SELECT t.SID, t.Name, l.Name, t.Salary FROM TeacherInfo t "
                                  "INNER JOIN TLevel l ON l.SN = t.") +
                       level + QStringLiteral(" INNER JOIN School s ON s.SID = t.SID WHERE ") + posts.sql +
                       QStringLiteral(" AND t.Stop = 0 AND t.Retire = 0 AND ") + offices +
                       QStringLiteral(" ORDER BY t.SID, t.TID"),
                   posts.params + QVariantList{staff::ClassOffice}};
    return out;
}

ReliefOutcome reliefList(const QSqlDatabase &db, const ReliefInput &in)
{
    ReliefOutcome out;
    if (in.schoolLevel.isEmpty()) {
        showCritical(SelectSchoolLevel);
        out.result = ReliefOutcome::Result::NoSchoolLevel;
        return out;
    }
    if (in.posts.isEmpty()) {
        showCritical(SelectLevels);
        out.result = ReliefOutcome::Result::NoPost;
        return out;
    }
    // The typed text becomes a number from 0 to 999999999, which fits an int; a negative entry
    // counts as 0 and a fraction is cut off.
    const int days = int(std::clamp(Val(in.days), 0.0, std::pow(10.0, ReliefDaysDigits) - 1));
    const QList<SqlPart> sql = reliefSql(in);
    // The staff come ordered by office: each office's members are one run of the list.
    QList<Member> staff;
    QHash<int, QPair<qsizetype, qsizetype>> runs; // office: first member, count
    // Salaries repeat the scale's amounts: each is rounded and written once.
    QHash<double, Rounded> rounded;
    {
        int runSid = 0;
        // This read stands outside the try below, so an error here goes up as it is, with no
        // partial list.
        forEachRow(db, sql.at(1).sql, sql.at(1).params, [&](const Row &r) {
            const int sid = r.integer(0);
            // A new SID opens a run at the current end of the list, and each row then adds one to
            // its count. With three members in the first office and two in the second, the runs
            // are {0, 3} and {3, 2}.
            if (staff.isEmpty() || sid != runSid) {
                runs.insert(sid, {staff.size(), 0});
                runSid = sid;
            }
            ++runs[sid].second;
            staff.append(Member{r.text(1), r.text(2), r.number(3)});
        });
    }

    ReportList &list = out.list;
    list.columns = reliefColumns();
    const QString blank = Blank;
    const QString daysText = ReliefDaysBefore + QString::number(days) + ReliefDaysAfter;
    qint64 grandSalary = 0, grandContribution = 0;
    int serial = 0;
    CellBlocks blocks;
    if (in.details)
        list.lines.reserve(staff.size() + 2 * runs.size() + 3);
    // A failure part-way leaves the lines added until then with the error.
    try {
        forEachRow(db, sql.at(0).sql, sql.at(0).params, [&](const Row &q) {
            const int sid = q.integer(0);
            // An office without contributing staff has no run; it gets an empty one, sums to zero
            // and is left out below.
            const QPair<qsizetype, qsizetype> run = runs.value(sid, {0, 0});
            // The span points into the staff list, which must not grow from here on.
            const std::span<const Member> members(staff.constData() + run.first, size_t(run.second));
            // Totals are the sums of the rows as shown: salaries to the paisa, contributions whole.
            qint64 salary = 0, contribution = 0;
            // The details go straight into the list below a place kept for the
            // office's heading, and are taken back when the office is not shown.
            const qsizetype mark = list.lines.size();
            if (in.details)
                list.lines << line(LineKind::Blank, QStringList(7, blank)) << ReportLine{};
            int n = 0;
            for (const Member &m : members) {
                // The salary alone can serve as the key because the days are the same for the
                // whole list.
                auto it = rounded.constFind(m.salary);
                if (it == rounded.constEnd()) {
                    const qint64 s = paisa(m.salary);
                    // The contribution comes from the salary as read, not from the amount rounded
                    // to paisa. Times 100 turns whole rupees into paisa.
                    const qint64 c = qint64(reliefContribution(m.salary, days)) * 100;
                    it = rounded.insert(m.salary, {s, c, moneyOf(s), moneyOf(c)});
                }
                salary += it->salary;
                contribution += it->contribution;
                if (in.details) {
                    // The number starts again at 1 in each office, as n is local to the office's
                    // row.
                    ReportLine l = line(LineKind::Data, {QString::number(++n), m.name + daysText, blank, blank, m.post,
                                                         it->salaryText, it->contributionText});
                    blocks.pack(l.cells);
                    list.lines << std::move(l);
                }
            }
            // Cutting back to the mark removes the blank line, the heading's place and any member
            // lines; without details nothing was added. Leaving here also keeps the office out of
            // the serial numbers and the grand totals.
            if (in.details ? salary <= 0 : salary == 0) {
                list.lines.resize(mark);
                return;
            }
            const QStringList office{q.text(1), q.text(2), cellText(q, 3),
                                     ReliefLevelWord, moneyOf(salary), moneyOf(contribution)};
            if (in.details) {
                // The blank line sits at the mark and the heading's place right after it. The
                // reference is taken only now, when the member lines are all in, because appending
                // can move the list's storage.
                ReportLine &o = list.lines[mark + 1];
                o = line(LineKind::GroupHeading, QStringList{ReliefOfficeMark} + office);
                o.key = sid;
            } else {
                ReportLine o = line(LineKind::Data, QStringList{QString::number(++serial)} + office);
                o.key = sid;
                list.lines << o;
            }
            grandSalary += salary;
            grandContribution += contribution;
        });
        // Added even when no office is shown, in which case the total line reads zero.
        list.lines << separator()
                   << line(LineKind::Total, {blank, ReliefTotal, blank, blank, blank, moneyOf(grandSalary),
                                             moneyOf(grandContribution)})
                   << separator();
        return out;
    } catch (const AppError &e) {
        // Carries the lines gathered so far along with the error, so that the caller can still get
        // at them.
        throw reports::PartialList(e, out.list);
    }
}

report::RecordSet reliefRecords(const ReportList &list)
{
    return recordsOf(list, {QStringLiteral("F1"), QStringLiteral("F2"), QStringLiteral("F3"), QStringLiteral("F4"),
                            QStringLiteral("F5"), QStringLiteral("F6"), QStringLiteral("F7")});
}

} // namespace hv::staffreports
