#pragma once
// The custom release reports (window OtherReports, "Other Reports"), free of
// widgets: the releases between two dates grouped by date, instalment, bank,
// office or local level, or one line per office with a column per instalment.
// Each mode is one grouped query.
#include "release/queries.h"
#include "reports/common/reportlist.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

namespace hv::disbursement {

enum class CustomMode { Date, Nikasa, Bank, School, Resource, All };

// The mode of a mode word ("Date", "Nikasa", "Bank", "School", "Resource", "All").
std::optional<CustomMode> customModeOf(const QString &word);

struct CustomInput {
    QString from, to;  // tDate bounds as typed, both included
    QString choice;    // the mode's combo: "" or "===;a}===" chooses nothing
    QString search;    // an exact prefix of the mode's searched value
};

struct CustomOutcome {
    reports::ReportList list;
    int records = 0;   // result rows (offices in the mode All)
};

// The instalment codes of TxtNikasa, then the all marker.
QStringList customInstalments();
// The combos' lists: names in name order, then the all marker.
QStringList customBanks(const QSqlDatabase &db);
QStringList customOffices(const QSqlDatabase &db);
QStringList customLocalLevels(const QSqlDatabase &db);
// DateLoad: the first and last release dates; nothing when there is none.
std::optional<QPair<QString, QString>> customDateRange(const QSqlDatabase &db);

CustomOutcome customReport(const QSqlDatabase &db, CustomMode mode, const CustomInput &in);
// Its one statement.
release::SqlPart customReportSql(CustomMode mode, const CustomInput &in);

// "<n> Record(s)"
QString customRecordCount(int n);

// Preview: the list through OtherRepo (grouped modes) or OtherRepAll (All);
// "Record not found." (information icon) and false when the list is empty.
bool previewCustom(const reports::ReportList &list, CustomMode mode, const QString &from, const QString &to,
                   QWidget *parent);

} // namespace hv::disbursement
