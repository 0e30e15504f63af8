#pragma once
// Money amounts are doubles; these helpers give every window the same rounding,
// display and reading of typed amounts.
#include <QString>
#include <QStringView>

namespace hv {

// Rounds to the paisa, half away from zero, on the amount as written in decimal
// (its shortest round-trip form), so 2.675 gives 2.68 although the double lies
// just below 2.675. Never returns -0.
double RoundPaisa(double amount);

// Rounds to a whole number, half to even (2.5 gives 2, 3.5 gives 4).
double RoundWhole(double amount);

// "0.00" after RoundPaisa, e.g. "-1234.50".
QString FormatMoney(double amount);
// "#,##0.00" after RoundPaisa, e.g. "1,234,567.50".
QString FormatMoneyGrouped(double amount);
// "#,##.00" after RoundPaisa: grouped as above, but no digit stands before the
// point while the rupees are 0 (0 gives ".00", -0.5 gives "-.50").
QString FormatMoneyGroupedNoZero(double amount);

// The number at the start of a text: blanks before it are skipped, then an
// optional sign, digits with at most one ".", and an exponent "e"/"E" when digits
// follow it ("1e3" is 1000). Reading stops at the first character that cannot
// continue the number; no number gives 0 ("12abc" 12, "" 0, " -3.5x" -3.5).
// Hex/octal prefixes and blanks inside the number are not read.
// A number beyond the double range throws AppError(ErrOverflow).
double Val(QStringView text);

} // namespace hv
