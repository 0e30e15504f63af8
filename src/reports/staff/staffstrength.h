#pragma once
// Staff strength per office (window Darbandi), free of widgets: for the offices
// of the picked local levels, the serving staff on posts of the three counted
// classes, regular and relief apart, grouped by bank or by local level with
// group subtotals and a grand total. Two statements whatever the number of
// offices: the offices, and one count per office, post class and status.
#include "frame/sqlparts.h"
#include "reports/common/reportlist.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <functional>

namespace hv::staffreports {

// The ten columns of the list.
QList<reports::ReportColumn> strengthColumns();

struct StrengthInput {
    QList<int> localLevels;    // picked RCentre.RID
    QString search;            // start of the office name, matched literally
    bool byLocalLevel = false; // MnuByResource checked
};

struct StrengthOutcome {
    enum class Result { NoLocalLevel, Shown } result = Result::Shown;
    reports::ReportList list;
};

// The statements of a fill: the offices in list order, then the counts.
QList<SqlPart> strengthSql(const StrengthInput &in);

// Show: "Select Resource Centre from the list." (information icon) with no
// local level picked, else the list (LoadData by bank, LoadDataGr by local
// level). progress, when given, hears (offices written, offices) before the
// first office and after each one.
using Progress = std::function<void(int done, int total)>;
StrengthOutcome staffStrength(const QSqlDatabase &db, const StrengthInput &in, const Progress &progress = {});

} // namespace hv::staffreports
