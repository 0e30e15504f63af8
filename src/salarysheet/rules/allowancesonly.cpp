/*
 * Fills a sheet with one kind of allowance for each staff row, already multiplied by the option's
 * own months. Staff are chosen through the main sheet's selection, without its events. fill puts
 * the amount in a single cell, and recompute hands the row to the shared totals as one month, so
 * the months are applied once, in fill.
 */
#include "calendar/money.h"
#include "frame/prompter.h"
#include "salarysheet/legacy_strings.h"
#include "salarysheet/mainsheet.h"
#include "salarysheet/rules/variants.h"

namespace hv::salarysheet {

namespace {

class AllowancesOnlyRule : public SheetRule {
public:
    std::optional<StaffSelection> select(const SheetInputs &in, int selectedRid) const override
    {
        const QStringList classes = MainSheetRule::officeClasses(in.basicOffices, in.secondaryOffices);
        if (classes.isEmpty()) {
            prompter().critical(MsgSelectSchoolLevel);
            return std::nullopt;
        }
        StaffSelection sel = MainSheetRule::selection(in, selectedRid, classes, VariantOrder);
        sel.mainSheetEvents = false;
        return sel;
    }

    void fill(SheetRow &row, const StaffRecord &s, const RuleContext &c) const override
    {
        const AllowanceOptions &o = c.inputs.allowance;
        MainSheetRule::nameCells(row, s, c);
        // The head-teacher allowance counts whatever the head-teacher flag says.
        if (o.other) {
            // Without allowance columns there is no cell for this amount, and the row gets none.
            // An amount of 500 for 3 months gives 1500, rounded after the multiplication.
            if (c.snapshot.layout.n > 0)
                row.setAmount(SheetLayout::FirstAllowance, ExactMoney::decimal(o.amount).times(o.months).rounded().value());
        } else {
            row.setAmount(SheetLayout::HMValue, ExactMoney::decimal(s.hmValue).times(o.months).rounded().value());
        }
    }

    // The amount already holds the option's months: one month, no automatic fund.
    void recompute(SheetRow &row, const RuleContext &c) const override
    {
        MainSheetRule::getTotal(row, c, {.autoPF = false, .oneMonth = true});
    }

    int staffCellColour(const SheetRow &, int column, const SheetLayout &lay) const override
    {
        return editableColour({SheetLayout::HMValue, SheetLayout::FirstAllowance, lay.dress(), lay.addDeduct()},
                              column);
    }

    // Must agree with oneMonth in recompute: the part-month calculator divides by this number, and
    // the period's months would shrink an amount that was never multiplied by them.
    int monthsOf(const SheetRow &, const RuleContext &) const override { return 1; }

    // A staff row's allowances after the first stay empty, and so does its salary plus grade.
    QList<int> emptyAtLoad(const SheetLayout &lay) const override
    {
        QList<int> empty{SheetLayout::SalaryGrade};
        // Starts at 1 because fill may write the first allowance: with n = 3, allowances 1 and 2
        // are listed.
        for (int i = 1; i < lay.n; ++i)
            empty << lay.allowance(i);
        return empty;
    }
};

} // namespace

const SheetRule &allowancesOnlyRule()
{
    static const AllowancesOnlyRule rule;
    return rule;
}

} // namespace hv::salarysheet
