#pragma once
// The requirement-against-release analysis (window AnalysisReport, "Analysis
// Reports"), free of widgets: per office the serving staff of one post-level
// group and status, what they require for some months (or at a flat amount
// per person) and what the ticked headings released up to a date. Three
// queries whatever the number of offices: the offices, the staff counts
// grouped by office, the releases grouped by office.
#include "release/queries.h"
#include "reports/common/reportlist.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

namespace hv::disbursement {

// The level groups and statuses as the drop-down lists offer them.
QStringList analysisLevelGroups();
QStringList analysisStatuses();

// The post levels (TLevel.SN, ascending) of a level group; the joint
// secondary group takes both secondary classes.
QList<int> postLevelsOf(const QSqlDatabase &db, const QString &group);

// The release dates, ascending, on which the releases to existing offices
// do not sum to 0.
QStringList analysisDates(const QSqlDatabase &db);

// The seven columns (MakeColumn).
QList<reports::ReportColumn> analysisColumns();

struct AnalysisInput {
    QString group;          // level group chosen ("" none)
    QList<int> postLevels;  // of the group, as LblLevel shows them
    QString status;         // status chosen ("" none)
    double months = 0;
    double perPerson = 0;   // wins over months when greater than 0
    int rid = 0;            // 0: every local level
    QString date;           // releases up to it, as text; "": every release
    QList<int> headings;    // ticked, in list order
};

// Show: nothing after the refusals (critical icon), checked in order: level
// group (also one without post levels), status, months and amount, headings.
std::optional<reports::ReportList> analysisReport(const QSqlDatabase &db, const AnalysisInput &in);
// Its statements: the offices, the staff per office, the releases per office.
QList<release::SqlPart> analysisSql(const AnalysisInput &in);

} // namespace hv::disbursement
