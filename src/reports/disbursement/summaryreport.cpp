/*
 * Turns the sums per office from officeSums() into a list grouped by local level, with a net for
 * each office. summaryReport() checks the dates, sets up the columns, sorts the offices and writes
 * them through a ListBuilder, which keeps the group and grand sums. Cells are placed by position,
 * so the ids from headingIds() and the columns from loadHeadings() must agree in number and order.
 */
#include "reports/disbursement/summaryreport.h"

#include "frame/kit/prompts.h"
#include "frame/sql.h"
#include "release/queries.h"
#include "reports/common/releasequery.h"
#include "reports/disbursement/texts.h"

#include <QColor>
#include <QHash>
#include <QSqlQuery>
#include <algorithm>

namespace hv::disbursement {

using namespace reports;

namespace {

// The names serve only as heading text; grouping goes by RID, so two levels of the same name stay
// apart.
QHash<int, QString> localLevelNames(const QSqlDatabase &db)
{
    QHash<int, QString> out;
    QSqlQuery q = exec(db, QStringLiteral("SELECT RID, Name FROM RCentre"));
    while (q.next())
        out.insert(q.value(0).toInt(), q.value(1).toString());
    return out;
}

} // namespace

QList<ReportColumn> summaryColumns(const QSqlDatabase &db)
{
    QList<ReportColumn> cols{{SerialHeading, 700}, {OfficeHeading, 3600}, {SummaryAccountHeading, 1600}};
    for (const release::Heading &h : release::loadHeadings(db))
        cols << ReportColumn{h.name, 1500, Align::Right};
    cols << ReportColumn{SummaryAdvanceHeading, 1400, Align::Right}
         << ReportColumn{SummaryBerujuHeading, 1400, Align::Right}
         << ReportColumn{SummaryNetHeading, 1600, Align::Right};
    return cols;
}

SummaryOutcome summaryReport(const QSqlDatabase &db, const QString &from, const QString &to, const QList<int> &rids,
                             const QString &search, const std::function<void(int, int)> &progress)
{
    SummaryOutcome out;
    if (from.isEmpty()) {
        showCritical(SelectFromDate);
        return out;
    }
    if (to.isEmpty()) {
        showCritical(SelectUptoDate);
        return out;
    }
    // This compares text, which matches the order of dates only when they are written year first
    // with padded parts: 2080-04-15 comes before 2080-12-01. Equal dates pass and give a range of
    // one day.
    if (from > to) {
        showCritical(InitialDateSmaller);
        return out;
    }
    const QList<int> headings = release::headingIds(db);
    // Set before the local levels are checked, so that NoLocalLevel still returns columns; a
    // refused date returns none.
    out.list.columns = summaryColumns(db);
    if (rids.isEmpty()) {
        showInfo(SelectResourceCentreFromList);
        out.result = SummaryOutcome::Result::NoLocalLevel;
        return out;
    }
    out.result = SummaryOutcome::Result::Shown;
    ReportList &list = out.list;
    const int n = int(headings.size());
    // With four headings they fill columns 3 to 6, advance is 7, beruju 8 and the net 9.
    const int netCol = 3 + n + 2;
    QList<int> summed;
    for (int c = 3; c <= netCol; ++c)
        summed << c;
    ListBuilder b(list, summed);

    SumsQuery q;
    q.filter.dateFrom = from;
    q.filter.dateTo = to;
    q.filter.rids = rids;
    if (!search.isEmpty())
        q.filter.namePrefix = search;
    q.headings = headings;
    QList<OfficeSums> rows = officeSums(db, q);
    // By local level, then as read (account number, then office).
    std::stable_sort(rows.begin(), rows.end(),
                     [](const OfficeSums &a, const OfficeSums &c) { return a.rid < c.rid; });
    const QHash<int, QString> levels = localLevelNames(db);

    const QList<int> sep = runs(list, 16, {{0, 5}, {1, 35}, {2, 13}});
    const QMap<int, QString> subtotalLabels{{0, Blank}, {1, SummaryTotalLabel}, {2, Blank}};
    // Between groups a net of 0 brings no subtotal, though the office lines stay.
    const auto closeGroup = [&](bool always) {
        if (always || b.groupSums().paisa(netCol) != 0) {
            b.addSeparator(sep);
            b.addSubtotal(subtotalLabels);
            b.addSeparator(sep);
        }
    };
    const QColor magenta(Qt::magenta);
    bool first = true;
    int done = 0;
    for (const OfficeSums &o : rows) {
        if (b.groupChanges(QString::number(o.rid))) {
            if (!first)
                closeGroup(false);
            first = false;
            b.addGroupHeading({{0, LocalLevelLabel}, {1, levels.value(o.rid)}}, magenta, true);
        }
        QStringList cells{QString::number(b.nextSerial()), o.name, o.acNo};
        // Worked out in whole paisa from the cells as shown: headings of 1000.00 and 500.00 less
        // 200.00 advance and 50.00 beruju are 150000 - 25000 = 125000, or 1250.00.
        qint64 net = 0;
        for (int k = 0; k < n; ++k) {
            cells << money(o.headings.value(k));
            net += paisaOf(cells.last());
        }
        cells << money(o.advance) << money(o.beruju);
        net -= paisaOf(cells.at(3 + n)) + paisaOf(cells.at(4 + n));
        cells << money(double(net) / 100.0);
        b.addData(cells, o.sid);
        if (progress)
            progress(++done, int(rows.size()));
    }
    // The last group gets its subtotal whatever its net, as does a result without offices.
    closeGroup(true);
    b.addBlank();
    if (b.grandSums().paisa(netCol) != 0) {
        b.addSeparator(sep);
        b.addTotal({{0, Blank}, {1, SummaryGrandLabel}, {2, Blank}});
        b.addSeparator(sep);
    }
    return out;
}

} // namespace hv::disbursement
