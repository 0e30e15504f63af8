/*
 * Works out what a sheet row pays for part of a month and writes the figures back into the sheet.
 * build fills the item list from one row, the setters replace single amounts as text, and apply
 * finds the row again by tid_ rather than by its number, so the row may have moved in between. The
 * amounts stay text until total and apply read them as numbers.
 */
#include "salarysheet/partmonth.h"

#include "calendar/money.h"
#include "frame/context.h"
#include "salarysheet/legacy_strings.h"

namespace hv::salarysheet {

namespace {

// Sets PartCalcApplying while it lives, and clears it however Apply ends.
class Applying {
public:
    Applying() { ctx().partCalcApplying = true; }
    ~Applying() { ctx().partCalcApplying = false; }
    Applying(const Applying &) = delete;
    Applying &operator=(const Applying &) = delete;
};

} // namespace

void PartMonthCalc::build(const SalarySheet &sheet, int r, const QString &daysText)
{
    const SheetLayout &lay = sheet.layout();
    double days = 0;
    try {
        days = Val(daysText);
    } catch (...) {
        days = 0;
    }
    daysHeading_ = QString::number(days, 'g', 15) + CalcHeaderDays;
    items_.clear();
    // Cleared before the range check, so a row outside the sheet leaves no items and tid_ 0 rather
    // than those of the previous build.
    tid_ = 0;
    name_.clear();
    if (r < 0 || r >= sheet.rowCount())
        return;
    const SheetRow &row = sheet.row(r);
    tid_ = row.isStaff() ? row.tid : 0;
    name_ = sheet.cellText(r, SheetLayout::Name);

    QList<int> positions{SheetLayout::Salary, SheetLayout::Grade, SheetLayout::PF, SheetLayout::Ins,
                         SheetLayout::HMValue};
    for (int i = 0; i < lay.n; ++i)
        positions << lay.allowance(i);
    positions << lay.festival();
    for (int p : std::as_const(positions)) {
        PartMonthItem item;
        item.position = p;
        item.heading = sheet.headers().value(p);
        item.monthly = row.amount(p);
        // Monthly amount times days over 30: 3000 for 15 days gives 1500.
        item.forDays = Money::of(item.monthly).scaled({double(days)}, {30}).text();
        item.perMonth = p != lay.festival();
        items_.append(std::move(item));
    }
}

void PartMonthCalc::setForDays(int i, const QString &typed)
{
    if (i < 0 || i >= items_.size())
        return;
    const double v = Val(typed);
    items_[i].forDays = v > 0 ? FormatMoney(v) : QString();
}

void PartMonthCalc::setForDaysShown(int i, const QString &typed)
{
    if (i >= 0 && i < items_.size())
        items_[i].forDays = FormatMoney(Val(typed));
}

double PartMonthCalc::total() const
{
    Money sum;
    for (const PartMonthItem &item : items_)
        sum += Money::of(Val(item.forDays));
    return sum.value();
}

QString PartMonthCalc::totalText() const
{
    return FormatMoney(total());
}

bool PartMonthCalc::apply(SheetGrid &grid) const
{
    const Applying applying;
    const int r = grid.rowOfStaff(tid_);
    if (r < 0)
        return false;
    SalarySheet &sheet = grid.sheet();
    const SheetLayout &lay = sheet.layout();
    // The row's rule pays the monthly items for k months.
    const int k = sheet.monthsOf(r);
    sheet.markPartMonth(r);
    Money monthly, once;
    for (const PartMonthItem &item : items_) {
        Money v = Money::of(Val(item.forDays));
        if (item.perMonth) {
            // The share of one month is rounded before it is summed, so the total agrees with the
            // stored amounts times k: 1000 over 3 months is stored as 333 and counts as 999, not
            // 1000.
            v = ExactMoney(v).over(k).roundedWhole();
            monthly += v;
        } else {
            once += v;
        }
        sheet.setAmount(r, item.position, v.value());
    }
    const Money total = monthly * k + once;
    sheet.setAmount(r, lay.total(), total.value());
    // Set to 0 so that total and net can carry the same figure.
    sheet.setAmount(r, lay.addDeduct(), 0);
    sheet.setAmount(r, lay.net(), total.value());
    grid.refreshRow(r);
    grid.markCalculated(r);
    return true;
}

} // namespace hv::salarysheet
