#pragma once
// The salary sheet, free of widgets: the grid's rows as numbers, loaded by a
// sheet rule from one snapshot, with its office subtotals and sheet total, the
// texts and colours the grid shows, Submit (the office nets handed to the
// release window) and Save (the staff rows of the release in SalaryProfile).
//
//   SalarySheet sheet(host);
//   sheet.inputs().levels = {...};  ... 
//   if (sheet.load(mainSheetRule())) { sheet.submit(); ... sheet.save(); }
#include "salarysheet/host.h"
#include "salarysheet/rule.h"

#include "frame/kit/wholeread.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>
#include <optional>
#include <vector>

namespace hv::salarysheet {

// The period boxes' check before a sheet is filled: which box refuses its text
// (as the box shows it) and what is said; nullopt when From and To hold dates.
struct PeriodRefusal {
    bool from = true; // else the To box
    QString message;
};
std::optional<PeriodRefusal> periodRefusal(const QString &fromText, const QString &toText);

// A saved staff row as a save's check reads it (sheet.cpp).
struct SavedStaffRow;

class SalarySheet {
public:
    explicit SalarySheet(SalarySheetHost &host);
    ~SalarySheet();
    SalarySheet(const SalarySheet &) = delete;
    SalarySheet &operator=(const SalarySheet &) = delete;

    SalarySheetHost &host() const { return host_; }
    SheetInputs &inputs() { return inputs_; }
    const SheetInputs &inputs() const { return inputs_; }
    // The months box takes the host's months option (1 or 4) when one is chosen.
    void takeHostMonths();

    // Fills the sheet by the rule: one snapshot, the rows office by office, every
    // office's subtotal from its rows and the sheet total. Replaces the whole sheet,
    // or, refused or failed (its message or the error box shown), leaves it as it was;
    // after a failure (and before the first load) it is neither submitted nor
    // saved until a load succeeds.
    bool load(const SheetRule &rule);

    // The sheet as the grid shows it.
    const SheetLayout &layout() const { return layout_; }
    const QStringList &headers() const { return headers_; }
    int rowCount() const { return int(rows_.size()); }
    int columnCount() const { return layout_.columnCount(); }
    const SheetRow &row(int r) const { return rows_.at(r); }
    QString cellText(int r, int column) const;
    int cellColour(int r, int column) const;
    // The row that carries the current-row marker in its first cell (-1: none).
    int currentRow() const { return currentRow_; }
    void setCurrentRow(int r) { currentRow_ = r; }
    // "5 (2)": staff rows and offices of the last load.
    QString recordsText() const;
    // The net column that Submit and the sheet total read.
    int netColumn() const { return layout_.net(); }
    double total() const { return total_; }
    QString totalText() const;
    // What the last load read (null before the first one).
    const Snapshot *snapshot() const { return snapshot_.get(); }

    // Editing a saved release: the mode and the saved total for the next recomputation.
    bool editing() const { return editing_; }
    void setEditing(bool editing) { editing_ = editing; }
    void setPendingSavedTotal(double total) { pendingSavedTotal_ = total; }
    // Writes an amount cell of a staff row (the cell editor); recompute after.
    void setAmount(int r, int column, double value);
    // The grid leaves a cell: one that reads 0 shows "0.00" from now on.
    void leaveCell(int r, int column);

    // The months the row's rule pays its monthly items for (never 0).
    int monthsOf(int r) const;
    // The part-month calculator filled staff row r.
    void markPartMonth(int r);
    // Staff rows of the last load.
    int staffCount() const { return staffCount_; }

    // GetTotal: recomputes the staff row by the sheet's rule.
    void recomputeRow(int r);
    // ColumnTotal: the subtotal row s from its staff rows (nothing for s 0 or 1).
    void columnTotal(int s);
    // GrandTotal: the sheet total from the subtotal rows' nets.
    void grandTotal();

    // Submit: SubmittedSIDs and SubmittedAmounts from the subtotal rows, SalarySubmitted
    // set, SalaryReplaced cleared, the host's replace button enabled. InputRefused
    // (nothing handed over) after a load that failed.
    void submit();

    // Save (CmdSave_Click): the staff rows under their release numbers, and the audit
    // row, in one transaction (joining the caller's). Throws AppError; nothing is
    // saved then. The staff rows of a saved release are replaced only while they are
    // still the ones the last load found; else ChangedMeanwhile (MsgReleaseChanged).
    // InputRefused after a load that failed.
    void save();
    // The same for a caller without its own error handling: shows the error box, or
    // for a release changed meanwhile the information box, and loads the sheet again.
    bool saveOrReport();
    // The SalaryProfile columns Save writes, and a staff row's values in that order.
    QStringList profileColumns() const;
    QVariantList profileValues(int r, int sn, int trId, const QString &releaseDate) const;

private:
    RuleContext makeContext(const Snapshot &snapshot, bool withFestival, bool withDress, double savedTotal) const;

    SalarySheetHost &host_;
    SheetInputs inputs_;
    const SheetRule *rule_ = nullptr;
    std::unique_ptr<Snapshot> snapshot_;
    SheetLayout layout_;
    QStringList headers_;
    QList<SheetRow> rows_;
    bool withFestival_ = false, withDress_ = false;
    bool editing_ = false;
    double pendingSavedTotal_ = 0;
    double total_ = 0;
    int staffCount_ = 0, officeCount_ = 0;
    int currentRow_ = -1;
    // The saved staff rows of the release being edited (SalaryTranID at the load), by SN.
    struct SavedRows {
        int tranId = 0;
        std::vector<SavedStaffRow> rows;
    };
    std::optional<SavedRows> savedRows_;
    WholeRead whole_;
};

} // namespace hv::salarysheet
