#pragma once
// The main salary sheet: the serving staff of the chosen posts and offices,
// office by office, with the pay of the period (amounts by status, festival,
// dress, level and grade-month deductions, retirement, promotion and pay start
// inside the period) and the row totals with the automatic provident fund.
#include "calendar/money.h"
#include "salarysheet/rule.h"

#include <QStringList>

namespace hv::salarysheet {

// How a variant's row totals differ from the main sheet's GetTotal.
struct TotalOptions {
    bool autoPF = true;     // the provident fund of an AutoC post follows the fund rule
    bool oneMonth = false;  // the monthly items already hold the months
    bool gradeStep = false; // the row's hidden grade step counts in salary plus grade
};

class MainSheetRule : public SheetRule {
public:
    // Refuses (critical "Select School Level from school.") when neither "BL" nor "SL" is ticked.
    std::optional<StaffSelection> select(const SheetInputs &inputs, int selectedRid) const override;
    void fill(SheetRow &row, const StaffRecord &staff, const RuleContext &c) const override;
    // GetTotal.
    void recompute(SheetRow &row, const RuleContext &c) const override;
    bool deductionForm(const SheetRow &) const override { return true; }

    // The main sheet's staff conditions for the given office classes, before its
    // refusal: every listed condition and any extra ones, in the given order.
    static StaffSelection selection(const SheetInputs &inputs, int selectedRid, const QStringList &classes,
                                    const QString &orderBy, bool withRetirement = true, bool withLock = true);
    // GetTotal with a variant's differences.
    static void getTotal(SheetRow &row, const RuleContext &c, const TotalOptions &options);
    // The saved total the row's recomputation keeps (0: computed): the pending
    // one of a reloaded row, while months are set and the calculator is not writing.
    static double savedTotal(SheetRow &row, const RuleContext &c);

    // Cells 1 and 2 of a staff row: number and name; post, status and appointment date.
    static void nameCells(SheetRow &row, const StaffRecord &staff, const RuleContext &c);

    // The office level classes of the "BL" and "SL" boxes; empty when neither is ticked.
    static QStringList officeClasses(bool basic, bool secondary);
    // The level deduction L of a staff member: the flat amount of the post's class
    // and, for permanent staff, the grade months.
    // Exact, so that D rounds once.
    static ExactMoney levelDeduction(const StaffRecord &staff, const RuleContext &c);
    // The festival allowance of a staff member who is not permanent.
    static double festivalOfOthers(const StaffRecord &staff, const RuleContext &c);
    // The deduction D of a row whose monthly amount is m and festival cell f,
    // rounded once to the paisa.
    static Money deduction(const StaffRecord &staff, double m, double f, const ExactMoney &l, const RuleContext &c);
};

// The one instance the sheets use.
const MainSheetRule &mainSheetRule();

} // namespace hv::salarysheet
