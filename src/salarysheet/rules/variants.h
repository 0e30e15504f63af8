#pragma once
// The sheets besides the main one, each a rule on the one sheet core: the
// reload of a saved release, provident fund only, allowances only, increased
// grade only and promotion arrears.
#include "salarysheet/rule.h"

namespace hv::salarysheet {

// The kinds of sheet a saved row can come from; a reloaded row is recomputed
// by the rule of its own kind.
enum class RowVariant : int { Main = 0, ProvidentFundOnly, AllowancesOnly, IncreasedGradeOnly, PromotionArrears };

// Editing a saved release: its saved rows under their saved offices, in saved order.
const SheetRule &savedSheetRule();
// The serving permanent staff's monthly provident fund, less the days not served.
const SheetRule &providentFundOnlyRule();
// One allowance for the months of the option frame.
const SheetRule &allowancesOnlyRule();
// One grade step with a 10 % fund on it, less the fund of the days not served.
const SheetRule &increasedGradeOnlyRule();
// The arrears of the pay rises inside the period, plus 10 %.
const SheetRule &promotionArrearsRule();

// The rule that recomputes rows of a kind.
const SheetRule &ruleOfVariant(RowVariant variant);

// The kind of sheet a saved row came from, read from its saved cells, and the
// grade step it counted without showing it (increased grade on a post without AutoC).
RowVariant savedVariant(const SavedAmounts &saved, int n, double *hiddenGradeStep);

// The order of the variants' rows: local level, account number, office, staff member.
inline const QString VariantOrder = QStringLiteral("s.RID, s.BNum NULLS FIRST, s.SID, t.TID");

// D of a fund share p: the fund of the days not served when the staff member
// retires, starts pay or is appointed strictly inside the period.
Money fundShareDeduction(const StaffRecord &staff, double p, const RuleContext &c);

} // namespace hv::salarysheet
