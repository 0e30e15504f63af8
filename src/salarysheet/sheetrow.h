#pragma once
// One row of the salary sheet. Amounts are numbers rounded to the paisa; the
// texts the grid shows are made from them (SalarySheet::cellText).
#include "salarysheet/layout.h"

#include <QString>
#include <array>

namespace hv::salarysheet {

enum class RowKind {
    Header,    // row 0
    Separator, // grey row before each office
    Subtotal,  // one per office: the sums of its staff rows
    Staff,
    Blank,     // the closing row, and row 1 of a sheet without offices
};

// Cell colours as the grid stores them (0x00BBGGRR).
enum CellColour : int {
    ColourSheet = 8438015,     // light orange: every data cell not marked otherwise
    ColourEditable = 16777215, // white: the cells the user may type into
    ColourSeparator = 12632256,
    ColourDeduction = 255,     // red salary-plus-grade cell of a row with a deduction
};

struct SheetRow {
    RowKind kind = RowKind::Blank;
    int sid = 0;         // subtotal and staff rows
    int rid = 0;         // staff rows: the office's local level
    int tid = 0;         // staff rows
    int post = 0;        // staff rows: TLevel.SN
    int subtotalRow = 0; // staff rows: their office's subtotal row; a subtotal row: itself
    QString status;      // staff rows: the status code
    QString name;        // cell 1
    QString level;       // cell 2
    // Columns SheetLayout::FirstAmount .. net, held in the row: a district's sheet
    // has tens of thousands of rows, and none needs a block of its own.
    std::array<double, MaxAmountColumns> amounts{};
    int amountCount = 0;
    // What the rule that filled the row keeps for its own recomputation.
    int variant = 0;         // a reloaded row: the kind of sheet that saved it
    double gradeStep = 0;    // a grade step counted in salary plus grade but not shown in the grade cell
    double pendingTotal = 0; // a reloaded row's saved total, for its first recomputation only
    bool partMonth = false;  // the part-month calculator filled the row
    // How a load wrote cells that hold 0: some sheets leave cells empty (they still
    // read 0), and the deduction form writes "-0.00". A write or a visit shows "0.00".
    quint64 emptyCells = 0;      // a bit per amount column
    bool minusZero = false;      // a staff row's add/deduct cell at 0 reads "-0.00"

    bool isStaff() const { return kind == RowKind::Staff; }
    bool isSubtotal() const { return kind == RowKind::Subtotal; }

    // An amount cell (0 for a row without amounts).
    double amount(int column) const;
    // Writes an amount cell, rounded to the paisa.
    void setAmount(int column, double value);

    bool shownEmpty(int column) const;
    void showEmpty(int column);
    // The cell is shown as its amount from now on ("0.00" for none).
    void showAmount(int column);
};

// A row of the given kind with room for the layout's amounts, all 0.
SheetRow makeRow(RowKind kind, const SheetLayout &layout);

} // namespace hv::salarysheet
