#pragma once
// Staff lists and counts by status (window DarbandiStatus), free of widgets:
// the serving staff of the whole district whose status is picked, one line per
// staff member (LoadData, details) or one line per office with its count,
// grouped by local level (LoadDataSum, summary). One statement per list.
#include "frame/sqlparts.h"
#include "layouts/recordset.h"
#include "reports/common/reportlist.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace hv::staffreports {

// The picker's statuses, in list order (the contract status is not offered).
QStringList pickableStatuses();

QList<reports::ReportColumn> statusListColumns(bool summary);

struct StatusListInput {
    QStringList statuses; // picked, in list order
    bool summary = false;
};

struct StatusListOutcome {
    enum class Result { NoStatus, Shown } result = Result::Shown;
    reports::ReportList list;
};

SqlPart statusListSql(const StatusListInput &in);

// Show: "Select Resource Centre from the list." (information icon) with no
// status picked, else the list of the mode.
StatusListOutcome staffByStatus(const QSqlDatabase &db, const StatusListInput &in);

// The picked statuses as the list and the title write them: joined by commas.
QString statusesText(const QStringList &statuses);
// LblStatus of both layouts: "lzIfs b/aGbL ljj/)F -", the statuses and "_".
QString statusTitle(const QStringList &statuses);

// The preview's record set: F1 to F5 (details) or F1 to F4 (summary), one
// record per list line.
report::RecordSet statusListRecords(const reports::ReportList &list, bool summary);

} // namespace hv::staffreports
