/*
 * Computes a yearly staff budget by post and status, grouped by class, with a grade forecast that
 * depends on the month of the given date. loadBudget first reads two lookup maps, remote
 * allowances and grade steps, then walks the main statement in class order, writing headings,
 * rows, subtotals and a grand total. Amounts are formatted into cells first and the sums are taken
 * from those cells in whole paisa. budgetRecords then turns the finished list into records for
 * printing, leaving out the separator lines.
 */
#include "reports/forecast/budget.h"

#include "calendar/error.h"
#include "calendar/money.h"
#include "frame/sql.h"
#include "layouts/recordset.h"
#include "reports/common/currentpay.h"
#include "reports/forecast/legacy_strings.h"
#include "staff/legacy_strings.h"

#include <QColor>

namespace hv::forecast {

using reports::Blank;
using reports::LineKind;
using reports::money;
using reports::ReportColumn;
using reports::ReportLine;

namespace {

// The ten money columns, forecast included.
constexpr int FirstMoney = BSalary;
// Stops short of BTotal, because a row's total is the sum of this range; the loops over finished
// cells run on to BTotal.
constexpr int LastMoney = BForecast;

// Sums of one group or of the whole list, in paisa.
struct Sums {
    qint64 count = 0;
    qint64 paisa[BudgetColumnCount] = {};

