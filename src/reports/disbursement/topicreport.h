#pragma once
// The selected-heading release report (window TopicReports, "Topic-wise
// Reports"), free of widgets: per office what it received under each ticked
// expense heading between two release dates, its total under them, its
// advances in the period and the net. One grouped query.
#include "reports/common/reportlist.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

namespace hv::disbursement {

// The heading list: "000" id, a blank and the heading's name, in id order.
struct HeadingItem {
    int id = 0;
    QString text;
};
QList<HeadingItem> topicItems(const QSqlDatabase &db);

// The columns for the ticked headings, in the order given (MakeColumn).
QList<reports::ReportColumn> topicColumns(const QSqlDatabase &db, const QList<int> &headingIds);

// Show: nothing after "Select Expenses heading(s)." (critical icon) when no
// heading is ticked. The dates bound tDate as text, both included, as typed.
std::optional<reports::ReportList> topicReport(const QSqlDatabase &db, const QString &from, const QString &to,
                                               const QList<int> &headingIds);

} // namespace hv::disbursement
