/*
 * Builds a sheet that pays permanent staff one grade step and the provident fund on that step.
 * select narrows the main sheet's selection, fill derives the fund and its deduction from the
 * step, and recompute passes the row to the shared totals with the automatic fund off, which
 * leaves the fund to fill.
 */
#include "calendar/money.h"
#include "frame/prompter.h"
#include "salarysheet/legacy_strings.h"
#include "salarysheet/mainsheet.h"
#include "salarysheet/rules/variants.h"

namespace hv::salarysheet {

namespace {

class IncreasedGradeOnlyRule : public SheetRule {
public:
    std::optional<StaffSelection> select(const SheetInputs &in, int selectedRid) const override
    {
        const QStringList classes = MainSheetRule::officeClasses(in.basicOffices, in.secondaryOffices);
        if (classes.isEmpty()) {
            prompter().critical(MsgSelectSchoolLevel);
            return std::nullopt;
        }
        StaffSelection sel = MainSheetRule::selection(in, selectedRid, classes, VariantOrder);
        // The condition and its value are both appended last, so the placeholder and its parameter
        // keep the same position.
        sel.where += QStringLiteral(" AND t.Status = ?");
        sel.params << StatusPermanent;
        sel.mainSheetEvents = false;
        return sel;
    }

    void fill(SheetRow &row, const StaffRecord &s, const RuleContext &c) const override
    {
        MainSheetRule::nameCells(row, s, c);
        const double g = RoundPaisa(s.perGrade);
        // The step is paid on every post; only an AutoC post shows it in the grade cell.
        const bool shown = c.snapshot.autoC(s.post);
        row.setAmount(SheetLayout::Grade, shown ? g : 0);
        // Carries the step when the grade cell shows 0, so the two never both hold it. A step of
        // 200 on a post that is not AutoC leaves 0 in the cell and 200 here.
        row.gradeStep = shown ? 0 : g;
        // Always 10 %: the fund rule plays no part here.
        row.setAmount(SheetLayout::PF, PercentOfMoney(g, 10));
        // Reads the PF cell, so it must come after the line that sets it: a step of 200 makes the
        // fund 20. The deduction is negated because the add/deduct cell holds a signed amount.
        row.setAmount(c.snapshot.layout.addDeduct(),
                      (-fundShareDeduction(s, row.amount(SheetLayout::PF), c)).value());
    }

    void recompute(SheetRow &row, const RuleContext &c) const override
    {
        MainSheetRule::getTotal(row, c, {.autoPF = false, .gradeStep = true});
    }

    int staffCellColour(const SheetRow &, int column, const SheetLayout &lay) const override
    {
        return editableColour({SheetLayout::Salary, SheetLayout::Grade, SheetLayout::PF, SheetLayout::Ins,
                               SheetLayout::HMValue, SheetLayout::FirstAllowance, lay.festival(), lay.addDeduct()},
                              column);
    }

    bool deductionForm(const SheetRow &) const override { return true; }
};

} // namespace

const SheetRule &increasedGradeOnlyRule()
{
    static const IncreasedGradeOnlyRule rule;
    return rule;
}

} // namespace hv::salarysheet
