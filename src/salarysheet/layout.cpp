/*
 * Builds the header row and column widths of the salary sheet; layoutFor is where a heading count
 * is checked, and GetACount passes the stored count through it.
 */
#include "salarysheet/layout.h"

#include "calendar/error.h"
#include "frame/lookups.h"
#include "salarysheet/legacy_strings.h"

namespace hv::salarysheet {

QStringList SheetLayout::headers(const QStringList &allowanceNames) const
{
    QStringList h{HeaderCode, HeaderName,   HeaderLevel, HeaderSalary, HeaderGrade,
                  HeaderSum,  HeaderPF,     HeaderIns,   HeaderSum,    HeaderHMValue};
    // value(i) gives an empty header when there are fewer than n names, so the list keeps its n +
    // 21 entries.
    for (int i = 0; i < n; ++i)
        h << allowanceNames.value(i);
    h << HeaderAllowanceSum << HeaderGross << HeaderFestival << HeaderDress << HeaderTotal << HeaderAddDeduct
      << HeaderNet << HeaderSubtotalRow << HeaderStatus << HeaderOffice << HeaderLocalLevel;
    return h;
}

int SheetLayout::widthTwips(int column) const
{
    switch (column) {
    case Code:
        return 500;
    case Name:
        return 2500;
    case Level:
        return 2000;
    default:
        return isHidden(column) ? 0 : -1;
    }
}

SheetLayout layoutFor(int n)
{
    // Nine headings throw; a negative count is laid out as 0, which gives 21 columns.
    if (n > MaxAllowances)
        throw AppError(ErrSubscriptOutOfRange, MsgTooManyAllowances.arg(n));
    SheetLayout l;
    l.n = n < 0 ? 0 : n;
    return l;
}

int GetACount()
{
    return layoutFor(getAllowanceCount()).n;
}

} // namespace hv::salarysheet
