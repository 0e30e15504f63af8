/*
 * Puts edits on top of a sheet held by reference, which must outlive this object. An edit goes in
 * through setAmount, and the recomputation then climbs from staff row to office subtotal to sheet
 * total, each step reading what the one before wrote. The only state kept here is the set of
 * calculator rows and an index into the snapshot's staff. Both hold row or list positions of one
 * load, so loaded() has to follow every load before colours or status lines are asked for.
 */
#include "salarysheet/sheetgrid.h"

#include "calendar/money.h"
#include "frame/context.h"
#include "salarysheet/legacy_strings.h"

#include <QStringList>

namespace hv::salarysheet {

SheetGrid::SheetGrid(SalarySheet &sheet) : sheet_(sheet)
{
    loaded();
}

void SheetGrid::loaded()
{
    calculated_.clear();
    // Made when a status line first asks for it, not on every Show.
    staffIndex_.clear();
    indexed_ = false;
}

int SheetGrid::cellColour(int r, int column) const
{
    // The override spans the hidden columns up to the subtotal pointer as well; cells left of the
    // first amount keep the sheet's own colour.
    if (calculated_.contains(r) && column >= SheetLayout::FirstAmount && column <= layout().subtotalRow())
        return ColourCalculated;
    return sheet_.cellColour(r, column);
}

bool SheetGrid::canEdit(int r, int column) const
{
    // Row 0 holds the headings, so it is refused along with positions outside the sheet.
    if (r <= 0 || r >= sheet_.rowCount() || column < 0 || column >= sheet_.columnCount())
        return false;
    const int colour = cellColour(r, column);
    return colour == ColourEditable || colour == ColourCalculated;
}

bool SheetGrid::isStaffRow(int r) const
{
    return r > 0 && r < sheet_.rowCount() && sheet_.row(r).isStaff();
}

int SheetGrid::rowOfStaff(int tid) const
{
    if (tid <= 0)
        return -1;
    for (int r = 1; r < sheet_.rowCount(); ++r)
        if (sheet_.row(r).isStaff() && sheet_.row(r).tid == tid)
            return r;
    return -1;
}

void SheetGrid::writeCell(int r, int column, const QString &text)
{
    if (!isStaffRow(r) || !layout().isAmount(column))
        return;
    sheet_.setAmount(r, column, Val(text));
    refreshRow(r);
}

void SheetGrid::refreshRow(int r)
{
    if (isStaffRow(r)) {
        sheet_.recomputeRow(r);
        sheet_.columnTotal(sheet_.row(r).subtotalRow);
    }
    // Runs for a row that is no staff row too, so the sheet total is renewed whatever row is
    // passed.
    sheet_.grandTotal();
}

void SheetGrid::deleteRowValues(int r)
{
    if (!isStaffRow(r))
        return;
    const SheetLayout &lay = layout();
    // Sums such as gross and net are not listed: refreshRow derives them again once the amounts
    // are 0.
    QList<int> cleared{SheetLayout::Salary, SheetLayout::Grade, SheetLayout::PF, SheetLayout::Ins,
                       SheetLayout::HMValue, lay.festival(), lay.addDeduct()};
    for (int i = 0; i < lay.n; ++i)
        cleared << lay.allowance(i);
    for (int c : std::as_const(cleared))
        sheet_.setAmount(r, c, 0);
    refreshRow(r);
}

bool SheetGrid::columnDeletable(int column) const
{
    const SheetLayout &lay = layout();
    if (!lay.isAmount(column))
        return false;
    return column != SheetLayout::SalaryGrade && column != SheetLayout::Sum && column != lay.allowanceSum() &&
           column != lay.gross() && column != lay.total() && column != lay.net();
}

void SheetGrid::deleteColumnValue(int column)
{
    if (!columnDeletable(column))
        return;
    QList<int> offices;
    for (int r = 1; r < sheet_.rowCount(); ++r) {
        if (!sheet_.row(r).isStaff())
            continue;
        sheet_.setAmount(r, column, 0);
        sheet_.recomputeRow(r);
        const int s = sheet_.row(r).subtotalRow;
        // Comparing with the last entry is enough because an office's staff rows stand together:
        // pointers 4, 4, 4, 9, 9 give the list 4, 9. Each subtotal is then added up once, after
        // all its rows have changed.
        if (offices.isEmpty() || offices.last() != s)
            offices << s;
    }
    for (int s : std::as_const(offices))
        sheet_.columnTotal(s);
    sheet_.grandTotal();
}

void SheetGrid::markCalculated(int r)
{
    if (isStaffRow(r))
        calculated_.insert(r);
}

QString SheetGrid::GetStatus(int r, const QString &from, const QString &to) const
{
    const Snapshot *snap = sheet_.snapshot();
    if (!snap || !isStaffRow(r))
        return QStringLiteral(" ");
    // Built once per load, since a status line is wanted for one row at a time. The members are
    // mutable because this const method fills them.
    if (!indexed_) {
        for (qsizetype i = 0; i < snap->staff.size(); ++i)
            staffIndex_.insert(snap->staff.at(i).tid, int(i));
        indexed_ = true;
    }
    const auto it = staffIndex_.constFind(sheet_.row(r).tid);
    if (it == staffIndex_.constEnd())
        return QStringLiteral(" ");
    const StaffRecord &s = snap->staff.at(*it);
    // Dates are compared as text, which orders them rightly only while they are written year first
    // with fixed widths. A date equal to the period's start does not count, one equal to its end
    // does. Retirement is tested first, so it wins when both dates fall inside.
    if (s.rdate > from && s.rdate <= to)
        return StatusRetiring + s.rdate + OpenBracket + QString::number(daysBetween(from, s.rdate)) + StatusDaysPaid;
    // The joining day is itself paid, hence the 1 added: a difference of 20 days to the period's
    // end shows as 21.
    if (s.edate > from && s.edate <= to)
        return StatusJoining + s.edate + OpenBracket + QString::number(daysBetween(s.edate, to) + 1) +
               StatusDaysPaid;
    return StatusAppointed + s.edate + StatusFullPay;
}

QString SheetGrid::copyClipSalaryText(const OfficeIdentity &office, const QString &from, const QString &to,
                              const QHash<int, QString> &localLevelOfOffice) const
{
    const SheetLayout &lay = layout();
    QStringList lines{office.officeName, office.districtName, ExportPeriodLead + from + ExportPeriodJoin + to};
    for (int r = 0; r < sheet_.rowCount(); ++r) {
        QStringList cells;
        QString before;
        for (int c = 0; c < lay.columnCount(); ++c) {
            if (lay.isHidden(c))
                continue;
            QString text = sheet_.cellText(r, c);
            if (c == SheetLayout::Code)
                text.remove(CurrentRowMarker);
            if (r == 0) {
                const QString heading = text;
                if (c > 0 && heading == before)
                    text.clear();
                // Keeps the heading as it was before blanking, so of three equal neighbours only
                // the first is written. Hidden columns never reach this point and do not break
                // such a run.
                before = heading;
            }
            cells << text;
        }
        const SheetRow &row = sheet_.row(r);
        const QString tail = row.isSubtotal() ? localLevelOfOffice.value(row.sid, QStringLiteral(" "))
                                              : QStringLiteral(" ");
        lines << cells.join(QLatin1Char('\t')) + QLatin1Char('\t') + tail;
    }
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace hv::salarysheet
