#pragma once
// The release history of one office (window ShowDetails, "Show Details"),
// free of widgets: every release row of the office date by date, with a
// column for each heading the office has received money under, a total per
// row and the closing separator and total rows.
#include "reports/common/reportlist.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace hv::disbursement {

struct ReleaseHistory {
    QString officeName;         // Text1: "%}g" when the office does not exist
    QList<int> headings;        // the headings with a column, in id order
    reports::ReportList list;
};

// The headings whose amounts for the office sum to other than 0 (to the
// paisa; amounts that cancel out give no column); then the office's rows
// whose Total is not 0, by date (rows of one date by their serial), each with
// its own serial and the sum of its amounts as shown. No rows at all when no
// heading has an amount. Three queries.
ReleaseHistory releaseHistory(const QSqlDatabase &db, int sid);

} // namespace hv::disbursement
