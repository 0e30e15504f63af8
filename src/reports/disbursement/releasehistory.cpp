/*
 * Lists the releases of one office by date, with a column for each heading that has amounts and a
 * total per row. The headings are settled first, because their number and order fix the list
 * columns, the selected columns and the cells alike.
 */
#include "reports/disbursement/releasehistory.h"

#include "frame/lookups.h"
#include "frame/sql.h"
#include "release/queries.h"
#include "reports/common/releasequery.h"
#include "reports/disbursement/texts.h"

#include <QSqlQuery>

namespace hv::disbursement {

using namespace reports;

ReleaseHistory releaseHistory(const QSqlDatabase &db, int sid)
{
    ReleaseHistory h;
    h.officeName = textOr(scalar(db, QStringLiteral("SELECT Name FROM School WHERE SID = ?"), sid));
    if (h.officeName.isEmpty())
        h.officeName = NoneMarker;
    QList<release::Heading> all = release::loadHeadings(db);
    QList<int> ids;
    for (const release::Heading &head : all)
        ids << head.id;

    ReleaseFilter office;
    office.sids = {sid};
    // Office 0 stands for none: no headings are looked up, and the result has the fixed columns
    // but no lines.
    h.headings = sid == 0 ? QList<int>{} : nonZeroHeadings(db, office, ids);

    ReportList &list = h.list;
    list.columns << ReportColumn{DetailsSerial, 800} << ReportColumn{DetailsDate, 1500};
    for (int k = 0; k < h.headings.size(); ++k) {
        // The marker stays when the heading is not found or its name is empty.
        QString name = NoneMarker;
        for (const release::Heading &head : all)
            if (head.id == h.headings.at(k) && !head.name.isEmpty())
                name = head.name;
        list.columns << ReportColumn{QString::number(k + 1) + DetailsHeadingJoin + name, 2000, Align::Right};
    }
    list.columns << ReportColumn{DetailsTotal, 1800, Align::Right};
    if (h.headings.isEmpty())
        return h;

    const int n = int(h.headings.size());
    QList<int> sums;
    // Sums the heading columns and the row total: with 3 headings, columns 2 to 5.
    for (int c = 2; c < 2 + n + 1; ++c)
        sums << c;
    ListBuilder b(list, sums);
    office.nonZeroRows = true;
    const release::Conditions where = releaseConditions(office);
    // Heading amounts start at field 2, after SN and tDate; SN settles the order of releases on
    // the same date.
    QSqlQuery q = exec(db,
                       QStringLiteral("SELECT m.SN, m.tDate, %1 FROM Master m%2 ORDER BY m.tDate, m.SN")
                           .arg(release::headingColumns(h.headings, QStringLiteral("m")), where.where()),
                       where.params());
    while (q.next()) {
        QStringList cells{QString::number(b.nextSerial()), textOr(q.value(1))};
        qint64 total = 0;
        for (int k = 0; k < n; ++k) {
            const QString cell = money(doubleOr(q.value(2 + k)));
            // Adds the formatted cell in whole paisa, so the row total equals the sum of the
            // amounts shown.
            total += paisaOf(cell);
            cells << cell;
        }
        cells << money(double(total) / 100.0);
        b.addData(cells, intOr(q.value(0)));
    }
    QMap<int, int> own{{0, 5}, {1, 19}, {2 + n, 22}};
    const QList<int> separator = runs(list, 29, own);
    b.addSeparator(separator);
    b.addTotal({{0, Blank}, {1, DetailsTotalLabel}});
    b.addSeparator(separator);
    return h;
}

} // namespace hv::disbursement
