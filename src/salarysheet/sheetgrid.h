#pragma once
// The sheet as the window's grid edits it, free of widgets: which cells open
// the editor, writing a typed amount, clearing a row or a column, the rows the
// part-month calculator filled, the status line and the export text. Every
// change recomputes the staff row, then its office's subtotal, then the sheet
// total, and reads nothing from the database: the rows are recomputed from the
// snapshot of the last load.
#include "salarysheet/sheet.h"

#include <QHash>
#include <QSet>
#include <QString>

namespace hv {
struct OfficeIdentity;
}

namespace hv::salarysheet {

// The cells the part-month calculator wrote (magenta); they open the editor too.
inline constexpr int ColourCalculated = 16711935;

class SheetGrid {
public:
    explicit SheetGrid(SalarySheet &sheet);

    SalarySheet &sheet() { return sheet_; }
    const SalarySheet &sheet() const { return sheet_; }
    const SheetLayout &layout() const { return sheet_.layout(); }

    // After each load: no row is marked by the calculator any more.
    void loaded();

    // The cell's colour: the sheet's, or magenta in a row the calculator filled.
    int cellColour(int r, int column) const;
    // White and magenta cells open the editor.
    bool canEdit(int r, int column) const;
    bool isStaffRow(int r) const;
    // The staff row of a staff member; -1 when it is not on the sheet.
    int rowOfStaff(int tid) const;

    // The editor's text written into an amount cell (read as a number), then the
    // row, its subtotal and the total recomputed. Other cells are not written.
    void writeCell(int r, int column, const QString &text);
    // GetTotal of a staff row, ColumnTotal of its office, GrandTotal.
    void refreshRow(int r);

    // "Delete Row Values": a staff row's amounts become 0, its dress kept.
    void deleteRowValues(int r);
    // "Delete Column Value" may clear the column: an amount typed in, not a sum.
    bool columnDeletable(int column) const;
    // Clears the column in every staff row; nothing for a column that is no such amount.
    void deleteColumnValue(int column);

    // The calculator filled row r: its cells from salary to the hidden subtotal pointer turn magenta.
    void markCalculated(int r);
    bool isCalculated(int r) const { return calculated_.contains(r); }

    // GetStatus: the status line of row r for the period (" " for a row that is no staff member).
    QString GetStatus(int r, const QString &from, const QString &to) const;

    // copyClipSalary: the office name and district, the period line, then every
    // row's shown cells (hidden columns left out; a heading equal to the one
    // before it empty), each line ending with a tab and, for an office's
    // subtotal row, its local level's name (" " otherwise); lines joined by CR LF.
    QString copyClipSalaryText(const OfficeIdentity &office, const QString &from, const QString &to,
                       const QHash<int, QString> &localLevelOfOffice) const;

private:
    SalarySheet &sheet_;
    QSet<int> calculated_;
    mutable QHash<int, int> staffIndex_; // TID -> index in the snapshot's staff
    mutable bool indexed_ = false;
};

} // namespace hv::salarysheet
