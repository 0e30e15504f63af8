#include "calendar/money.h"
#include "frame/context.h"
#include "frame/sqlparts.h"
#include "salarysheet/legacy_strings.h"
#include "salarysheet/mainsheet.h"
#include "salarysheet/rules/variants.h"
#include "schema/table.h"

#include <cmath>

namespace hv::salarysheet {

namespace {

bool zero(double v)
{
    return std::abs(v) < 0.005;
}

// Nothing paid: such a row fits every kind of sheet.
bool blank(const SavedAmounts &a, int n)
{
    for (int i = 0; i < n; ++i)
        if (!zero(a.allowances[i]))
            return false;
    for (double v : {a.salary, a.grade, a.pf, a.ins, a.hmValue, a.festival, a.poshak, a.gross, a.total,
                     a.signedDeduction})
        if (!zero(v))
            return false;
    return true;
}

// Whether a saved row has the shape rows of that kind of sheet have.
bool fits(RowVariant variant, const SavedAmounts &a, int n)
{
    double allowances = 0;
    bool anyAllowance = false;
    for (int i = 0; i < n; ++i) {
        allowances += a.allowances[i];
        anyAllowance = anyAllowance || !zero(a.allowances[i]);
    }
    const bool hidden = !zero(a.gross - (a.salary + a.grade + a.pf + a.ins + a.hmValue + allowances));
    const bool noPay = zero(a.salary) && zero(a.grade) && zero(a.ins) && zero(a.festival) && zero(a.poshak);
    switch (variant) {
    case RowVariant::Main:
        return !hidden;
    case RowVariant::ProvidentFundOnly:
        return noPay && zero(a.hmValue) && !anyAllowance && !hidden;
    case RowVariant::AllowancesOnly:
        return zero(a.salary) && zero(a.grade) && zero(a.ins) && zero(a.festival) && zero(a.pf) &&
               zero(a.total - a.gross - a.poshak);
    case RowVariant::IncreasedGradeOnly:
        return zero(a.salary) && zero(a.ins) && zero(a.hmValue) && !anyAllowance && zero(a.festival);
    case RowVariant::PromotionArrears:
        return noPay && zero(a.pf) && zero(a.hmValue) && !anyAllowance;
    }
    return false;
}

class SavedSheetRule : public SheetRule {
public:
    // Every saved row of the release under the chosen posts and saved offices,
    // in saved order; no office class, lock, stop or retirement applies. A row
    // whose staff member, post or office is gone cannot be chosen by them and
    // stays listed (a name search still needs the name).
    std::optional<StaffSelection> select(const SheetInputs &in, int) const override
    {
        const auto orGone = [](const SqlPart &chosen, const QString &gone) {
            return SqlPart{QStringLiteral("(%1 OR %2 IS NULL)").arg(chosen.sql, gone), chosen.params};
        };
        Conditions where;
        where.add(QStringLiteral("p.TrID = ?"), {ctx().salaryTranID});
        where.add(orGone(inList(QStringLiteral("t.") + qi(QStringLiteral("Level")), in.levels),
                         QStringLiteral("l.SN")));
        if (!in.search.isEmpty())
            where.add(beginsWith(QStringLiteral("t.Name"), in.search));
        where.add(orGone(inList(QStringLiteral("p.SID"), in.offices), QStringLiteral("s.SID")));
        StaffSelection sel;
        sel.where = where.joined();
        sel.params = where.params();
        sel.orderBy = QStringLiteral("p.SN");
        sel.savedRelease = ctx().salaryTranID;
        sel.mainSheetEvents = false;
        return sel;
    }

    // A release is saved from one kind of sheet: the first row that shows its kind
    // tells it. Rows that pay nothing at all are recomputed without the automatic
    // fund, so that they stay at nothing.
    void prepare(Snapshot &snapshot) const override
    {
        snapshot.sheetVariant = int(RowVariant::PromotionArrears);
        for (const StaffRecord &s : std::as_const(snapshot.staff)) {
            if (!s.saved)
                continue;
            if (!blank(*s.saved, snapshot.layout.n)) {
                double step = 0;
                snapshot.sheetVariant = int(savedVariant(*s.saved, snapshot.layout.n, &step));
                break;
            }
        }
    }

