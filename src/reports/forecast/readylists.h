#pragma once
// The six ready-made lists of the query window, free of widgets: each list's
// fixed statements on MainConn, its columns and its rows (heading, data,
// underline, line, subtotal and total rows with their looks), the text it puts
// into the query box and its count.
//
//   ReadyList l = loadData(hv::mainDb(), ListKind::School, QStringLiteral("PR"));
#include "frame/sqlparts.h"
#include "reports/common/reportlist.h"

#include <QSqlDatabase>
#include <QString>

namespace hv::forecast {

enum class ListKind { Resource, GLevel, Bank, School, Level, Status };

// "Resource", "GLevel", "Bank", "School", "Level", "Status".
QString listKindName(ListKind kind);

struct ReadyList {
    reports::ReportList list;
    QString queryText;   // for the query box: the statement of "Resource" and "School", else one blank
    int count = 0;
    QString countText() const; // "<count> Record(s)"
};

// Builds the list of kind. schoolLevelGroup ("PR", "SS", anything else: all)
// picks the staff of the "School" list. Throws AppError when a read fails.
ReadyList loadData(const QSqlDatabase &db, ListKind kind, const QString &schoolLevelGroup = {});

// The "School" list's statement for a level group.
QString schoolQuery(const QString &schoolLevelGroup);

// The "Level" list's one grouped read: per post, level class and status, the
// staff count with its female and male numbers.
SqlPart levelStatement();

// Female and male staff, not marked retired, of one post (by its key) and status.
struct FemaleMale {
    qint64 female = 0;
    qint64 male = 0;
};
FemaleMale loadFM(const QSqlDatabase &db, qint64 postId, const QString &status);

} // namespace hv::forecast
