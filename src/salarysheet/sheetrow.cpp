/*
 * Finds an amount's slot by subtracting FirstAmount from its sheet column. Columns outside the
 * row's amounts read 0 and ignore writes, so amountCount, which makeRow sets, must be in place
 * before setAmount.
 */
#include "salarysheet/sheetrow.h"

#include "calendar/money.h"

namespace hv::salarysheet {

double SheetRow::amount(int column) const
{
    const int i = column - SheetLayout::FirstAmount;
    return i >= 0 && i < amountCount ? amounts[std::size_t(i)] : 0.0;
}

void SheetRow::setAmount(int column, double value)
{
    const int i = column - SheetLayout::FirstAmount;
    if (i >= 0 && i < amountCount)
        amounts[std::size_t(i)] = RoundPaisa(value);
}

bool SheetRow::shownEmpty(int column) const
{
    const int i = column - SheetLayout::FirstAmount;
    // The mask has 64 bits, and a shift by 64 or more is undefined.
    return i >= 0 && i < 64 && (emptyCells >> i & 1) != 0;
}

void SheetRow::showEmpty(int column)
{
    const int i = column - SheetLayout::FirstAmount;
    if (i >= 0 && i < 64 && i < amountCount)
        emptyCells |= quint64(1) << i;
}

// setAmount leaves the bit alone, so only this call clears it.
void SheetRow::showAmount(int column)
{
    const int i = column - SheetLayout::FirstAmount;
    if (i >= 0 && i < 64)
        emptyCells &= ~(quint64(1) << i);
}

SheetRow makeRow(RowKind kind, const SheetLayout &layout)
{
    SheetRow r;
    r.kind = kind;
    r.amountCount = layout.amountCount();
    return r;
}

} // namespace hv::salarysheet
