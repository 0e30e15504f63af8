#pragma once
// Staff details with annual cost (window TeacherDetails, "Teacher Details"),
// free of widgets: every serving staff member of the four post-level groups
// (primary; lower secondary; basic; secondary with higher secondary), each
// group under its heading row, with the pay items as the register keeps them,
// the remote-area allowance, the monthly total, the festival and dress
// allowances and the annual cost. Pay comes from the current-pay core with
// this report's rule: grade, fund and insurance as stored for every status,
// the head-teacher allowance always, every allowance heading. One statement
// for the headings and one per group.
#include "frame/sqlparts.h"
#include "reports/common/reportlist.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace hv::staffreports {

// The staff record has eight allowance columns: the names of the first eight
// headings by SN.
QStringList allowanceHeadings(const QSqlDatabase &db);

// MakeColumn: the n + 20 columns and the empty row 1.
reports::ReportList teacherDetailsHeadings(const QStringList &allowances);

// The four post-level groups in order, each its level-class codes.
const QList<QStringList> &teacherDetailsGroups();
// The staff statement of one group with A1 .. An.
SqlPart teacherDetailsSql(int allowances, const QStringList &group);

// LoadData: clears list to its headings and fills it; dress is the dress
// allowance of permanent staff. Rows written before a failure stay.
void fillTeacherDetails(const QSqlDatabase &db, double dress, reports::ReportList &list);

// TxtPoshak on leaving: its number with "0.00" (no number: "0.00").
QString dressText(const QString &typed);
// The amount the box holds (0 when none).
double dressAmount(const QString &typed);

} // namespace hv::staffreports