    void fill(SheetRow &row, const StaffRecord &s, const RuleContext &c) const override
    {
        const SheetLayout &lay = c.snapshot.layout;
        MainSheetRule::nameCells(row, s, c);
        if (!s.saved)
            return;
        const SavedAmounts &a = *s.saved;
        const bool permanent = s.status == StatusPermanent;
        row.setAmount(SheetLayout::Salary, a.salary);
        row.setAmount(SheetLayout::Grade, permanent ? a.grade : 0);
        row.setAmount(SheetLayout::PF, permanent ? a.pf : 0);
        row.setAmount(SheetLayout::Ins, permanent ? a.ins : 0);
        row.setAmount(SheetLayout::HMValue, a.hmValue);
        for (int i = 0; i < lay.n; ++i)
            row.setAmount(lay.allowance(i), a.allowances[i]);
        row.setAmount(lay.festival(), a.festival);
        row.setAmount(lay.dress(), a.poshak);
        row.setAmount(lay.total(), a.total);
        row.setAmount(lay.addDeduct(), a.signedDeduction);
        row.setAmount(lay.net(), a.net);
        row.pendingTotal = a.total;
        // A row that fits the release's kind is of that kind; any other shows its own.
        double step = 0;
        const RowVariant own = savedVariant(a, lay.n, &step);
        const RowVariant release = RowVariant(c.snapshot.sheetVariant);
        row.variant = int(fits(release, a, lay.n) ? release : own);
        row.gradeStep = step;
    }

    // Each row by the rule of the sheet that saved it.
    void recompute(SheetRow &row, const RuleContext &c) const override
    {
        ruleOfVariant(RowVariant(row.variant)).recompute(row, c);
    }

    int staffCellColour(const SheetRow &row, int column, const SheetLayout &lay) const override
    {
        QList<int> editable{SheetLayout::Salary, SheetLayout::HMValue, SheetLayout::FirstAllowance, lay.festival(),
                            lay.dress(), lay.addDeduct()};
        if (row.status == StatusPermanent)
            editable << SheetLayout::Grade << SheetLayout::PF << SheetLayout::Ins;
        return editableColour(editable, column);
    }

    // Each row writes its deduction as the sheet that saved it does.
    bool deductionForm(const SheetRow &row) const override
    {
        return ruleOfVariant(RowVariant(row.variant)).deductionForm(row);
    }

    int monthsOf(const SheetRow &row, const RuleContext &c) const override
    {
        return ruleOfVariant(RowVariant(row.variant)).monthsOf(row, c);
    }
};

} // namespace

RowVariant savedVariant(const SavedAmounts &a, int n, double *hiddenGradeStep)
{
    double allowances = 0;
    bool anyAllowance = false;
    for (int i = 0; i < n; ++i) {
        allowances += a.allowances[i];
        anyAllowance = anyAllowance || !zero(a.allowances[i]);
    }
    const double cells = a.salary + a.grade + a.pf + a.ins + a.hmValue + allowances;
    *hiddenGradeStep = 0;
    // Only an increased-grade row on a post without AutoC counts more than its cells.
    if (!zero(a.gross - cells) && zero(a.salary) && zero(a.ins) && zero(a.hmValue) && !anyAllowance) {
        *hiddenGradeStep = RoundPaisa(a.gross - cells);
        return RowVariant::IncreasedGradeOnly;
    }
    const bool noPay = zero(a.salary) && zero(a.grade) && zero(a.ins) && zero(a.festival) && zero(a.poshak);
    if (noPay && zero(a.pf) && zero(a.hmValue) && !anyAllowance)
        return RowVariant::PromotionArrears;
    if (noPay && !zero(a.pf) && zero(a.hmValue) && !anyAllowance)
        return RowVariant::ProvidentFundOnly;
    // The dress cell stays open on an allowances-only row: its total is the amount and the dress.
    if (zero(a.salary) && zero(a.grade) && zero(a.ins) && zero(a.festival) && zero(a.pf) &&
        zero(a.total - a.gross - a.poshak))
        return RowVariant::AllowancesOnly;
    if (zero(a.salary) && !zero(a.grade) && zero(a.ins) && zero(a.hmValue) && !anyAllowance && zero(a.festival) &&
        zero(a.poshak) && zero(a.pf - PercentOfMoney(a.grade, 10)))
        return RowVariant::IncreasedGradeOnly;
    return RowVariant::Main;
}

const SheetRule &ruleOfVariant(RowVariant variant)
{
    switch (variant) {
    case RowVariant::ProvidentFundOnly:
        return providentFundOnlyRule();
    case RowVariant::AllowancesOnly:
        return allowancesOnlyRule();
    case RowVariant::IncreasedGradeOnly:
        return increasedGradeOnlyRule();
    case RowVariant::PromotionArrears:
        return promotionArrearsRule();
    case RowVariant::Main:
        break;
    }
    return mainSheetRule();
}

const SheetRule &savedSheetRule()
{
    static const SavedSheetRule rule;
    return rule;
}

} // namespace hv::salarysheet
