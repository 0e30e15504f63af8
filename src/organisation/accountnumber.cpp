/*
 * Prints whole numbers below 1e15 in magnitude through qint64, everything else with 15 significant
 * digits.
 */
#include "organisation/accountnumber.h"

#include <cmath>

namespace hv {

QString accountNumberText(double bnum)
{
    if (std::isfinite(bnum) && std::floor(bnum) == bnum && std::fabs(bnum) < 1e15)
        return QString::number(qint64(bnum));
    return QString::number(bnum, 'g', 15);
}

} // namespace hv
