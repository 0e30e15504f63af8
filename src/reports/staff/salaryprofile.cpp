/*
 * Assembles one office's salary profile as a list of report lines plus a few figures beside it.
 * LoadSetting drives it: it streams the staff rows into date groups with subtotals, appends grand
 * totals from a separate SUM query, then closing lines read from Master. The statement builders
 * only make SQL text and bound values, and results are read back by position, so a SELECT list and
 * its reader must change together. Sums are made in whole paisa and turned into text or double at
 * the end, so the figures add up as displayed.
 */
#include "reports/staff/salaryprofile.h"

#include "calendar/money.h"
#include "frame/kit/calc.h"
#include "frame/lookups.h"
#include "frame/sql.h"
#include "frame/sqlparts.h"
#include "frame/upgrades.h"
#include "reports/staff/legacy_strings.h"
#include "schema/table.h"

#include <QSet>
#include <QSqlRecord>

namespace hv::staffreports {

using reports::Align;
using reports::Blank;
using reports::LineKind;
using reports::ReportColumn;
using reports::ReportLine;
using reports::money;
using reports::paisaOf;

namespace {

// The grid's own width of a column the layout leaves at its default.
constexpr int DefaultWidth = 1100;

// The amounts read from a row, in the order of the statements below.
const QStringList AmountColumns{QStringLiteral("Salary"),   QStringLiteral("Grade"),  QStringLiteral("PF"),
                                QStringLiteral("Ins"),      QStringLiteral("HMValue"), QStringLiteral("A1"),
                                QStringLiteral("Festival"), QStringLiteral("Poshak"), QStringLiteral("GTotal"),
                                QStringLiteral("MP"),       QStringLiteral("NTotal")};

QString fromPaisa(qint64 paisa)
{
    return Money::fromPaisa(paisa).text();
}

// The grid column of each amount of AmountColumns.
constexpr int AmountColumnsOrder[] = {PcSalary, PcGrade, PcPf, PcIns, PcHm, PcAllowance,
                                      PcFestival, PcPoshak, PcGtotal, PcMp, PcNtotal};

// Goes through the displayed text and back, so a closing sum adds exactly what its lines show and
// not the unrounded doubles.
qint64 paisaOfAmount(double amount)
{
    return paisaOf(money(amount));
}

// Every line gets all PcColumns cells, blank unless given, so the keys in cells must be below
// PcColumns. The returned reference points into list.lines and holds only until the next append,
// which may move the lines.
ReportLine &appendLine(reports::ReportList &list, LineKind kind, const QMap<int, QString> &cells, bool bold)
{
    ReportLine l;
    l.kind = kind;
    l.bold = bold;
    l.cells = QStringList(PcColumns, Blank);
    for (auto it = cells.begin(); it != cells.end(); ++it)
        l.cells[it.key()] = it.value();
    list.lines.append(std::move(l));
    return list.lines.last();
}

// Columns 5, 8, 11 and 12 of a subtotal or total from the amounts it shows.
void fillSums(QStringList &cells)
{
    // Reads the amounts back from the cells' own text, so the combined columns match the figures
    // beside them. A salary of 100.50 and a grade of 20.25 give 120.75 in PcPay.
    const auto p = [&](int c) { return paisaOf(cells.at(c)); };
    cells[PcPay] = fromPaisa(p(PcSalary) + p(PcGrade));
    cells[PcFunds] = fromPaisa(p(PcPf) + p(PcIns));
    cells[PcAllowances] = fromPaisa(p(PcHm) + p(PcAllowance));
    cells[PcTotal] = fromPaisa(p(PcSalary) + p(PcGrade) + p(PcPf) + p(PcIns) + p(PcHm) + p(PcAllowance));
}

QString datedLabel(const QString &date)
{
    return DatePrefix + date;
}

struct Heading {
    int id = 0;
    QString name;
};

// The salary-related headings whose money column exists, in RemID order.
QList<Heading> relatedHeadings(const QSqlDatabase &db)
{
    // Column names are compared in lower case, so the spelling in the database need not match
    // expenseColumnName letter for letter.
    QSet<QString> existing;
    for (const QString &c : schema::columnNames(db, QStringLiteral("Master")))
        existing.insert(c.toLower());
    QList<Heading> out;
    for (const QSqlRecord &r :
         rows(db, QStringLiteral("SELECT RemID, Expenses FROM Remarks WHERE SRelated > 0 ORDER BY RemID"))) {
        const int id = intOr(r.value(0));
        // A heading without its column in Master must be dropped here, because profileClosingSql
        // puts each id straight into its SELECT and one unknown column would fail the whole
        // statement.
        if (id < 1 || !existing.contains(expenseColumnName(id).toLower()))
            continue;
        out << Heading{id, r.isNull(1) ? NoneMarker : textOr(r.value(1))};
    }
    return out;
}

} // namespace

QList<ReportColumn> profileColumns(const QSqlDatabase &db)
{
    const QVariant allowance = scalar(db, QStringLiteral("SELECT Name FROM Allowance ORDER BY SN LIMIT 1"));
    QList<ReportColumn> cols;
    // One width for each ProfileColumn, 21 in all. The loop indexes this list and ProfileHeadings
    // by column number, so a new enum value needs an entry at the same place in both.
    const QList<int> widths{800,          3000,         2000,         DefaultWidth, DefaultWidth, 1400, DefaultWidth,
                            DefaultWidth, 1600,         1600,         1400,         DefaultWidth, 1600, DefaultWidth,
                            DefaultWidth, DefaultWidth, DefaultWidth, DefaultWidth, 0,            0,    0};
    for (int c = 0; c < PcColumns; ++c) {
        ReportColumn col;
        col.caption = c == PcAllowance ? textOr(allowance) : ProfileHeadings.at(c);
        col.twips = widths.at(c);
        // Columns 3 to 17 hold amounts and align right; 18 to 20 have width 0 and are hidden, yet
        // they still take up a cell in every line.
        col.align = c >= PcSalary && c <= PcNtotal ? Align::Right : Align::Left;
        col.hidden = c >= PcKolan;
        cols << col;
    }
    return cols;
}

// Lists every salary-related id, including those relatedHeadings leaves out for want of a Master
// column.
QString GetRTopic(const QSqlDatabase &db)
{
    QStringList ids;
    for (const QSqlRecord &r : rows(db, QStringLiteral("SELECT RemID FROM Remarks WHERE SRelated > 0 ORDER BY RemID")))
        ids << QString::number(intOr(r.value(0)));
    return ids.isEmpty() ? QStringLiteral("0") : ids.join(QLatin1Char(','));
}

int GetACount(const QSqlDatabase &db)
{
    return intOr(scalar(db, QStringLiteral("SELECT COUNT(*) FROM Allowance")));
}

// A chosen release replaces the date range here, while profileRowsSql applies both. The SUMs stand
// in AmountColumns order, which TotalAll relies on.
SqlPart profileTotalsSql(int sid, int tranId, const QString &from, const QString &to)
{
    QStringList sums;
    for (const QString &c : AmountColumns)
        sums << QStringLiteral("SUM(%1)").arg(c);
    Conditions where;
    where.add(QStringLiteral("SID = ?"), {sid});
    if (tranId != 0)
        where.add(QStringLiteral("TrID = ?"), {tranId});
    else
        where.add(QStringLiteral("Tdate >= ? AND Tdate <= ?"), {from, to});
    return {QStringLiteral("SELECT %1 FROM SalaryProfile%2").arg(sums.join(QStringLiteral(", ")), where.where()),
            where.params()};
}

ProfileTotals TotalAll(const QSqlDatabase &db, int sid, int tranId, const QString &from, const QString &to)
{
    const SqlPart s = profileTotalsSql(sid, tranId, from, to);
    const auto r = firstRow(db, s.sql, s.params);
    ProfileTotals t;
    if (!r)
        return t;
    // Values are matched by position only: this order must equal AmountColumns, so index 4 is
    // HMValue and lands in hm. With no matching rows SUM yields one row of nulls, which doubleOr
    // turns into numbers.
    double *fields[] = {&t.salary, &t.grade, &t.pf, &t.ins, &t.hm, &t.a1, &t.festival, &t.poshak, &t.gtotal, &t.mp, &t.ntotal};
    for (int i = 0; i < int(std::size(fields)); ++i)
        *fields[i] = RoundPaisa(doubleOr(r->value(i)));
    return t;
}

SqlPart profileRowsSql(const ProfileInput &in)
{
    // Each staff member's current name, post and status, through the current
    // office's row; names bound as literal starts.
    QStringList amounts;
    // The prefix is needed because the statement joins other tables with columns of their own,
    // such as Status.
    for (const QString &c : AmountColumns)
        amounts << QStringLiteral("p.") + c;
    Conditions where;
    where.add(QStringLiteral("p.SID = ?"), {in.sid});
    where.add(QStringLiteral("p.Tdate >= ? AND p.Tdate <= ?"), {in.from, in.to});
    // The release narrows the date range and does not replace it: a release dated outside from and
    // to gives no staff rows, though the grand totals still count it.
    if (in.tranId != 0)
        where.add(QStringLiteral("p.TrID = ?"), {in.tranId});
    where.add(beginsWith(QStringLiteral("t.Name"), in.namePrefix));
    // The inner joins drop a salary row whose staff member or that person's office no longer
    // exists; the left join keeps staff without a known level and flags them in NoPost. Eight
    // columns precede the amounts, matching FirstAmount in LoadSetting. Tdate must lead the
    // ordering, since groups are cut whenever the date changes.
    return {QStringLiteral("SELECT p.TID, p.Tdate, p.Status, p.Total, t.Name, t.Status AS TStatus, l.Name AS Post, "
                           "CASE WHEN l.SN IS NULL THEN 1 ELSE 0 END AS NoPost, %1 "
                           "FROM SalaryProfile p INNER JOIN TeacherInfo t ON t.TID = p.TID "
                           "INNER JOIN School s ON s.SID = t.SID LEFT JOIN TLevel l ON l.SN = t.Level%2 "
                           "ORDER BY p.Tdate, p.TID, p.TrID, p.SN")
                .arg(amounts.join(QStringLiteral(", ")), where.where()),
            where.params()};
}

SqlPart profileClosingSql(const ProfileInput &in, const QList<int> &headingIds)
{
    // The closing rows follow the grand totals' filter: the chosen release's own
    // rows of the office, else the office's rows in the date range.
    QStringList expenses;
    // Each name brings its own leading comma, so an empty heading list still leaves a valid
    // SELECT. Ids 2 and 5 add two columns, read back at positions 4 and 5 after the four fixed
    // ones.
    for (int id : headingIds)
        expenses << QStringLiteral(", ") + expenseColumnName(id);
    Conditions master;
    master.add(QStringLiteral("SID = ?"), {in.sid});
    if (in.tranId != 0)
        master.add(QStringLiteral("TranID = ?"), {in.tranId});
    else
        master.add(QStringLiteral("tDate >= ? AND tDate <= ?"), {in.from, in.to});
    return {QStringLiteral("SELECT tDate, Total, Advance, Beruju%1 FROM Master%2 ORDER BY tDate, TranID, SN")
                .arg(expenses.join(QString()), master.where()),
            master.params()};
}

QList<int> profileReleases(const QSqlDatabase &db, int sid)
{
    QList<int> out;
    // Rows without a release number are left out, so 0 is free to mean every release in
    // ProfileInput.
    for (const QSqlRecord &r : rows(db, QStringLiteral("SELECT DISTINCT TrID FROM SalaryProfile WHERE SID = ? AND TrID IS NOT NULL "
                                                       "ORDER BY TrID"),
                                    {sid}))
        out << intOr(r.value(0));
    return out;
}

QString profileBankAccount(const QSqlDatabase &db, int sid)
{
    return AccountPrefix + textOr(scalar(db, QStringLiteral("SELECT AcNo FROM School WHERE SID = ?"), {sid}));
}

// Lines are appended in display order, so moving a block here moves it in the grid, the preview
// and the export. The closing figures depend on the grand totals, which must be read first.
Profile LoadSetting(const QSqlDatabase &db, const ProfileInput &in)
{
    Profile p;
    p.list.columns = profileColumns(db);
    // The columns named here are the ones handed over for summing. PcTotal is not among them: a
    // staff row shows its saved Total there, while fillSums works out a subtotal's from the six
    // amounts before it.
    reports::ListBuilder b(p.list, {PcSalary, PcGrade, PcPay, PcPf, PcIns, PcFunds, PcHm, PcAllowance, PcAllowances,
                                    PcFestival, PcPoshak, PcGtotal, PcMp, PcNtotal});

    const SqlPart rowsSql = profileRowsSql(in);
    constexpr int FirstAmount = 8;

    // Tells whether a date group has begun, so the first heading is not preceded by a subtotal and
    // an empty result gets none at all.
    bool open = false;
    const auto closeGroup = [&] {
        ReportLine &sub = b.addSubtotal({{PcName, SubtotalLabel}});
        fillSums(sub.cells);
    };
    // The rows are read as they are visited, each value straight from the engine.
    forEachRow(db, rowsSql.sql, rowsSql.params, [&](const Row &r) {
        const QString date = r.text(1);
        if (b.groupChanges(date)) {
            if (open)
                closeGroup();
            // The status in the heading is that of the first row of the date; later rows with
            // another status do not open a new group.
            b.addGroupHeading({{PcName, datedLabel(date) + QStringLiteral(" -") + r.text(2) + QStringLiteral("_")}});
            open = true;
        }
        const int tid = r.integer(0);
        QStringList cells(PcColumns, Blank);
        cells[PcTid] = QString::number(tid);
        cells[PcName] = r.text(4);
        // A missing level and a level with a null name both show NoneMarker.
        const QString post = (r.integer(7) != 0 || r.isNull(6)) ? NoneMarker : r.text(6);
        cells[PcPost] = post + QStringLiteral(" -") + r.text(5) + QStringLiteral("_");
        // Each amount taken to the paisa once; its cell and the sums beside it come from that.
        qint64 a[std::size(AmountColumnsOrder)];
        // Index i ties three orders together: position 8 + i in the SELECT, AmountColumns, and the
        // grid column. For i = 2 the value at position 10 is PF and goes to PcPf, column 6.
        for (std::size_t i = 0; i < std::size(AmountColumnsOrder); ++i) {
            a[i] = Money::of(r.number(FirstAmount + int(i))).paisa();
            cells[AmountColumnsOrder[i]] = fromPaisa(a[i]);
        }
        cells[PcTotal] = money(r.number(3));
        // Column 8 adds columns 6 and 7 as they are shown; 5 and 11 likewise.
        cells[PcPay] = fromPaisa(a[0] + a[1]);
        cells[PcFunds] = fromPaisa(a[2] + a[3]);
        cells[PcAllowances] = fromPaisa(a[4] + a[5]);
        b.addData(std::move(cells), tid).background[PcPf] = Qt::white;
        ++p.staffRows;
    });
    // The last date has no following row to trigger its subtotal, so it is closed here.
    if (open)
        closeGroup();
    else
        b.addBlank(); // row 1 of the grid stays empty

    // The grand totals, from their own query.
    p.totals = TotalAll(db, in.sid, in.tranId, in.from, in.to);
    const ProfileTotals &t = p.totals;
    ReportLine &grand = appendLine(p.list, LineKind::Total,
                                   {{PcName, GrandTotalLabel},
                                    {PcSalary, money(t.salary)},
                                    {PcGrade, money(t.grade)},
                                    {PcPf, money(t.pf)},
                                    {PcIns, money(t.ins)},
                                    {PcHm, money(t.hm)},
                                    {PcAllowance, money(t.a1)},
                                    {PcFestival, money(t.festival)},
                                    {PcPoshak, money(t.poshak)},
                                    {PcGtotal, money(t.gtotal)},
                                    {PcMp, money(t.mp)},
                                    {PcNtotal, money(t.ntotal)}},
                                   true);
    // Must run before the next appendLine, while grand still points at its line.
    fillSums(grand.cells);

    const QList<Heading> headings = relatedHeadings(db);
    QList<int> headingIds;
    for (const Heading &h : headings)
        headingIds << h.id;
    // Built from the same headings in the same order, so amounts[i] of a release belongs to
    // headings[i].
    const SqlPart closing = profileClosingSql(in, headingIds);
    struct Release {
        QString date;
        double total = 0, advance = 0, irregular = 0;
        QList<double> amounts; // one per heading
    };
    // Kept in memory because the releases are walked up to three times below: for other amounts,
    // for advances and for irregular amounts.
    QList<Release> releases;
    forEachRow(db, closing.sql, closing.params, [&](const Row &r) {
        Release rel{r.text(0), r.number(1), r.number(2), r.number(3), {}};
        rel.amounts.reserve(headings.size());
        for (int i = 0; i < headings.size(); ++i)
            rel.amounts << r.number(4 + i);
        releases << std::move(rel);
    });

    // Whole paisa, so adding many amounts brings no floating-point drift. The net starts from the
    // office's grand total, not from the staff rows, and so ignores the name prefix.
    qint64 other = 0, advances = 0, irregular = 0;
    const qint64 net = paisaOfAmount(t.ntotal);
    // With no related heading, other stays 0 and both the heading line and the released total are
    // left out; the deductions below are still listed.
    if (!headings.isEmpty()) {
        appendLine(p.list, LineKind::GroupHeading, {{PcName, OtherAmountsLabel}}, true);
        for (const Release &r : releases) {
            // This test covers the other amounts only: a release with a zero or negative Total can
            // still contribute an advance or irregular amount below.
            if (r.total <= 0)
                continue;
            for (int i = 0; i < headings.size(); ++i) {
                const double amount = r.amounts.at(i);
                if (amount <= 0)
                    continue;
                appendLine(p.list, LineKind::Data,
                           {{PcName, datedLabel(r.date)}, {PcPost, headings.at(i).name}, {PcNtotal, money(amount)}},
                           false);
                other += paisaOfAmount(amount);
            }
        }
        appendLine(p.list, LineKind::Total, {{PcName, ReleasedTotalLabel}, {PcNtotal, fromPaisa(net + other)}}, true);
    }
    appendLine(p.list, LineKind::GroupHeading, {{PcName, DeductedLabel}}, true);
    // Two passes put every advance, in date order, before the first irregular amount. Zero and
    // negative values are neither listed nor subtracted.
    for (const bool advance : {true, false}) {
        for (const Release &r : releases) {
            const double amount = advance ? r.advance : r.irregular;
            if (amount <= 0)
                continue;
            appendLine(p.list, LineKind::Data,
                       {{PcName, datedLabel(r.date)}, {PcPost, AdvanceLabel}, {PcNtotal, money(amount)}}, false);
            (advance ? advances : irregular) += paisaOfAmount(amount);
        }
    }
    // For example, net 100000.00 plus other 5000.00, less advances 2000.00 and irregular 500.00,
    // gives 102500.00. Nothing holds the result at zero, so larger deductions make it negative.
    const qint64 deposited = net + other - advances - irregular;
    appendLine(p.list, LineKind::Total, {{PcName, DepositedLabel}, {PcNtotal, fromPaisa(deposited)}}, true);

    p.otherAmounts = double(other) / 100.0;
    p.advances = double(advances) / 100.0;
    p.irregular = double(irregular) / 100.0;
    p.deposited = double(deposited) / 100.0;
    p.bankAccount = profileBankAccount(db, in.sid);
    return p;
}

} // namespace hv::staffreports
