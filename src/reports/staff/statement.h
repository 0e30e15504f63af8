#pragma once
// One staff member's salary statement, free of widgets: the pay the person is
// due in a year at the current rates, then every salary row saved for the
// person, release by release in date order, with their totals. Two statements
// whatever the rows: the person and the salary rows with their offices joined.
#include "frame/sqlparts.h"
#include "reports/common/reportlist.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace hv::staffreports {

// The statement's columns (ListView1).
QList<reports::ReportColumn> statementColumns();

// The names a typed start finds: every staff member whose name begins with it
// (the typed text bound as a literal start), ordered by name.
struct StaffName {
    int tid = 0;
    QString name;
    int sid = 0;
    QString office; // School.Name of the present office; "%}g" when it has none
};
QList<StaffName> staffNames(const QSqlDatabase &db, const QString &typed);

// The statement of a staff member (LoadData); withSchool adds the office of
// each release row to its description.
reports::ReportList statementList(const QSqlDatabase &db, int tid, bool withSchool);

// The two statements of a statement: the person's current pay and the salary rows.
SqlPart statementPaySql(int tid);
SqlPart statementRowsSql(int tid);

// The particulars the printed statement's header shows, read at Show (inner
// joins through the present office and post; all empty when there is no row).
struct StatementPerson {
    QString office, post, status, appointed;
};
StatementPerson statementPerson(const QSqlDatabase &db, int tid);

// The list as the export writes it: a description's line break becomes a blank,
// so every row stays one spreadsheet row.
reports::ReportList statementForExport(reports::ReportList list);

} // namespace hv::staffreports
