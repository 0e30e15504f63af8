/*
 * Builds the topic-wise release report from the heading ids ticked by the user. topicColumns lays
 * out the columns, officeSums supplies one set of sums per office, and topicReport turns them into
 * rows with total, advance and net before closing with a total line between separators. The cells
 * follow the column order by position, so a change to the columns must be matched in the row code
 * and in the index arithmetic.
 */
#include "reports/disbursement/topicreport.h"

#include "frame/kit/prompts.h"
#include "release/queries.h"
#include "reports/common/releasequery.h"
#include "reports/disbursement/comprehensive.h"
#include "reports/disbursement/texts.h"

#include <QHash>

namespace hv::disbursement {

using namespace reports;

QList<HeadingItem> topicItems(const QSqlDatabase &db)
{
    QList<HeadingItem> out;
    // The name goes in last, so a percent sign within it is not taken for a place marker. Id 7
    // gives "007" before the name.
    for (const release::Heading &h : release::loadHeadings(db))
        out << HeadingItem{h.id, QStringLiteral("%1 %2").arg(h.id, 3, 10, QLatin1Char('0')).arg(h.name)};
    return out;
}

QList<ReportColumn> topicColumns(const QSqlDatabase &db, const QList<int> &headingIds)
{
    QHash<int, QString> names;
    for (const release::Heading &h : release::loadHeadings(db))
        names.insert(h.id, h.name);
    // Four fixed columns come first, so heading k stands in column 4 + k; total, advance and net
    // follow the last heading.
    QList<ReportColumn> cols{{QStringLiteral("SID"), 0, Align::Left, true},
                             {SerialHeading, 800},
                             {OfficeHeading, 3600},
                             {TopicAccountHeading, 1400}};
    for (int id : headingIds)
        cols << ReportColumn{names.value(id, TopicMissingHeading), 1500, Align::Right};
    cols << ReportColumn{TopicTotalHeading, 1500, Align::Right} << ReportColumn{TopicAdvanceHeading, 1500, Align::Right}
         << ReportColumn{TopicNetHeading, 1500, Align::Right};
    return cols;
}

std::optional<ReportList> topicReport(const QSqlDatabase &db, const QString &from, const QString &to,
                                      const QList<int> &headingIds)
{
    if (headingIds.isEmpty()) {
        showCritical(SelectExpensesHeadings);
        return std::nullopt;
    }
    ReportList list;
    list.columns = topicColumns(db, headingIds);
    const int n = int(headingIds.size());
    // With three headings they fill columns 4 to 6, total is 7, advance 8 and net 9, so columns 4
    // to 9 are summed.
    const int netCol = 4 + n + 2;
    QList<int> summed;
    for (int c = 4; c <= netCol; ++c)
        summed << c;
    ListBuilder b(list, summed);

    SumsQuery q;
    q.filter.dateFrom = from;
    q.filter.dateTo = to;
    q.headings = headingIds;
    int serial = 0;
    for (const OfficeSums &o : officeSums(db, q)) {
        QStringList cells{QString::number(o.sid), QString(), o.name, o.acNo};
        qint64 total = 0;
        for (int k = 0; k < n; ++k) {
            // The total is added up from the formatted cell in whole paisa, so it agrees with the
            // figures printed in the row.
            cells << money(o.headings.value(k));
            total += paisaOf(cells.last());
        }
        // Only offices the ticked headings gave something to; advances alone never list one.
        if (total <= 0)
            continue;
        // Numbered after the skip above, so omitted offices leave no gap; the first listed office
        // gets "0001".
        cells[1] = QStringLiteral("%1").arg(++serial, 4, 10, QLatin1Char('0'));
        // Taken through the same text rounding as the headings. A total of 1000.00 with an advance
        // of 250.00 leaves a net of 750.00, and a larger advance makes the net negative.
        const qint64 advance = paisaOf(money(o.advance));
        cells << money(double(total) / 100.0) << money(double(advance) / 100.0)
              << money(double(total - advance) / 100.0);
        b.addData(cells, o.sid);
    }
    QMap<int, int> own{{0, 9}, {1, 13}, {2, 43}, {3, 14}};
    const QList<int> sep = runs(list, 13, own);
    const auto separator = [&] {
        ReportLine &l = b.addSeparator(sep);
        l.cells[0] = QString(9, QLatin1Char('='));
    };
    separator();
    b.addTotal({{0, Blank}, {1, Blank}, {2, TopicTotalLabel}, {3, Blank}});
    separator();
    return list;
}

} // namespace hv::disbursement
