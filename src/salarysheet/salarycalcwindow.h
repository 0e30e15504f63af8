#pragma once
// The part-month calculator window "Salary Calculation" (SalaryCalc): kept on
// top of the other windows, centred in the main frame, over one staff row of
// the sheet window. Opened from the sheet's "Salary Calculator".
#include "frame/kit/numbereditor.h"
#include "salarysheet/partmonth.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;

namespace hv {
class PayGridView;
} // namespace hv

namespace hv::salarysheet {

class RSalary;

class SalaryCalc : public QWidget {
    Q_OBJECT
public:
    // Built for the sheet's current row; closing deletes it.
    explicit SalaryCalc(RSalary &sheetWindow);

    // Shows it (again), above every window; the first time centred in the main frame.
    void showOnTop();

    // MakeColumn: the grid from the sheet's current row and the days box.
    void MakeColumn();
    // GetTotal: the total box from the amounts for the days.
    void GetTotal();
    void CmdOK_Click();
    // Apply: into the row of the staff member the grid was built for.
    void CmdApply_Click();

    const PartMonthCalc &calc() const { return calc_; }

    QLineEdit *Txtname = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr;
    QLineEdit *TxtDays = nullptr, *TxtTotal = nullptr;
    QPushButton *CmdOK = nullptr, *CmdApply = nullptr;
    PayGridView *MSFlexGrid1 = nullptr;
    GridNumberEditor *txtNumber = nullptr;

private:
    void build();
    void wire();
    void showItems();
    int currentItem() const;
    void gridEditNumber(int keyCode);
    void editorKey(GridNumberEditor::Key key);
    void editorLeft();
    void writeEditor(bool showZero);

    RSalary &sheet_;
    PartMonthCalc calc_;
    QStandardItemModel *items_ = nullptr;
    bool placed_ = false;
    bool quiet_ = false; // the editor is being left by its own keys
};

} // namespace hv::salarysheet
