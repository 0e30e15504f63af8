#pragma once
// The retirement list (window RetireMent, "Teachers Retirement Reports"),
// free of widgets: the staff whose retirement date falls in a date range,
// either marked retired or not yet, of one status or of all, by the office's
// account number. One statement per Show.
#include "frame/sqlparts.h"
#include "reports/common/reportlist.h"

#include <QSqlDatabase>
#include <QString>

namespace hv::staffreports {

struct RetirementInput {
    QString from, to;    // the date boxes' texts
    bool retired = true; // Option1: marked retired; Option2: not marked
    QString status;      // TxtType: ";a}" every status, else the exact code
};

struct RetirementOutcome {
    enum class Result { NoInitialDate, NoEndingDate, EndBeforeStart, Shown } result = Result::Shown;
    reports::ReportList list; // Shown only
};

// The nine columns (MakeColumn).
QList<reports::ReportColumn> retirementColumns();

// The one statement of a Show that passed its checks.
SqlPart retirementSql(const RetirementInput &in);

// Show: the three refusals (critical icon) in order, else the list.
RetirementOutcome retirementList(const QSqlDatabase &db, const RetirementInput &in);

// Lblcount: "<rows> hgf".
QString retirementCount(int rows);

} // namespace hv::staffreports
