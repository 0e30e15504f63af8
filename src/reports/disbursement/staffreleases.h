#pragma once
// The staff-wise release report (window TeacherNikasa, "Teachers Nikasa
// Details"), free of widgets: the net pay of the saved salary profiles per
// instalment, per office (summary form, with a staff count) or per office and
// staff member (detail form), grouped by local level. Three grouped queries
// whatever the number of offices and staff: the offices, the sums per office
// and instalment, the sums per staff member and instalment.
#include "release/queries.h"
#include "reports/common/reportlist.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

namespace hv::disbursement {

// The office levels and staff statuses of the two tick frames.
QStringList staffLevels();
QStringList staffStatuses();
// TxtRC: "===;a}===", then the local-level names in name order.
QStringList staffLocalLevels(const QSqlDatabase &db);

// The columns of the summary or detail form; the window opens with the five
// instalment and total columns after serial and description.
QList<reports::ReportColumn> staffColumns(bool detail);
QList<reports::ReportColumn> staffOpeningColumns();

struct StaffInput {
    QStringList levels;    // ticked office levels
    QStringList statuses;  // ticked staff statuses
    QString localLevel;    // TxtRC: "===;a}===" every local level, else one name
    QString search;        // office-name prefix
    bool detail = false;
};

struct StaffOutcome {
    enum class Result { NoLevel, NoStatus, NoLocalLevel, Shown } result = Result::Shown;
    reports::ReportList list;
};

// Show: the refusals ("Select Resource Centre from the list." information
// icon; "Select Teacher'S Status from the list." and "Select Resource Center
// from the list." critical icon), else the list of the chosen form.
// progress, when given, hears the offices done of their number.
StaffOutcome staffReleases(const QSqlDatabase &db, const StaffInput &in,
                           const std::function<void(int done, int of)> &progress = {});
// Its statements: the offices, the sums per office and code, and in the
// detail form the sums per staff member and code.
QList<release::SqlPart> staffReleasesSql(const StaffInput &in);

// The export's criteria lines: local level, levels and statuses.
QStringList staffCriteria(const StaffInput &in);

} // namespace hv::disbursement
