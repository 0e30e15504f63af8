#pragma once
// The salary assignment "SALARY ASSIGN" (form SalaryDetails), free of widgets:
// the post list, the proposal of every listed staff member's pay from the scale
// of the post and the status, the row totals, which cells open the editor, the
// save of every listed row with its events accepted, the export grid and the
// records of the printed assignment (layout SalarySheet).
#include "staff/paytools.h"

#include "frame/kit/export.h"
#include "frame/kit/wholeread.h"
#include "layouts/recordset.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace hv::staff {

inline const QString SalaryAssignForm = QStringLiteral("SalaryDetails"); // the window's name and its action

class SalaryAssignment {
public:
    // Reads the allowance headings; a fresh grid of one empty row. Throws
    // AppError when there are more than eight headings (TeacherInfo has A1 to A8).
    SalaryAssignment();

    // The post list: "001 Name" in SN order, then "===;a}===".
    static QStringList postItems();
    // The post of a list text: its leading number; the "all" item and no choice give 0.
    static int postOf(const QString &item);

    int allowanceCount() const { return n_; }
    // Column positions with n allowance headings.
    int colHM() const { return 9; }
    int colAllowance(int k) const { return 9 + k; } // k = 1 .. n
    int colAllowanceTotal() const { return n_ + 10; }
    int colGrandTotal() const { return n_ + 11; }
    int colFestival() const { return n_ + 12; }
    int colDress() const { return n_ + 13; }
    int colGradeStep() const { return n_ + 14; }

    // The proposal of the staff whose name begins with prefix, of one post (0: all).
    // progress, when given, hears the rows done of the staff count + 1. A failure
    // part-way leaves the grid as it was, and Update writes nothing until a listing succeeds.
    void load(int post, const QString &prefix, const std::function<void(int done, int of)> &progress = {});
    int post() const { return post_; }

    const PayTable &table() const { return table_; }
    // Row totals of a row (GetTotal).
    void recompute(int row);

    // Whether the cell opens the editor: one post chosen, an amount column, not locked.
    bool canEdit(int row, int column) const;
    // The editor's value written back ("0.00" above 0, else empty), the row's totals after it.
    void write(int row, int column, const QString &typed);
    // The grid leaves a cell: an amount cell of a staff row that reads 0 shows "0.00".
    void leaveCell(int row, int column);

    // "&Update": with the right GAdd, every listed row written to its staff
    // record, each listed staff member's events accepted and the audit row, in
    // one transaction, then "Salary assignment completed.". False (nothing
    // written) without the right. Throws AppError on a database error, and
    // InputRefused after a listing that failed; nothing stays written then.
    bool save();

    // The grid as shown, for the export.
    GridData gridData() const;
    // The records of the printed assignment: F1 to F15.
    report::RecordSet reportRecords() const;

private:
    int n_ = 0;
    int post_ = 0;
    PayTable table_;
    WholeRead whole_;
};

} // namespace hv::staff
