/*
 * Builds the staff list with monthly and annual cost, one post-level group after another.
 * fillTeacherDetails reads the allowance names first, because their number decides the columns,
 * the pay fields of the statement and the cells of a line; all three must work from the same
 * number. Each row then passes through payInputAt and currentPay, and the result becomes one line
 * in column order. dressAmount and dressText share one rounding, so the formatted text and the
 * amount used agree to the paisa.
 */
#include "reports/staff/teacherdetails.h"

#include "calendar/money.h"
#include "frame/sql.h"
#include "frame/sqlparts.h"
#include "reports/common/currentpay.h"
#include "reports/staff/legacy_strings.h"
#include "reports/staff/staffcells.h"
#include "schema/table.h"


namespace hv::staffreports {

using namespace reports;

namespace {

constexpr int MaxAllowances = 8;

const QList<QStringList> &groups()
{
    static const QList<QStringList> g{
        {ClassPrimary}, {ClassLowerSecondary}, {ClassBasic}, {ClassSecondary, ClassHigherSecondary}};
    return g;
}

} // namespace

// Reads through all rows but keeps the first eight names. An empty table gives an empty list, and
// the report then has no allowance columns.
QStringList allowanceHeadings(const QSqlDatabase &db)
{
    QStringList out;
    forEachRow(db, QStringLiteral("SELECT Name FROM Allowance ORDER BY SN"), [&](const Row &r) {
        if (out.size() < MaxAllowances)
            out << cellText(r, 0);
    });
    return out;
}

// Fifteen fixed columns, one for each allowance, then five closing ones: three allowances give 23.
// The order must match the cells fillTeacherDetails writes, since they are placed by position
// alone. The empty line is needed too, as the first group heading overwrites it.
ReportList teacherDetailsHeadings(const QStringList &allowances)
{
    ReportList list;
    list.columns = {{QStringLiteral("qm=;+="), 1000},
                    {QStringLiteral("lj=sf]*"), 1000},
                    {QStringLiteral("ljBfnosf] gfd"), 3600},
                    {SerialHeading, 600},
                    {StaffNameHeading, 3000},
                    {QStringLiteral("ln+u"), 600},
                    {QStringLiteral("lgo\u00DAlQm ldlt"), 1400},
                    {QStringLiteral("hGd ldlt"), 1400},
                    {QStringLiteral("tx\u00F7>])fL"), 1400},
                    {QStringLiteral("k|s[lt"), 800},
                    {QStringLiteral("tna"), 1400, Align::Right},
                    {QStringLiteral("u|]*"), 1200, Align::Right},
                    {QStringLiteral(";=sf=if"), 1200, Align::Right},
                    {QStringLiteral("k|=c=e="), 1200, Align::Right},
                    {QStringLiteral("aLdf"), 1200, Align::Right}};
    for (const QString &name : allowances)
        list.columns << ReportColumn{name, 1200, Align::Right};
    list.columns << ReportColumn{QStringLiteral("b\u00DAu{d eQf"), 1400, Align::Right}
                 << ReportColumn{QStringLiteral("dfl;s hDdf"), 1400, Align::Right}
                 << ReportColumn{QStringLiteral("kj{ vr{"), 1800, Align::Right}
                 << ReportColumn{QStringLiteral("kf]zfs"), 1800, Align::Right}
                 << ReportColumn{QStringLiteral("jflif{s hDdf"), 1400, Align::Right};
    ReportLine empty;
    empty.kind = LineKind::Blank;
    empty.cells = QStringList(list.columnCount(), QString());
    list.lines << empty;
    return list;
}

double dressAmount(const QString &typed)
{
    return RoundPaisa(Val(typed));
}

QString dressText(const QString &typed)
{
    return FormatMoney(dressAmount(typed));
}

const QList<QStringList> &teacherDetailsGroups()
{
    return groups();
}

// The pay columns come first, with at least one allowance even when 0 is passed, so the fields
// after them start at payColumnCount(qMax(allowances, 1)). Ordering by SID keeps the staff of an
// office together, which the office serial depends on.
SqlPart teacherDetailsSql(int allowances, const QStringList &group)
{
    const SqlPart inGroup = inList(QStringLiteral("l.") + qi(QStringLiteral("Level")), group);
    return {
        QStringLiteral("SELECT ") + payColumns(qMax(allowances, 1)) +
            QStringLiteral(", t.TID, s.SID, s.SchoolCode, s.Name AS OfficeName, t.Name AS StaffName, t.Sex, "
                           "t.Adate, t.DOB, l.Name AS PostName FROM TeacherInfo t INNER JOIN TLevel l ON l.SN = t.") +
            qi(QStringLiteral("Level")) +
            QStringLiteral(" INNER JOIN School s ON s.SID = t.SID WHERE t.Retire <> 1 AND ") + inGroup.sql +
            QStringLiteral(" ORDER BY s.SID, t.TID"),
        inGroup.params};
}

void fillTeacherDetails(const QSqlDatabase &db, double dress, ReportList &list)
{
    const QStringList allowances = allowanceHeadings(db);
    const int n = int(allowances.size());
    list = teacherDetailsHeadings(allowances);
    const int width = list.columnCount();

    PayRule rule;
    rule.gradeForPermanentOnly = false;
    rule.headTeacherOnly = false;
    rule.allowances = n;
    rule.withFestival = true;
    dress = RoundPaisa(dress);

    bool firstHeading = true;
    qint64 lastSid = 0;
    int officeSerial = 0;
    CellBlocks blocks;
    for (const QStringList &codes : groups()) {
        const SqlPart statement = teacherDetailsSql(n, codes);
        // TID, SID, office code and name, staff name, sex, dates and post follow the pay columns.
        const int at = payColumnCount(qMax(n, 1));
        int groupSerial = 0;
        forEachRow(db, statement.sql, statement.params, [&](const Row &q) {
            PayInput in = payInputAt(q, qMax(n, 1));
            // The statement fetched one allowance although no heading exists; clearing it keeps an
            // amount without a column out of the pay.
            if (n == 0)
                in.allowances.clear();
            const CurrentPay pay = currentPay(in, rule);

            ++groupSerial;
            const qint64 sid = qint64(q.number(at + 1));
            // Counts staff within an office by comparing with the line before: SIDs 4, 4, 9 give
            // 1, 2, 1.
            officeSerial = sid == lastSid ? officeSerial + 1 : 1;
            // The heading waits for the group's first row, so a group without staff gets none. The
            // first one replaces the empty line at index 0; with no staff at all, that line
            // remains.
            if (groupSerial == 1) {
                ReportLine heading;
                heading.kind = LineKind::GroupHeading;
                heading.cells = QStringList(width, Blank);
                heading.cells[2] = GroupHeadingBefore + codes.join(QString()) + GroupHeadingAfter;
                if (firstHeading)
                    list.lines[0] = heading;
                else
                    list.lines << heading;
                firstHeading = false;
            }

            const double monthly = pay.M();
            // The dress amount goes to permanent staff alone and counts once a year. With M()
            // 20000, F 15000 and dress 5000, the annual figure is 20000 * 12 + 15000 + 5000 =
            // 260000.
            const double drawn = in.status == StatusPermanent ? dress : 0;
            const double annual = RoundPaisa(timesPaisa(monthly, 12) + pay.F + drawn);
            ReportLine l;
            l.key = qint64(q.number(at + 0));
            // Sized once: a list of tens of thousands of lines holds no spare room per line.
            l.cells.reserve(width);
            l.cells << QString::number(groupSerial) << cellText(q, at + 2, QStringLiteral("0")) << cellText(q, at + 3)
                    << QString::number(officeSerial) << cellText(q, at + 4) << cellText(q, at + 5)
                    << cellText(q, at + 6) << cellText(q, at + 7) << cellText(q, at + 8) << cellText(in.status)
                    << money(pay.S) << money(pay.G) << money(pay.P) << money(pay.H) << money(pay.I);
            // Writes exactly n cells, the number of allowance columns in the headings, so the five
            // closing amounts land under their own columns.
            for (int k = 0; k < n; ++k)
                l.cells << money(pay.allowances.value(k));
            l.cells << money(pay.R) << money(monthly) << money(pay.F) << money(drawn) << money(annual);
            blocks.pack(l.cells);
            list.lines << std::move(l);
            lastSid = sid;
        });
    }
}

} // namespace hv::staffreports
