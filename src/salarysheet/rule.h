#pragma once
// A sheet rule: what makes one kind of salary sheet. Every sheet (the main
// sheet, and the saved-sheet reload and variants built on it) is one rule in
// three steps over the one sheet and its totals:
//   1. select:    which staff, in what order;
//   2. fill:      a staff row's cells from the staff record;
//   3. recompute: a staff row's derived cells after a load or a change.
#include "salarysheet/sheetrow.h"
#include "salarysheet/snapshot.h"

#include <QList>
#include <QString>
#include <optional>

namespace hv::salarysheet {

// The frame "Allowance Options (+):".
struct AllowanceOptions {
    bool headTeacher = false; // "k|=c= eQf yk"
    bool other = false;       // "cGo eQf yk"
    double months = 0;        // "dlxgf"
    double amount = 0;        // "dfl;s /sd"
};

// The sheet window's choices and boxes.
struct SheetInputs {
    QList<int> levels;        // chosen posts (TLevel.SN)
    QString search;           // name prefix; empty: any name
    QList<int> offices;       // chosen offices (SID)
    bool basicOffices = false;     // "BL"
    bool secondaryOffices = false; // "SL"
    bool lockedOnly = false;       // "Locked School Only"
    QString from, to;         // the period
    int months = 1;           // "No of Month" (K)
    int festivalDays = 180;   // "Festival Amount After ... Day(s)"
    double deductionPS = 0, deductionLS = 0, deductionSS = 0; // "Amount Deduction"
    double gradeMonths = 0;   // "Grade Amount of ... Month(s)"
    AllowanceOptions allowance; // the allowances-only sheet
};

// What a rule reads besides the row itself.
struct RuleContext {
    const Snapshot &snapshot;
    const SheetInputs &inputs;
    bool withFestival = false; // the host's festival tick at load
    bool withDress = false;    // the host's dress tick at load
    bool editing = false;      // the sheet shows a saved release
    bool pfEdited = false;     // a cell was typed: the automatic provident fund is off
    bool partCalcApplying = false; // the part-month calculator is writing
    double savedTotal = 0;     // a saved row's total handed to this one recomputation (0: none)
};

class SheetRule {
public:
    virtual ~SheetRule() = default;

    // Step 1. Nothing when the choices are refused (the rule has said why).
    virtual std::optional<StaffSelection> select(const SheetInputs &inputs, int selectedRid) const = 0;
    // Before the rows: what the rule reads off the whole snapshot (Snapshot::sheetVariant).
    virtual void prepare(Snapshot &) const {}
    // Step 2. The row has its kind, keys and hidden values; fill writes its cells.
    virtual void fill(SheetRow &row, const StaffRecord &staff, const RuleContext &c) const = 0;
    // Step 3. Recomputes the derived cells of a staff row (GetTotal).
    virtual void recompute(SheetRow &row, const RuleContext &c) const = 0;

    // The amount cells a load leaves empty in a staff row (a subtotal row writes every one).
    virtual QList<int> emptyAtLoad(const SheetLayout &) const { return {}; }
    // A loaded staff row's add/deduct cell is written "-" and the deduction, "-0.00" for none;
    // otherwise the signed amount as it is.
    virtual bool deductionForm(const SheetRow &) const { return false; }

    // The colour of a cell of a staff row: white where the user may type.
    virtual int staffCellColour(const SheetRow &row, int column, const SheetLayout &lay) const;
    // The months recompute multiplies the row's monthly items by (the part-month
    // calculator divides by them); never 0.
    virtual int monthsOf(const SheetRow &row, const RuleContext &c) const;
};

// White for the listed columns of a staff row, the sheet's colour elsewhere.
int editableColour(const QList<int> &editable, int column);

} // namespace hv::salarysheet
