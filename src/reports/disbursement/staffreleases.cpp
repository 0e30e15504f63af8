/*
 * Builds the staff-wise release list from two or three grouped statements. staffReleases() refuses
 * incomplete input before it queries, runs the statements of staffReleasesSql() by position,
 * collects the sums in hashes keyed by SID, then walks the offices in query order to write
 * headings, lines and totals. That order matters, since a heading is written when the RID differs
 * from that of the office before. Whether an office is listed depends on Master, but its amounts
 * come from SalaryProfile, so a listed office can have sums of zero.
 */
#include "reports/disbursement/staffreleases.h"

#include "frame/kit/prompts.h"
#include "frame/sql.h"
#include "payrules/payrules.h"
#include "release/legacy_strings.h"
#include "release/queries.h"
#include "schema/table.h"
#include "reports/disbursement/texts.h"

#include <QHash>
#include <QSqlQuery>
#include <array>

namespace hv::disbursement {

using namespace reports;

namespace {

// The instalment column (0 to 3) of a profile's release type; -1 for none.
int instalmentColumn(const QString &code)
{
    using namespace release::legacy;
    if (code == kFirst)
        return 0;
    if (code == kSecond)
        return 1;
    if (code == kThird)
        return 2;
    // Two codes share column 3, so sums of 500 and 200 under them show there as 700.
    if (code == kSundry || code == kMonthly)
        return 3;
    // Callers test for this before indexing, so a sum under another code enters neither a column
    // nor the total.
    return -1;
}

using Four = std::array<double, 4>;

// One row of the first statement; rid decides the grouping, level is only the heading text.
struct OfficeRow {
    int sid;
    QString name;
    int rid;
    QString level;
};

} // namespace

// The window uses these texts both as labels and, through tickedTexts(), as the values the report
// matches on, so rewording one changes what is selected.
QStringList staffLevels()
{
    using namespace release::legacy;
    return {kPrimary.toString(), kLowerSecondary.toString(), kSecondary.toString(), kHigherSecondary.toString(),
            kOther.toString()};
}

QStringList staffStatuses()
{
    return {StatusPermanent, StatusTemporary, StatusRelief, release::legacy::kOther.toString()};
}

// The entry for all local levels comes from a constant, not from the query. staffReleasesSql()
// recognises it by equality and then leaves out the local-level condition.
QStringList staffLocalLevels(const QSqlDatabase &db)
{
    QSqlQuery q = exec(db, QStringLiteral("SELECT Name FROM RCentre WHERE Name IS NOT NULL ORDER BY Name"));
    QStringList out{AllLocalLevels};
    while (q.next())
        out << q.value(0).toString();
    return out;
}

QList<ReportColumn> staffOpeningColumns()
{
    return {{SerialHeading, 700},
            {CustomDetailHeading, 3800},
            {FirstCaption, 1400, Align::Right},
            {SecondCaption, 1400, Align::Right},
            {ThirdCaption, 1400, Align::Right},
            {SundryMonthlyCaption, 1400, Align::Right},
            {CustomTotalHeading, 1500, Align::Right}};
}

// The post or count column goes in at index 2, which moves the instalments from 2-5 to 3-6 and the
// total from 6 to 7. staffReleases() relies on these positions for its summed columns and
// totalCol.
QList<ReportColumn> staffColumns(bool detail)
{
    QList<ReportColumn> cols = staffOpeningColumns();
    cols.insert(2, detail ? ReportColumn{StaffPostHeading, 2600} : ReportColumn{StaffCountHeading, 800, Align::Right});
    return cols;
}

QStringList staffCriteria(const StaffInput &in)
{
    return {StaffCriteriaLocal + in.localLevel, StaffCriteriaLevels + in.levels.join(QLatin1Char(',')),
            StaffCriteriaStatuses + in.statuses.join(QLatin1Char(','))};
}

// staffReleases() takes the statements by index: 0 the offices, 1 the office sums, 2 the staff
// sums, present only with in.detail. The parameters of each must follow the order of its
// placeholders, hence levels.params before statuses.params.
QList<release::SqlPart> staffReleasesSql(const StaffInput &in)
{
    const QString level = qi(QStringLiteral("Level"));
    QList<release::SqlPart> out;
    // The offices with releases at the ticked levels (and, in the summary, staff of a ticked status).
    release::Conditions where;
    where.add(release::inList(QStringLiteral("m.") + level, in.levels));
    if (!in.detail)
        where.add(release::inList(QStringLiteral("t.Status"), in.statuses));
    if (!in.search.isEmpty())
        where.add(release::beginsWith(QStringLiteral("s.Name"), in.search));
    if (in.localLevel != AllLocalLevels)
        where.add(QStringLiteral("r.Name = ?"), {in.localLevel});
    // The TeacherInfo join repeats a release for each matching staff member; GROUP BY folds these
    // into one row per office, and the sum serves only the HAVING test. Releases of 500 and -500
    // cancel, so such an office is left out. Sorting by r.Name and then r.RID keeps the offices of
    // one local level together even when two levels share a name.
    out << release::SqlPart{
        QStringLiteral("SELECT s.SID, s.Name, r.RID, r.Name FROM Master m INNER JOIN School s ON s.SID = m.SID "
                       "INNER JOIN RCentre r ON r.RID = s.RID%1%2 GROUP BY s.SID, s.Name, r.RID, r.Name "
                       "HAVING ABS(SUM(m.Total)) >= 0.005 ORDER BY r.Name, r.RID, s.Name, s.SID")
            .arg(in.detail ? QString() : QStringLiteral(" INNER JOIN TeacherInfo t ON t.SID = s.SID"), where.where()),
        where.params()};

    // The profiles of the staff of the ticked levels and statuses, by current office and by staff member.
    const release::SqlPart levels = release::inList(QStringLiteral("l.") + level, payrules::postClassCodes(in.levels));
    const release::SqlPart statuses = release::inList(QStringLiteral("t.Status"), in.statuses);
    // Amounts are grouped by t.SID, the office in the staff member's own record, not by p.SID on
    // the profile. The School join supplies no column; it drops profiles whose p.SID has no School
    // row.
    const QString staffFrom = QStringLiteral(
        " FROM SalaryProfile p INNER JOIN School ps ON ps.SID = p.SID INNER JOIN TeacherInfo t ON t.TID = p.TID "
        "INNER JOIN TLevel l ON l.SN = t.") + level + QStringLiteral(" WHERE ") + levels.sql + QStringLiteral(" AND ") +
        statuses.sql;
    out << release::SqlPart{QStringLiteral("SELECT t.SID, p.Status, SUM(p.NTotal), COUNT(*)") + staffFrom +
                                QStringLiteral(" GROUP BY t.SID, p.Status"),
                            levels.params + statuses.params};
    // The sort puts the rows of one staff member, one for each p.Status, next to each other, which
    // staffReleases() needs to gather them into a single line.
    if (in.detail)
        out << release::SqlPart{QStringLiteral("SELECT t.TID, t.SID, t.Name, l.Name, t.Status, p.Status, SUM(p.NTotal)") +
                                    staffFrom +
                                    QStringLiteral(" GROUP BY t.TID, t.SID, t.Name, l.Name, t.Status, p.Status "
                                                   "ORDER BY t.SID, t.TID"),
                                levels.params + statuses.params};
    return out;
}

StaffOutcome staffReleases(const QSqlDatabase &db, const StaffInput &in,
                           const std::function<void(int done, int of)> &progress)
{
    StaffOutcome out;
    // Each refusal has its own result, so that the window can bring up the control still to be
    // filled in.
    if (in.levels.isEmpty()) {
        showInfo(SelectResourceCentreFromList);
        out.result = StaffOutcome::Result::NoLevel;
        return out;
    }
    if (in.statuses.isEmpty()) {
        showCritical(SelectStaffStatus);
        out.result = StaffOutcome::Result::NoStatus;
        return out;
    }
    if (in.localLevel.isEmpty()) {
        showCritical(SelectResourceCentre);
        out.result = StaffOutcome::Result::NoLocalLevel;
        return out;
    }
    const QList<release::SqlPart> statements = staffReleasesSql(in);
    QList<OfficeRow> offices;
    {
        QSqlQuery q = exec(db, statements.at(0).sql, statements.at(0).params);
        while (q.next())
            offices << OfficeRow{q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt(), q.value(3).toString()};
    }
    // Looking up a SID without an entry gives zeros, so in the summary form an office with
    // releases but no matching profile still gets a line.
    QHash<int, Four> officeSums;
    QHash<int, int> officeCounts;
    {
        QSqlQuery q = exec(db, statements.at(1).sql, statements.at(1).params);
        while (q.next()) {
            const int sid = q.value(0).toInt();
            const QString code = q.value(1).toString();
            const int c = instalmentColumn(code);
            if (c >= 0)
                officeSums[sid][c] += q.value(2).toDouble();
            // The count takes in only profile rows under kThird; rows under the other instalment
            // codes add money but do not raise it.
            if (code == release::legacy::kThird)
                officeCounts[sid] += q.value(3).toInt();
        }
    }
    struct StaffRow {
        int sid;
        QString name, post, status;
        Four sums{};
    };
    QHash<int, QList<StaffRow>> staffByOffice;
    if (in.detail) {
        // Tens of thousands of rows: each value read straight off the engine's result.
        int lastTid = -1;
        forEachRow(db, statements.at(2).sql, statements.at(2).params, [&](const Row &q) {
            const int tid = q.integer(0), sid = q.integer(1);
            QList<StaffRow> &rows = staffByOffice[sid];
            // A new TID starts a line and further rows of that TID add to it. If TID 7 has rows
            // under kFirst and kThird, the first creates the line and fills sums[0], the second
            // fills sums[2] of the same line.
            if (tid != lastTid)
                rows << StaffRow{sid, q.text(2), q.text(3), q.text(4)};
            lastTid = tid;
            const int c = instalmentColumn(q.text(5));
            if (c >= 0)
                rows.last().sums[c] += q.number(6);
        });
    }

    ReportList &list = out.list;
    list.columns = staffColumns(in.detail);
    const int totalCol = 7;
    // The builder sums the four instalments and the total; column 2 is not among them, so its
    // counts are set by hand.
    ListBuilder b(list, {3, 4, 5, 6, 7});
    const QList<int> inner{10, 55, in.detail ? 27 : 7, 20, 20, 20, 20, 20};
    QList<int> closing = inner;
    if (!in.detail)
        closing[2] = 0;
    // The total adds the amounts as formatted, in whole paisa, so that it agrees with the cells
    // beside it: cells of 1000 and 250 paisa give 1250, which goes to money() as 12.5.
    const auto sumCells = [](const Four &f) {
        QStringList cells;
        qint64 total = 0;
        for (double v : f) {
            cells << money(v);
            total += paisaOf(cells.last());
        }
        cells << money(double(total) / 100.0);
        return cells;
    };
    int running = 0;
    bool first = true;
    const auto levelTotal = [&](const QString &count) {
        ReportLine &l = b.addSubtotal({{0, Blank}, {1, QString(19, QLatin1Char(' ')) + CustomTotalLabel}});
        l.cells[2] = count;
    };
    int done = 0;
    CellBlocks blocks;
    for (const OfficeRow &o : offices) {
        // Told before the test below, so offices that are left out count too and done reaches the
        // full number.
        if (progress)
            progress(++done, int(offices.size()));
        const Four sums = officeSums.value(o.sid);
        const QStringList cells = sumCells(sums);
        // The detail form leaves out an office whose staff were paid nothing.
        if (in.detail && paisaOf(cells.at(0)) == 0 && paisaOf(cells.at(1)) == 0 && paisaOf(cells.at(2)) == 0 &&
            paisaOf(cells.at(3)) == 0)
            continue;
        // An office left out above does not get here, so a local level with no remaining office
        // has no heading. The level before is closed first, and only if its total is not 0.
        if (b.groupChanges(QString::number(o.rid))) {
            if (!first && b.groupSums().paisa(totalCol) != 0) {
                b.addSeparator(inner);
                levelTotal(in.detail ? Blank : QString::number(running));
                b.addSeparator(inner);
            }
            first = false;
            b.addGroupHeading({{0, QString(2, RowMark)}, {1, o.level}});
        }
        const int count = officeCounts.value(o.sid);
        b.addData(QStringList{QString::number(b.nextSerial()), o.name, in.detail ? Blank : QString::number(count)} +
                      cells,
                  o.sid);
        running += count;
        // Staff lines go straight into the list, past the builder: their amounts are already in
        // the office line and would otherwise be counted twice.
        if (in.detail)
            for (const StaffRow &s : staffByOffice.value(o.sid)) {
                ReportLine l;
                l.cells = QStringList{Blank, s.name + QStringLiteral("  "),
                                      s.post + QStringLiteral(" -") + s.status + QStringLiteral("_")} +
                          sumCells(s.sums);
                blocks.pack(l.cells);
                list.lines << l;
            }
    }
    // No further heading follows to close the last level. Its total needs no separator after it,
    // because the closing one comes next.
    if (!first && b.groupSums().paisa(totalCol) != 0) {
        b.addSeparator(inner);
        levelTotal(Blank);
    }
    b.addSeparator(closing);
    // Written even when no office was listed. In the summary form the count is the sum over the
    // listed offices.
    ReportLine &grand = b.addTotal({{0, Blank}, {1, CustomGrandLabel}});
    grand.cells[2] = in.detail ? Blank : QString::number(running);
    b.addSeparator(closing);
    return out;
}

} // namespace hv::disbursement
