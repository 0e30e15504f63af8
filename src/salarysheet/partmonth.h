#pragma once
// The part-month calculator, free of widgets: a staff row's pay items for a
// number of days at one thirtieth of the monthly amount a day, adjusted by
// the user, and written back into that staff member's row so that the row pays
// them over the sheet's months.
//
// The items follow the column layout: salary, grade, provident fund,
// insurance, head-teacher allowance, each allowance, festival. All but the
// festival are monthly: Apply spreads them over the months; the festival is a
// one-time amount and is written whole.
#include "salarysheet/sheetgrid.h"

#include <QList>
#include <QString>

namespace hv::salarysheet {

struct PartMonthItem {
    int position = 0;    // the sheet column
    QString heading;     // the sheet's heading of that column
    double monthly = 0;  // the row's amount
    QString forDays;     // the amount for the days, as shown; the user may change it
    bool perMonth = true;
};

class PartMonthCalc {
public:
    // MakeColumn: the items of sheet row r for the days in daysText (not a number: 0 days).
    void build(const SalarySheet &sheet, int r, const QString &daysText);

    // The staff member the items were built for (0: the row was no staff row).
    int tid() const { return tid_; }
    // The row's name cell.
    const QString &name() const { return name_; }
    // The heading of the amounts for the days: "15 lbgsf] /sd".
    const QString &daysHeading() const { return daysHeading_; }
    const QList<PartMonthItem> &items() const { return items_; }

    // The user's amount for item i: shown with "0.00" when above 0, else empty.
    void setForDays(int i, const QString &typed);
    // The same, written "0.00" whatever it is.
    void setForDaysShown(int i, const QString &typed);

    // GetTotal: the sum of the amounts for the days.
    double total() const;
    QString totalText() const;

    // Apply: writes the items into the row of the staff member the calculator was
    // built for, sets its total and net, recomputes it with its office and the
    // sheet total, and marks it as calculated. False (nothing written) when that
    // row is no longer on the sheet. PartCalcApplying is set meanwhile.
    bool apply(SheetGrid &grid) const;

private:
    int tid_ = 0;
    QString name_;
    QString daysHeading_;
    QList<PartMonthItem> items_;
};

} // namespace hv::salarysheet
