#pragma once
// An office's account number as every list and printout shows it.
#include <QString>

namespace hv {

// A BNum as a whole number without decimals or exponent ("1000000", not "1e+06");
// a value with a fraction keeps it.
QString accountNumberText(double bnum);

} // namespace hv
