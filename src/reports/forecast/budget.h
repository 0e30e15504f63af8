#pragma once
// The annual budget requirement, free of widgets: twelve months of pay per
// post level and status of the staff who have not retired, the dress and
// festival allowances and the forecast of the next grade step, grouped by
// level class with subtotals and a grand total.
#include "frame/sqlparts.h"
#include "reports/common/reportlist.h"

#include <QMap>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace hv::report {
class RecordSet;
}

namespace hv::forecast {

using reports::ReportList;

enum BudgetColumn {
    BSerial, BPost, BCount, BSalary, BGrade, BPF, BIns, BHead, BAllowance, BRemote, BDress, BFestival, BForecast, BTotal,
    BudgetColumnCount
};

// What the window hands over at Show.
struct BudgetInput {
    QString date;               // the effective date as typed, "yyyy÷mm÷dd"
    QString dress;              // the dress amount as typed
    QStringList dressStatuses;  // the statuses ticked to receive it
};

// The month of an effective date (its characters 6 and 7); a month that is not
// a number throws AppError(ErrTypeMismatch).
int effectiveMonth(const QString &date);
// Months 1 to 3 take the step off; every other month adds it.
bool deductMode(const QString &date);
// The forecast Fc of grade steps Q, to the paisa: deduct Q + 9 (Q + 10 % of Q),
// add 3 (Q + 10 % of Q).
double gradeForecast(double q, bool deduct);

// MakeColumn: the 14 columns, column 13 headed by the date's mode.
ReportList budgetColumns(const QString &date);

// GetRA for every post level and status at once: the monthly remote-area
// allowance of the staff who have not retired, each rounded to the paisa.
QMap<QPair<int, QString>, double> remoteAllowances(const QSqlDatabase &db);
// GetPerGrade's Q for every post level at once: the grade steps of the
// permanent staff not retired, appointed on or after the forecast date.
QMap<int, double> gradeSteps(const QSqlDatabase &db);

// The grouped source read: one row per post level and status of the staff not
// retired, in level-class, post and status order.
SqlPart budgetStatement();
// Every statement the list reads: the remote allowances, the grade steps and the source.
QList<SqlPart> budgetStatements();

// MakeColumn and LoadData: the whole list.
ReportList loadBudget(const QSqlDatabase &db, const BudgetInput &input);

// The print records F1 .. F14: every line but the separators.
report::RecordSet budgetRecords(const ReportList &list);

} // namespace hv::forecast