    // Reads the printed text and not the raw amounts, so a subtotal equals the sum of the figures
    // above it. The cells must reach BTotal, since at() does not allow a missing index.
    void add(qint64 n, const QStringList &cells)
    {
        count += n;
        for (int c = FirstMoney; c <= BTotal; ++c)
            paisa[c] += reports::paisaOf(cells.at(c));
    }
    void add(const Sums &o)
    {
        count += o.count;
        for (int c = 0; c < BudgetColumnCount; ++c)
            paisa[c] += o.paisa[c];
    }
};

QString paisaText(qint64 p)
{
    return money(double(p) / 100.0);
}

// SeparatorMark in the first cell is more than decoration: budgetRecords recognises these lines by
// it.
ReportLine separator()
{
    ReportLine l;
    l.kind = LineKind::Separator;
    l.cells = QStringList{SeparatorMark, QString(21, QLatin1Char('=')), QString(10, QLatin1Char('='))};
    for (int c = BSalary; c < BudgetColumnCount; ++c)
        l.cells << QString(21, QLatin1Char('='));
    return l;
}

ReportLine sumLine(LineKind kind, const QString &first, const QString &label, const Sums &s)
{
    ReportLine l;
    l.kind = kind;
    l.cells = QStringList{first, label, QString::number(s.count)};
    for (int c = FirstMoney; c <= BTotal; ++c)
        l.cells << paisaText(s.paisa[c]);
    return l;
}

const QColor Blue(0, 0, 255);
const QColor Magenta(255, 0, 255);

void addBlock(ReportList &list, ReportLine middle)
{
    ReportLine before = separator(), after = separator();
    before.colour = middle.colour = after.colour = Blue;
    list.lines << before << middle << after;
}

} // namespace

// Takes the two characters after the first five: "2080/04/15" gives 4. A short date gives an empty
// piece and throws, as does a sign or a non-ASCII digit. The range is not checked, so "00" gives 0
// and "13" gives 13.
int effectiveMonth(const QString &date)
{
    const QString m = date.mid(5, 2).trimmed();
    bool ok = !m.isEmpty();
    for (QChar ch : m)
        ok = ok && ch.isDigit() && ch.unicode() < 128;
    if (!ok)
        throw AppError(ErrTypeMismatch, QStringLiteral("Type mismatch"));
    return m.toInt();
}

// Months 1 to 3 deduct the forecast; 0 and everything from 4 upwards add it.
bool deductMode(const QString &date)
{
    const int m = effectiveMonth(date);
    return m > 0 && m < 4;
}

// For a grade sum of 100 the step is 110. Adding gives three steps, 330.00; deducting gives the
// bare 100 plus nine steps, 1090.00. The result is positive in both modes, and loadBudget sets the
// sign.
double gradeForecast(double q, bool deduct)
{
    // A grade step with its provident fund (110 %), rounded once.
    const ExactMoney step = ExactMoney::decimal(q).times(110).over(100);
    return (deduct ? ExactMoney::decimal(q).plus(step.times(9)) : step.times(3)).rounded().value();
}

ReportList budgetColumns(const QString &date)
{
    ReportList list;
    QStringList heads = BudgetHeads;
    // The forecast heading follows the same date test as the amounts, so caption and sign agree.
    // The order of these two must match BForecast and BTotal.
    heads << (deductMode(date) ? BudgetForecastDeduct : BudgetForecastAdd) << BudgetTotalHead;
    for (int i = 0; i < heads.size(); ++i) {
        ReportColumn c{heads.at(i), i == BSerial ? 600 : i == BPost ? 2600 : i == BCount ? 800 : 1600};
        if (i >= BCount)
            c.align = reports::Align::Right;
        list.columns << c;
    }
    return list;
}

namespace {

// One row per post, status and local flag of the staff of remote offices.
SqlPart remoteAllowancesStatement()
{
    // A null status is read as an empty one, here and in budgetStatement, so the keys of the two
    // results meet. Staff whose Retire is null count as serving.
    return {QStringLiteral(
        "SELECT t.Level, COALESCE(t.Status, '') AS Status, COALESCE(t.IsLocal, 0) AS IsLocal, "
        "l.rAll, l.ForLocal, COUNT(*) AS N FROM TeacherInfo t "
        "INNER JOIN TLevel l ON l.SN = t.Level INNER JOIN School s ON s.SID = t.SID "
        "WHERE s.RemoteSchool = 1 AND COALESCE(t.Retire, 0) = 0 "
        "GROUP BY t.Level, COALESCE(t.Status, ''), COALESCE(t.IsLocal, 0), l.rAll, l.ForLocal"),
            {}};
}

SqlPart gradeStepsStatement()
{
    // The parameters follow the order of the question marks: status, then date. Staff with no
    // Adate fail the comparison and are left out.
    return {QStringLiteral("SELECT Level, SUM(PerGrade) FROM TeacherInfo "
                           "WHERE Status = ? AND COALESCE(Retire, 0) = 0 AND Adate >= ? GROUP BY Level"),
            {staff::StatusPermanent, ForecastFromDate}};
}

} // namespace

QMap<QPair<int, QString>, double> remoteAllowances(const QSqlDatabase &db)
{
    // Each staff member's share is rounded as the requisitions round it, then
    // multiplied by the head count.
    const SqlPart s = remoteAllowancesStatement();
    QMap<QPair<int, QString>, double> out;
    for (const QSqlRecord &r : rows(db, s.sql, s.params)) {
        const double each = reports::remoteAllowance(true, flag(r.value(2)), doubleOr(r.value(3)), doubleOr(r.value(4)));
        // Local and non-local staff of one post and status arrive as separate rows and add up
        // under one key. Four at 500.00 and two at 300.00 give 2600.00.
        double &sum = out[{intOr(r.value(0)), textOr(r.value(1))}];
        sum = RoundPaisa(sum + reports::timesPaisa(each, intOr(r.value(5))));
    }
    return out;
}

QMap<int, double> gradeSteps(const QSqlDatabase &db)
{
    const SqlPart s = gradeStepsStatement();
    QMap<int, double> out;
    for (const QSqlRecord &r : rows(db, s.sql, s.params))
        out[intOr(r.value(0))] = RoundPaisa(doubleOr(r.value(1)));
    return out;
}

SqlPart budgetStatement()
{
    // Class leads the sort because loadBudget starts a new group whenever it changes; another
    // order would split a class into several groups. Columns are read by position, so a new one in
    // the middle would shift the indexes there. Posts without serving staff give no row.
    return {QStringLiteral(
                "SELECT l.SN, l.Name, COALESCE(l.Level, '') AS Class, COALESCE(t.Status, '') AS Status, COUNT(*) AS N, "
                "SUM(t.Salary), SUM(t.Grade), SUM(t.PF), SUM(t.Ins), SUM(t.HMValue), SUM(t.A1), SUM(t.Festival) "
                "FROM TLevel l INNER JOIN TeacherInfo t ON t.Level = l.SN WHERE COALESCE(t.Retire, 0) = 0 "
                "GROUP BY l.SN, l.Name, COALESCE(l.Level, ''), COALESCE(t.Status, '') "
                "ORDER BY COALESCE(l.Level, ''), l.SN, COALESCE(t.Status, '')"),
            {}};
}

QList<SqlPart> budgetStatements()
{
    return {remoteAllowancesStatement(), gradeStepsStatement(), budgetStatement()};
}

ReportList loadBudget(const QSqlDatabase &db, const BudgetInput &input)
{
    ReportList list = budgetColumns(input.date);
    const bool deduct = deductMode(input.date);
    const double dress = RoundPaisa(Val(input.dress));
    const QMap<QPair<int, QString>, double> remote = remoteAllowances(db);
    const QMap<int, double> steps = gradeSteps(db);

    const SqlPart statement = budgetStatement();

    Sums group, grand;
    bool open = false;
    QString openClass;
    int serial = 0;
    // The subtotal must be written and added to grand before group is reset. The last group
    // differs only in its mark and label.
    auto closeGroup = [&](bool last) {
        ReportLine sub = sumLine(LineKind::Subtotal, last ? ClassMark : Blank,
                                 last ? LastGroupTotalLabel : GroupTotalLabel, group);
        sub.bold = true;
        addBlock(list, sub);
        grand.add(group);
        group = Sums();
    };

    // A failure part-way leaves the lines added until then with the error.
    try {
        QSqlQuery r = exec(db, statement.sql, statement.params);
        while (r.next()) {
            const QString cls = textOr(r.value(2));
            // The open flag is needed besides the comparison: openClass starts empty, so a first
            // class that is empty too would otherwise get no heading.
            if (!open || cls != openClass) {
                if (open)
                    closeGroup(false);
                ReportLine head;
                head.kind = LineKind::GroupHeading;
                head.cells = QStringList{ClassMark, cls + ClassSuffix};
                while (head.cells.size() < BudgetColumnCount)
                    head.cells << Blank;
                head.bold = true;
                head.colour = Magenta;
                list.lines << head << separator();
                open = true;
                openClass = cls;
                serial = 0;
            }
            const int sn = intOr(r.value(0));
            const QString status = textOr(r.value(3));
            const int n = intOr(r.value(4));
            const bool permanent = status == staff::StatusPermanent;
            // Rounds the monthly sum before multiplying, so the yearly figure is exactly twelve
            // times a whole number of paisa.
            auto twelve = [&](int column) { return reports::timesPaisa(RoundPaisa(doubleOr(r.value(column))), 12); };
            double amounts[BudgetColumnCount] = {};
            amounts[BSalary] = twelve(5);
            amounts[BGrade] = permanent ? twelve(6) : 0;
            amounts[BPF] = permanent ? twelve(7) : 0;
            amounts[BIns] = permanent ? twelve(8) : 0;
            amounts[BHead] = twelve(9);
            amounts[BAllowance] = twelve(10);
            amounts[BRemote] = reports::timesPaisa(remote.value({sn, status}), 12);
            // A single amount per head, not per month: 5000.00 for 3 staff gives 15000.00.
            // Statuses outside the chosen ones get 0.
            amounts[BDress] = input.dressStatuses.contains(status) ? reports::timesPaisa(dress, n) : 0;
            // Taken once for the year, unlike the monthly columns above.
            amounts[BFestival] = RoundPaisa(doubleOr(r.value(11)));
            if (permanent) {
                const double fc = gradeForecast(steps.value(sn), deduct);
                // Stored negative when deducting, so the loop below can simply add all columns. A
                // post without grade steps has 0 here.
                amounts[BForecast] = deduct ? -fc : fc;
            }
            double total = 0;
            for (int c = FirstMoney; c <= LastMoney; ++c)
                total += amounts[c];
            amounts[BTotal] = RoundPaisa(total);

            ReportLine line;
            line.key = sn;
            line.cells = QStringList{QString::number(++serial), textOr(r.value(1)) + QStringLiteral(" -") + status +
                                                                   QStringLiteral("_"),
                                     QString::number(n)};
            for (int c = FirstMoney; c <= BTotal; ++c)
                line.cells << money(amounts[c]);
            group.add(n, line.cells);
            list.lines << line;
        }
        // No later row closes the last group, so it is closed here, before grand is printed.
        // Without any rows only the grand total block appears, with zeros.
        if (open)
            closeGroup(true);
        ReportLine total = sumLine(LineKind::Total, Blank, GrandTotalLabel, grand);
        total.bold = true;
        addBlock(list, total);
        return list;
    } catch (const AppError &e) {
        // Passes the rows built so far along with the error, so a caller can still show them.
        throw reports::PartialList(e, list);
    }
}

report::RecordSet budgetRecords(const ReportList &list)
{
    QStringList fields;
    for (int i = 1; i <= BudgetColumnCount; ++i)
        fields << QStringLiteral("F%1").arg(i);
    report::RecordSet rs(fields);
    for (const ReportLine &l : list.lines) {
        // Group headings, subtotals and the grand total stay in as records; a missing cell becomes
        // an empty text, so the record keeps its full width.
        if (l.cells.value(BSerial) == SeparatorMark)
            continue;
        QVariantList values;
        for (int c = 0; c < BudgetColumnCount; ++c)
            values << l.cells.value(c);
        rs.append(std::move(values));
    }
    return rs;
}

} // namespace hv::forecast
