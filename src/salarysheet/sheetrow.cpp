#include "salarysheet/sheetrow.h"

#include "calendar/money.h"

namespace hv::salarysheet {

double SheetRow::amount(int column) const
{
    return amounts.value(column - SheetLayout::FirstAmount);
}

void SheetRow::setAmount(int column, double value)
{
    const int i = column - SheetLayout::FirstAmount;
    if (i >= 0 && i < amounts.size())
        amounts[i] = RoundPaisa(value);
}

SheetRow makeRow(RowKind kind, const SheetLayout &layout)
{
    SheetRow r;
    r.kind = kind;
    r.amounts = QList<double>(layout.amountCount(), 0.0);
    return r;
}

} // namespace hv::salarysheet
