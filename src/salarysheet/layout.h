#pragma once
// The column layout of the salary sheet for n allowance headings: n + 21
// columns, the allowances between the head-teacher allowance and their sum, the
// last four hidden. Every other file names a column through this struct.
#include <QString>
#include <QStringList>

namespace hv::salarysheet {

// Columns have room for the allowance columns A1 to A8 of the staff and profile tables.
inline constexpr int MaxAllowances = 8;

struct SheetLayout {
    int n = 0; // allowance headings

    // Fixed positions before the allowances.
    static constexpr int Code = 0;        // office SID in a subtotal row
    static constexpr int Name = 1;
    static constexpr int Level = 2;
    static constexpr int Salary = 3;
    static constexpr int Grade = 4;
    static constexpr int SalaryGrade = 5; // salary + grade
    static constexpr int PF = 6;
    static constexpr int Ins = 7;
    static constexpr int Sum = 8;         // salary + grade + PF + insurance
    static constexpr int HMValue = 9;
    static constexpr int FirstAllowance = 10;
    // The first money column and the one after the net.
    static constexpr int FirstAmount = Salary;

    int allowance(int i) const { return FirstAllowance + i; } // i from 0 to n - 1
    int allowanceSum() const { return n + 10; }
    int gross() const { return n + 11; }
    int festival() const { return n + 12; }
    int dress() const { return n + 13; }
    int total() const { return n + 14; }
    int addDeduct() const { return n + 15; }
    int net() const { return n + 16; }
    // Hidden columns.
    int subtotalRow() const { return n + 17; }
    int status() const { return n + 18; }
    int office() const { return n + 19; }
    int localLevel() const { return n + 20; }

    int columnCount() const { return n + 21; }
    int lastAmount() const { return net(); }
    int amountCount() const { return lastAmount() - FirstAmount + 1; }
    bool isAmount(int column) const { return column >= FirstAmount && column <= lastAmount(); }
    bool isHidden(int column) const { return column >= subtotalRow() && column < columnCount(); }

    // The header row: the fixed headers and the allowance names in Allowance.SN order.
    QStringList headers(const QStringList &allowanceNames) const;
    // Width in twips of the columns that have one (0 for the hidden ones); -1: the grid's default.
    int widthTwips(int column) const;
};

// The most amount columns a layout has (eight allowances).
inline constexpr int MaxAmountColumns = MaxAllowances + 16 - SheetLayout::FirstAmount + 1;

// The number of allowance headings (rows of Allowance). More than eight cannot be
// laid out: AppError(ErrSubscriptOutOfRange) for the caller's error box.
int GetACount();

// The layout for n headings; more than eight throws as GetACount does.
SheetLayout layoutFor(int n);

} // namespace hv::salarysheet
