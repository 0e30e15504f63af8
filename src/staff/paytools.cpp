/*
 * Holds the arithmetic and the cell store behind the pay grids. PayTable keeps amounts as
 * formatted text, and number() turns them back into values when a sum needs them. Its cells and
 * colours are two grids of the same shape, which reset() and appendRow() must change together,
 * because one range check serves both.
 */
#include "staff/paytools.h"

#include "staff/legacy_strings.h"

#include "calendar/money.h"
#include "frame/sql.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace hv::staff {

// Raises a grade to the next full step: 250 with step 100 leaves 50, so it counts 2 + 1 steps and
// gives 300, while 300 stays 300. A step that is zero, negative or not a number gives 0.
double wholeSteps(double g, double s)
{
    if (!(s > 0))
        return 0;
    const auto whole = [](double v) { return static_cast<long long>(RoundWhole(v)); };
    const long long divisor = whole(s);
    // A step below half a rupee has no whole divisor: no remainder to round up.
    const long long r = divisor == 0 ? 0 : whole(g) % divisor;
    const double steps = r > 0 ? (g - double(r)) / s + 1 : g / s;
    return steps * s;
}

PfRule PfRule::read(const QSqlDatabase &db)
{
    PfRule rule;
    if (const auto r = firstRow(db, QStringLiteral("SELECT PF, PFType FROM OtherSetting"))) {
        rule.any_ = true;
        rule.pf_ = doubleOr(r->value(0));
        // Any text other than exactly "Percent" makes pf_ a fixed amount. With pf_ 10, of(20000)
        // is 2000 as a percentage and 10 as a fixed amount.
        rule.percent_ = textOr(r->value(1)) == QLatin1String("Percent");
    }
    return rule;
}

double PfRule::of(double amount) const
{
    if (!any_)
        return 0;
    return percent_ ? PercentOfMoney(amount, pf_) : pf_;
}

void PayTable::reset(const QStringList &h, int rows)
{
    headings = h;
    // A table has at least one row, so reset(h, 0) gives one blank line.
    rows = std::max(rows, 1);
    cells = QList<QStringList>(rows, QStringList(h.size()));
    colours = QList<QList<CellColour>>(rows, QList<CellColour>(h.size(), CellColour::Sheet));
}

int PayTable::appendRow()
{
    // The row takes its width from headings, so reset() has to set those first.
    cells.append(QStringList(headings.size()));
    colours.append(QList<CellColour>(headings.size(), CellColour::Sheet));
    return int(cells.size() - 1);
}

QString PayTable::text(int row, int column) const
{
    // An out-of-range cell reads as empty, and set() ignores one, so callers may pass -1 for no
    // row.
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return {};
    return cells.at(row).at(column);
}

double PayTable::number(int row, int column) const
{
    QString t = text(row, column);
    t.remove(RowMark);
    return Val(t);
}

void PayTable::set(int row, int column, const QString &t)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return;
    cells[row][column] = t;
}

void PayTable::setAmount(int row, int column, double amount)
{
    set(row, column, FormatMoney(amount));
}

void PayTable::showZero(int row, int column)
{
    // Replaces the text of a cell that reads as 0 with a formatted zero; other amounts stay as
    // they are.
    if (column < columnCount() && number(row, column) == 0)
        setAmount(row, column, 0);
}

CellColour PayTable::colour(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return CellColour::Sheet;
    return colours.at(row).at(column);
}

void PayTable::paint(int row, int column, CellColour c)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return;
    colours[row][column] = c;
}

QString editedCellText(const QString &typed)
{
    const double v = Val(typed);
    // Zero and negative entries blank the cell instead of being stored.
    return v > 0 ? FormatMoney(v) : QString();
}

int idOfCell(const QString &cell)
{
    QString t = cell;
    t.remove(RowMark);
    // Only the part before the first space counts, so "57 A" gives 57.
    return int(Val(t.section(QLatin1Char(' '), 0, 0)));
}

} // namespace hv::staff
