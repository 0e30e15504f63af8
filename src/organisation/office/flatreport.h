#pragma once
// The printed office list window (FlatReport): offices filtered by local
// level, bank, office level and the beginning of the name; their export; and
// the printout grouped by local level through the layout FlatReports. It only
// reads. Free of widgets.
#include "organisation/office/officelist.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

namespace hv {
class ReportJob;
}

namespace hv::office {

// The six list columns.
const QList<ListColumn> &flatReportColumns();

// The level list of the window: five of the six codes ("cf=lj=" may be typed).
const QStringList &flatReportLevels();

struct FlatReportFilter {
    int rid = 0;   // 0: every local level
    int bid = 0;   // 0: every bank
    QString level; // empty: every level
    QString name;  // beginning of the office name
};

struct FlatReportRow {
    int sid = 0;
    QStringList texts;
};

// The list fill.
QList<FlatReportRow> loadFlatReport(const FlatReportFilter &filter);
QString flatReportCount(qsizetype rows); // "<n> Record(s)."

// The print record set (fields SN, Name, Address, Bcode, AcNo, Bank), grouped
// by local level.
report::RecordSet flatReportRecords(const FlatReportFilter &filter);

// The layout FlatReports with the office heading, column headings that name
// what this record set carries, and the records.
std::unique_ptr<ReportJob> flatReportJob(report::RecordSet records);

// The list as the export sees it.
ListData flatReportData(const QList<FlatReportRow> &rows);

} // namespace hv::office
