#pragma once
// The relief contribution list (window DisasterTemplete), free of widgets:
// what the serving staff on the chosen posts give when each gives the salary
// of a number of days, per office (Show School) or per office and staff member
// (Show Details). Two statements whatever the number of offices: the offices,
// and the contributing staff of all of them.
#include "frame/sqlparts.h"
#include "layouts/recordset.h"
#include "reports/common/reportlist.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace hv::staffreports {

QList<reports::ReportColumn> reliefColumns();

// The school-level choices of TxtSType; a choice is required but changes no figure.
QStringList reliefSchoolLevels();

// The days box holds at most this many digits: any such number of days stays a
// whole number the contributions can be worked out with.
inline constexpr int ReliefDaysDigits = 9;

struct ReliefInput {
    QString schoolLevel; // TxtSType: empty when nothing is chosen
    QList<int> posts;    // ticked TLevel.SN
    QString days;        // TxtDay as typed; empty counts as 0, more digits than the box holds as its largest
    bool details = false;
};

struct ReliefOutcome {
    enum class Result { NoSchoolLevel, NoPost, Shown } result = Result::Shown;
    reports::ReportList list;
};

// A staff member's contribution: the salary of the days, a month counted as
// 30 days, rounded to whole rupees with halves to even (34.5 gives 34, 35.5 gives 36).
double reliefContribution(double salary, int days);

QList<SqlPart> reliefSql(const ReliefInput &in);

// Show School / Show Details: the two refusals ("Select School Level from the
// list.", "Select Levels from the list", critical icon), else the list.
ReliefOutcome reliefList(const QSqlDatabase &db, const ReliefInput &in);

// The print's record set: F1 to F7, one record per list line.
report::RecordSet reliefRecords(const reports::ReportList &list);

} // namespace hv::staffreports
