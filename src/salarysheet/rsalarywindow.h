#pragma once
// The salary sheet window "School Wise Salary Sheet" (RSalary): a thin window
// over the sheet. The release window makes it with itself as the host, then
// calls LoadLevel, LoadSchool and Check2_Click (a new release) or
// CmdShow_Click (a saved one), and later CmdSave_Click; everything else passes
// through the working context.
//
//   auto *w = new RSalary(releaseHost, mdiArea);   // the load steps run here
//   w->LoadLevel(true); w->LoadSchool(rid, true, rids);
//   w->Check2->setChecked(true); w->Check2_Click();
#include "frame/kit/numbereditor.h"
#include "salarysheet/host.h"
#include "salarysheet/sheetgrid.h"
#include "salarysheet/sheetlists.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QPushButton;

namespace hv {
class PayGridView;
} // namespace hv

namespace hv::salarysheet {

class SheetModel;
class SalaryCalc;

// The choices of the allowance-option frame, for the allowances-only sheet.
class RSalary : public QWidget {
    Q_OBJECT
public:
    // Runs the window's load: the local level's name, the months of the release,
    // adding or editing mode with its lists (and, editing, a first Show), and
    // for a new sheet the months and period remembered at the last close.
    explicit RSalary(SalarySheetHost &host, QWidget *parent = nullptr);
    ~RSalary() override;

    // --- what the release window calls --------------------------------------
    // The post list: for a new sheet the posts of the release's level group,
    // else every post with those of the saved sheet selected.
    void LoadLevel(bool isNew);
    // The office list: of the local levels in ridList, else of rid, else all;
    // not new: the offices of the saved sheet selected.
    void LoadSchool(int rid, bool isNew, const QString &ridList);
    // "Select All" of the post list and of the office list, as their box is ticked.
    void Check1_Click();
    void Check2_Click();
    // Show: checks the choices and loads the sheet they choose.
    void CmdShow_Click();
    // The period and months of the saved sheet (editing mode).
    void LoadTrDate();
    // The period of the saved sheet's rows (the saved sheet's loader).
    void ShowDate();
    // Submit: the office nets to the release window; the window hides.
    void CmdUpdate_Click();
    // Save: the staff rows of the release (see SalarySheet::save). Throws
    // AppError; the release window's save reports it and rolls back.
    void CmdSave_Click();

    // --- the window's state ---------------------------------------------------
    SalarySheet &sheet() { return sheet_; }
    SheetGrid &grid() { return grid_; }
    SheetModel *model() const { return model_; }
    bool editingMode() const { return editing_; }
    QList<int> chosenLevels() const { return levels_; }
    QList<int> chosenOffices() const { return offices_; }
    AllowanceOptions allowanceOptions() const;
    // The part-month calculator while it is open.
    SalaryCalc *calculator() const;
    // The sheet row of the grid's current cell (-1: none).
    int currentSheetRow() const;
    int currentColumn() const;
    // The grid's cells and the total box after the sheet changed from outside (the calculator).
    void refreshFigures() { showFigures(); }

    // The controls, by the names users and tests know them.
    QMenuBar *menuBar = nullptr;
    QMenu *MnuData = nullptr;
    QAction *MnuExport = nullptr, *MnuCalc = nullptr, *MnuDelete = nullptr, *MnuDeleteColumn = nullptr,
            *MnuAdate = nullptr, *MnuIncreaseOnly = nullptr, *MnuPF = nullptr, *MnuIncreasePF = nullptr,
            *MnuLocked = nullptr;
    QLabel *LblStatus = nullptr;
    QLineEdit *TxtRCenter = nullptr;
    QLineEdit *TxtDate1 = nullptr, *TxtDate2 = nullptr, *TxtMonths = nullptr, *TxtDMonth = nullptr;
    QPushButton *CmdLevel = nullptr, *CmdSchool = nullptr, *CmdShow = nullptr, *CmdUpdate = nullptr,
                *CmdSave = nullptr;
    QCheckBox *ChOption = nullptr;
    // Frame1: posts and deductions.
    QGroupBox *Frame1 = nullptr;
    QListWidget *TxtLevel = nullptr;
    QCheckBox *Check1 = nullptr;
    QLineEdit *TxtDAmount = nullptr, *TxtDAmountLS = nullptr, *TxtDAmountSS = nullptr, *TxtGM = nullptr;
    QPushButton *CmdOK = nullptr;
    // Frame2: offices.
    QGroupBox *Frame2 = nullptr;
    QListWidget *LstSchool = nullptr;
    QCheckBox *Check2 = nullptr, *ChPSOnly = nullptr, *ChLSSSOnly = nullptr;
    QPushButton *CmdOK1 = nullptr;
    // The allowance-option frame.
    QGroupBox *FrmOption = nullptr;
    QCheckBox *ChHM = nullptr, *ChOther = nullptr;
    QLineEdit *TxtOMonth = nullptr, *TxtOAmount = nullptr;
    QListWidget *List3 = nullptr;
    QPushButton *CmdOtherSubmit = nullptr, *OsenXPButton2 = nullptr;
    // The bottom line.
    QLabel *LblSearch = nullptr, *LblRecords = nullptr, *LblTotal = nullptr;
    QLineEdit *TxtSearch = nullptr, *TxtTotal = nullptr, *TxtStatus = nullptr;
    // The grid and its cell editor.
    PayGridView *MSFlexGrid1 = nullptr;
    GridNumberEditor *txtNumber = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void buildFrames();
    void buildMenu();
    void wire();
    void wireGrid();
    void wireEditor();
    void runLoad();
    void layoutControls();

    // The boxes into the sheet's inputs.
    void readBoxes();
    SheetTicks ticks() const;
    void rebuildChosenLevels();
    void rebuildChosenOffices();
    void load(SheetKind kind, const QString &search);
    void afterLoad();
    void search();
    void remember();
    // Submit follows the search box and whether the last reload listed every saved row.
    void enableSubmit();

    // The grid's handlers.
    bool postItemCurrent() const;
    void gridEditNumber(int keyCode);
    void gridTyped(int keyCode);
    void leaveCell(const QModelIndex &previous);
    void selChange(const QModelIndex &current);
    void gridFocused();
    void gridRightClick(const QPoint &globalPos);
    void editorKey(GridNumberEditor::Key key);
    void editorLeft();
    void refreshRow(int r);
    void showFigures();
    void refreshStatus();
    void updateDeleteRow();

    void deleteRowValues();
    void deleteColumnValue();
    void copyClipSalary();
    void openCalculator();
    void optionTicked(QCheckBox *box);

    SalarySheetHost &host_;
    SalarySheet sheet_;
    SheetGrid grid_;
    SheetModel *model_ = nullptr;
    bool editing_ = false;
    // False after a reload of a saved release that left saved rows out: its save
    // would drop them, so it may not be submitted.
    bool listsEverySavedRow_ = true;
    QList<int> levels_;
    QList<int> offices_;
    QPointer<SalaryCalc> calc_;
    QList<QLabel *> periodLabels_; // "From", "To", "No of Month", "Festival Amount After", "Day(s)"
};

} // namespace hv::salarysheet
