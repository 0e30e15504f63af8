/*
 * Builds a sheet that pays permanent staff their provident fund alone, and works out the share of
 * a fund to deduct when a staff date falls within the period. fill takes the fund from the staff
 * record and stores the deduction as a negative amount. recompute then copies the fund into the
 * sum cells, multiplies it by the months and adds the signed deduction. The grade step sheet uses
 * the same deduction on its own fund.
 */
#include "calendar/money.h"
#include "frame/prompter.h"
#include "salarysheet/legacy_strings.h"
#include "salarysheet/mainsheet.h"
#include "salarysheet/rules/variants.h"

namespace hv::salarysheet {

namespace {

bool inside(const QString &date, const SheetInputs &in)
{
    // Both ends are excluded, so a date equal to From or To counts as outside. The comparison is
    // of text, which follows the calendar only while dates are written year first with fixed
    // widths.
    return date > in.from && date < in.to;
}

class ProvidentFundOnlyRule : public SheetRule {
public:
    std::optional<StaffSelection> select(const SheetInputs &in, int selectedRid) const override
    {
        const QStringList classes = MainSheetRule::officeClasses(in.basicOffices, in.secondaryOffices);
        if (classes.isEmpty()) {
            prompter().critical(MsgSelectSchoolLevel);
            return std::nullopt;
        }
        StaffSelection sel = MainSheetRule::selection(in, selectedRid, classes, VariantOrder);
        sel.where += QStringLiteral(" AND t.Status = ?");
        sel.params << StatusPermanent;
        sel.mainSheetEvents = false;
        return sel;
    }

    void fill(SheetRow &row, const StaffRecord &s, const RuleContext &c) const override
    {
        MainSheetRule::nameCells(row, s, c);
        row.setAmount(SheetLayout::PF, s.pf);
        row.setAmount(c.snapshot.layout.addDeduct(),
                      (-fundShareDeduction(s, row.amount(SheetLayout::PF), c)).value());
    }

    // GetTotalPF.
    void recompute(SheetRow &row, const RuleContext &c) const override
    {
        if (!row.isStaff())
            return;
        const SheetLayout &lay = c.snapshot.layout;
        // Any other status gets 0, which also overwrites what the PF cell held.
        const double p = row.status == StatusPermanent ? row.amount(SheetLayout::PF) : 0;
        for (int column : {int(SheetLayout::SalaryGrade), int(SheetLayout::PF), int(SheetLayout::Sum), lay.gross()})
            row.setAmount(column, p);
        row.setAmount(lay.allowanceSum(), 0);
        const int months = c.inputs.months;
        // The calculator's amounts are already the fund of the days.
        const bool alone = months == 0 || c.partCalcApplying || row.partMonth;
        // A saved total other than 0 wins. Otherwise a fund of 300 over 3 months gives 900, while
        // 0 months, a calculator write or a part-month row keeps it at 300.
        if (const double saved = MainSheetRule::savedTotal(row, c))
            row.setAmount(lay.total(), saved);
        else
            row.setAmount(lay.total(), alone ? p : (Money::of(p) * months).value());
        row.setAmount(lay.net(), AddMoney(row.amount(lay.total()), row.amount(lay.addDeduct())));
    }

    int staffCellColour(const SheetRow &, int column, const SheetLayout &lay) const override
    {
        return editableColour({SheetLayout::Salary, SheetLayout::Grade, SheetLayout::PF, SheetLayout::Ins,
                               SheetLayout::HMValue, SheetLayout::FirstAllowance, lay.festival(), lay.addDeduct()},
                              column);
    }

    int monthsOf(const SheetRow &, const RuleContext &) const override { return 1; }

    QList<int> emptyAtLoad(const SheetLayout &lay) const override { return {lay.dress()}; }
    bool deductionForm(const SheetRow &) const override { return true; }
};

} // namespace

// Counts a month as 30 days and stays exact until the final rounding. With a fund of 300, 3 months
// and rdate 45 days after From, the deduction is 900 - 450 = 450; with none of the dates inside
// the period it is 0.
Money fundShareDeduction(const StaffRecord &s, double p, const RuleContext &c)
{
    const SheetInputs &in = c.inputs;
    const ExactMoney fund = ExactMoney::of(p);
    const auto forDays = [&](const QString &until) { return fund.times(daysBetween(in.from, until)).over(30); };
    ExactMoney d;
    if (inside(s.rdate, in))
        d = fund.times(in.months).minus(forDays(s.rdate));
    // The days before edate or adate are added to any rdate share. edate goes first and adate
    // counts only when edate is outside, so the two stretches are not both deducted.
    if (inside(s.edate, in))
        d = d.plus(forDays(s.edate));
    else if (inside(s.adate, in))
        d = d.plus(forDays(s.adate));
    return d.rounded();
}

const SheetRule &providentFundOnlyRule()
{
    static const ProvidentFundOnlyRule rule;
    return rule;
}

} // namespace hv::salarysheet
