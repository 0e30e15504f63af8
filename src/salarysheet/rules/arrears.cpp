#include "calendar/legacy_strings.h"
#include "calendar/money.h"
#include "frame/prompter.h"
#include "schema/table.h"
#include "organisation/office/texts.h"
#include "salarysheet/legacy_strings.h"
#include "salarysheet/mainsheet.h"
#include "salarysheet/rules/variants.h"

namespace hv::salarysheet {

namespace {

// GetPlus over every event of the window (From, end], in the order of their dates.
double arrears(const Snapshot &snapshot, int tid, const QString &from, const QString &end)
{
    const QString untouched = legacy::kUntouchedDate.toString();
    if (end == untouched)
        return 0;
    Money sum;
    for (const PromotionEvent &e : snapshot.serviceEvents.value(tid)) {
        if (!(e.adate > from && e.adate <= end) || e.adate == untouched)
            continue;
        const int days = daysBetween(e.adate, end);
        if (days <= 0 || e.rise <= Money())
            continue;
        // a = rise / 30 x days, then a + 10 % of a, to whole rupees at the end only
        sum += ExactMoney(e.rise).times(days).over(30).times(110).over(100).roundedWhole();
    }
    return sum.value();
}

class PromotionArrearsRule : public SheetRule {
public:
    std::optional<StaffSelection> select(const SheetInputs &in, int selectedRid) const override
    {
        QStringList classes = MainSheetRule::officeClasses(in.basicOffices, in.secondaryOffices);
        if (classes.isEmpty()) {
            prompter().critical(MsgSelectSchoolLevel);
            return std::nullopt;
        }
        classes.removeAll(office::LevelOther);
        StaffSelection sel = MainSheetRule::selection(in, selectedRid, classes, VariantOrder, false, false);
        // One list of promoted staff, not a look-up per staff row.
        sel.where += QStringLiteral(" AND t.TID IN (SELECT e.TID FROM PIProfile e WHERE e.%1 = ?)")
                         .arg(qi(QStringLiteral("Action")));
        sel.params << PromotionAction;
        sel.mainSheetEvents = false;
        sel.serviceEvents = true;
        return sel;
    }

    void fill(SheetRow &row, const StaffRecord &s, const RuleContext &c) const override
    {
        const SheetInputs &in = c.inputs;
        MainSheetRule::nameCells(row, s, c);
        const QString end = s.rdate > in.from && s.rdate < in.to ? s.rdate : in.to;
        // Arrears are an amount added: a positive value in the add/deduct cell.
        row.setAmount(c.snapshot.layout.addDeduct(), arrears(c.snapshot, s.tid, in.from, end));
    }

    // Without the automatic fund: a "Value" rate would pay a fund on arrears.
    void recompute(SheetRow &row, const RuleContext &c) const override
    {
        MainSheetRule::getTotal(row, c, {.autoPF = false});
    }

    int staffCellColour(const SheetRow &row, int column, const SheetLayout &lay) const override
    {
        QList<int> editable{SheetLayout::Salary, SheetLayout::HMValue, SheetLayout::FirstAllowance, lay.festival(),
                            lay.addDeduct()};
        if (row.status == StatusPermanent)
            editable << SheetLayout::Grade << SheetLayout::PF << SheetLayout::Ins;
        return editableColour(editable, column);
    }

    QList<int> emptyAtLoad(const SheetLayout &lay) const override { return {lay.dress()}; }
};

} // namespace

const SheetRule &promotionArrearsRule()
{
    static const PromotionArrearsRule rule;
    return rule;
}

} // namespace hv::salarysheet
