#pragma once
// Query pieces the release, letter and report windows share. Money columns are
// named only from integer heading ids (hv::expenseColumnName), values travel as
// bound "?" parameters, and table and column texts come from code, never from
// what a user typed.
//
//   const QList<int> ids = release::headingIds(db);
//   release::Conditions where;
//   where.add(release::inList(QStringLiteral("m.Status"), statuses));
//   where.add(release::beginsWith(QStringLiteral("s.Name"), typed));
//   const QString sql = QStringLiteral("SELECT m.SID, %1 FROM Master m INNER JOIN School s ON s.SID = m.SID%2 GROUP BY m.SID")
//                           .arg(release::headingSums(ids, QStringLiteral("m")), where.where());
//   for (const QSqlRecord &r : hv::rows(db, sql, where.params())) ...
#include "frame/sqlparts.h"
#include "release/codes.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace hv::release {

// The shared query pieces, under the names the release code has always used.
using hv::beginsWith;
using hv::Conditions;
using hv::inList;
using hv::SqlPart;

// One expense heading (a row of Remarks).
struct Heading {
    int id = 0;          // RemID; its money column is Exp<id>
    QString name;        // Expenses ("" when Null)
    QString remark;      // Remarks ("" when Null)
    QString account;     // BN ("" when Null)
    QString level;       // Level as stored ("" when Null)
    bool isSalary = false;
    bool salaryRelated = false;
};

// The heading ids in RemID order.
QList<int> headingIds(const QSqlDatabase &db);
// Every heading in RemID order, in one query.
QList<Heading> loadHeadings(const QSqlDatabase &db);

// The money columns of the headings, in the given order: "Exp1, Exp2", or with
// a table alias "m.Exp1, m.Exp2". An id below 1 throws AppError(ErrInvalidArgument).
QString headingColumns(const QList<int> &ids, const QString &alias = {});
// The sums of those columns, each under its column's name:
// "SUM(m.Exp1) AS Exp1, SUM(m.Exp2) AS Exp2".
QString headingSums(const QList<int> &ids, const QString &alias = {});

// The rows of an instalment group, by the status column, under either rule
// (codes.h). EveryOtherCode's fourth group also takes a Null status.
SqlPart instalmentGroupCondition(const QString &statusColumn, InstalmentGroup group, FourthGroup rule);

// Whether a heading's money column is used, for every heading at once.
struct HeadingUse {
    int id = 0;
    bool columnExists = false;
    double sum = 0;           // the column's sum over Master (0 when Null or no rows)
    bool used = false;        // the sum, to the paisa, is not 0: listed as used
    bool holdsAmount = false; // some row holds a non-zero amount (amounts that cancel out count)
};

// One catalogue read and one query over Master for all the ids, whatever their
// number; a heading whose column is missing reads as free without an amount.
QList<HeadingUse> headingUse(const QSqlDatabase &db, const QList<int> &ids);

} // namespace hv::release
