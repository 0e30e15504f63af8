#pragma once
// The office-wise disbursement summary (window SummaryReport, "Summary
// Reports"), free of widgets: for the ticked local levels and a range of
// release dates one line per office with its sum under every expense heading,
// its advances, its irregular amounts and the net, grouped by local level with
// subtotals and a grand total. One grouped query.
#include "reports/common/reportlist.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <functional>

namespace hv::disbursement {

// The columns for the headings of the catalogue (MakeColumn); with no heading
// only the advance, irregular-amount and net columns follow the office.
QList<reports::ReportColumn> summaryColumns(const QSqlDatabase &db);

struct SummaryOutcome {
    enum class Result { Refused, NoLocalLevel, Shown } result = Result::Refused;
    reports::ReportList list; // with NoLocalLevel: the columns, no lines
};

// Show: the refusals of the dates (critical icon) leave the list as it was;
// with no local level ticked "Select Resource Centre from the list."
// (information icon). progress is told each office written.
SummaryOutcome summaryReport(const QSqlDatabase &db, const QString &from, const QString &to,
                             const QList<int> &rids, const QString &search,
                             const std::function<void(int done, int of)> &progress = {});

} // namespace hv::disbursement
