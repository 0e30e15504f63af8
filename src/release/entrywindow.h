#pragma once
// The release entry window "NIKASA DETAILS" (object name and action "Master"):
// a thin window over a ReleaseDraft. The clerk picks the local levels, the
// level group, instalment, month, letter and date, lists the offices ("&Add")
// or reloads a saved release ("Sho&w"), and types amounts into the grid through
// the kit's number editor. Saving, the salary frame, the bulk fills and the
// letters are hung on by the windows' later parts through the hooks below.
//
//   auto *w = hv::release::ReleaseEntryWindow::open(frameArea);   // maximised child
#include "frame/kit/checklist.h"
#include "release/releasedraft.h"
#include "release/sheetcalls.h"
#include "salarysheet/host.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace hv {
class GridNumberEditor;
class PayGridView;
class TypeAheadBox;
} // namespace hv

namespace hv::release {

class ReleaseGridModel;

// The window is the salary sheet's host: the sheet reads its period options and
// date, and switches its "Paste &Data" button.
class ReleaseEntryWindow : public QWidget, public salarysheet::SalarySheetHost {
    Q_OBJECT
    // Adding or editing a record (asked before the window is closed under it).
    Q_PROPERTY(bool entering READ entering)
public:
    bool entering() const;
    // Reads the headings, the lists and today's date; the grid starts empty.
    explicit ReleaseEntryWindow(QWidget *parent = nullptr);
    ~ReleaseEntryWindow() override;

    // Makes the window and shows it maximised as a child of the frame.
    static ReleaseEntryWindow *open(QWidget *parent);

    ReleaseDraft &draft() { return *draft_; }
    ReleaseGridModel *model() const { return model_; }
    // What the selection boxes hold now.
    EntryBoxes boxes() const;

    // --- the window's actions ------------------------------------------------------
    void CmdAdd_Click();
    void CmdShow_Click();
    void CmdSave_Click();
    // The search frame ("Find", Ctrl+F): shown; Ctrl+F also focuses the box.
    void showSearch(bool focusBox);
    void runSearch();
    void exportGrid();
    void showSalaryProfile();
    // The local level picked in the reload area: its dates and release numbers.
    void reloadAreaLevelPicked();
    void reloadAreaDatePicked();
    // Sets the controls from the draft's mode and the totals (also after the
    // draft was put into editing from outside).
    void applyMode();
    // Opens the editor over the current cell for a key code (gridEditNumber).
    void gridEditNumber(int keyCode);
    // The column last clicked (the salary paste writes there); -1 before any click.
    int pasteColumn() const { return pasteColumn_; }

    // --- saving, editing, deleting ----------------------------------------------------
    // "&Edit" / "&Cancel" and "Edit Record".
    void CmdEdit_Click();
    // "Delete Records".
    void deleteRecords();
    // "Print Letter": the letter of the selected release row, through the letters' action.
    void printLetter();

    // --- the salary frame ---------------------------------------------------------------
    void CmdBrowse_Click();
    void CmdReplace_Click();
    // GetSal for the chosen option, into LblAmount.
    void refreshPreview(bool fourMonthly);
    // The salary sheet while it is loaded (nullptr before the first browse and after a save).
    SheetCalls *salarySheet() const { return sheet_.get(); }
    // Makes the sheet on the first browse; tests put a stand-in here.
    std::function<std::unique_ptr<SheetCalls>(salarysheet::SalarySheetHost &, QWidget *)> makeSheet;

    // SalarySheetHost
    MonthsOption monthsOption() const override;
    bool withFestival() const override;
    bool withDress() const override;
    QString releaseDate() const override;
    void setReplaceEnabled(bool enabled) override;
    salarysheet::ReleaseNumbers releaseNumbers() const override { return numbers_; }

    // --- the bulk fills -------------------------------------------------------------------
    void CmdSubmit_Click();
    void CmdDress_Click();
    void CmdBalbikash_Click();
    void CmdHMSubmit_Click();
    void CmdOtherSubmit_Click();
    // The column the fills write (LblCol).
    int fillColumn() const;

    // --- hooks ---------------------------------------------------------------------------
    // The save itself, once the checks passed.
    std::function<void()> saveRelease;
    // A click on the grid: show (true) or hide the salary frame.
    std::function<void(bool)> salaryFrameShown;

    // --- the controls, by the names users and tests know them -----------------------
    QMenuBar *menuBar = nullptr;
    QMenu *MnuData = nullptr, *MnuHelp = nullptr;
    QAction *MnuEdit = nullptr, *MnuPrint = nullptr, *MnuDelete = nullptr, *MnuProfile = nullptr,
            *MnuExport = nullptr;
    QAction *MnuAdd = nullptr, *MnuDress = nullptr, *MnuBalbikash = nullptr, *MnuRemote = nullptr,
            *MnuHMValues = nullptr, *MnuOtherAllowance = nullptr, *MnuImport = nullptr, *MnuFind = nullptr,
            *MnuAbout = nullptr, *MnuHelpText = nullptr;
    QCheckBox *ChRC = nullptr, *ChAny = nullptr;
    QListWidget *LstReSource2 = nullptr, *LstSource = nullptr;
    QLineEdit *TxtSource = nullptr;
    QLabel *LblRid = nullptr;
    QComboBox *TxtLevel = nullptr, *TxtStatus = nullptr, *TxtMonths = nullptr, *LstLetter = nullptr;
    QPushButton *CmdLetter = nullptr;
    QLineEdit *TxtDate = nullptr;
    PayGridView *MSFlexGrid1 = nullptr;
    GridNumberEditor *txtNumber = nullptr;
    QLabel *Lblcount = nullptr;
    QComboBox *LstResource = nullptr, *LstDate = nullptr, *CmbTID = nullptr;
    QPushButton *CmdShow = nullptr;
    QLineEdit *TxtAmount = nullptr;
    QPushButton *CmdAdd = nullptr, *CmdEdit = nullptr, *CmdSave = nullptr;
    QGroupBox *Frame5 = nullptr;
    QLineEdit *TextSearch = nullptr;
    QCheckBox *ChTop = nullptr;
    QPushButton *CmdSearch = nullptr, *CmdSearchClose = nullptr;
    QLabel *LblTotal = nullptr, *LblCol = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    // The salary frame.
    QGroupBox *Frame1 = nullptr;
    QRadioButton *Op3months = nullptr, *Op1month = nullptr;
    QCheckBox *ChWithFestival = nullptr, *ChPoshak = nullptr;
    QLabel *LblAmount = nullptr;
    QPushButton *CmdBrowse = nullptr, *CmdReplace = nullptr, *CmdClose = nullptr;
    // The fill frames.
    QGroupBox *Frame2 = nullptr, *Frame3 = nullptr, *Frame4 = nullptr, *Frame6 = nullptr, *Frame7 = nullptr,
              *Frame8 = nullptr;
    QLineEdit *TxtValue = nullptr, *TxtValueDress = nullptr, *TxtMC = nullptr, *TxtBalbikash = nullptr,
              *TxtValueRemote = nullptr, *TxtHMMonth = nullptr, *TxtOAmount = nullptr, *TxtOMonth = nullptr;
    QComboBox *TxtSLevel = nullptr;
    QCheckBox *ChPS = nullptr, *ChLSSS = nullptr, *ChLockedOnly = nullptr, *ChLockRemote = nullptr;
    QRadioButton *OpSalary = nullptr, *OpStationery = nullptr, *ChPsR = nullptr, *ChLSR = nullptr;
    CheckList *List1 = nullptr, *List2 = nullptr, *List3 = nullptr;
    QPushButton *CmdSubmit = nullptr, *CmdFclose = nullptr, *CmdDress = nullptr, *CMdStatusClose = nullptr,
                *CmdBalbikash = nullptr, *CmdBalClose = nullptr, *CmdAClose = nullptr, *CmdHMSubmit = nullptr,
                *CmdHMClose = nullptr, *CmdOtherSubmit = nullptr, *OsenXPButton2 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void build();
    void buildMenus();
    void wire();
    void wireGrid();
    void wireEditor();
    void loadLists();
    void placeFloating();

    void levelChoiceChanged();
    // The letter ids offered in LstLetter, read again; the typed text stays.
    void refillLetters();
    void letterEntered();
    void letterLeft();
    void refocus(QWidget *box);
    void focusBox(const Refusal &refusal);
    void fillFromShown(const ShownRelease &shown);
    // Runs a step that rebuilds the grid; the grid and the controls follow the draft even when it throws.
    void rebuild(const std::function<void()> &step);

    int currentRow() const;
    int currentColumn() const;
    // The steps of a change of the current cell; errors of the look-ups shown or passed over.
    void cellEntered(int row, int column, bool showErrors);
    void gridClicked(int row, int column);
    void gridFocused();
    bool gridKey(QKeyEvent *key);
    void afterGridKey();
    void editorKey(int key);
    void editorLeft();
    // The editor's value into its cell, the editor hidden.
    void writeEditor();
    void refreshTotals();
    // The same with the grand total already summed (it reads every cell).
    void refreshTotals(double grandTotal);
    void setSaveEnabled(bool on) const;

    void buildSalaryFrame();
    void buildFillFrames();
    void wireParts();
    void writeRelease();
    void showSalaryFrame(bool on);
    void showFillFrame(QGroupBox *frame, std::initializer_list<QGroupBox *> hide);
    void refillPosts();
    // Writes a fill's amounts into the fill column and refreshes the totals.
    void applyFill(const QHash<int, double> &amounts, bool writeMarked);
    void closeSheet();

    std::unique_ptr<ReleaseDraft> draft_;
    ReleaseGridModel *model_ = nullptr;
    TypeAheadBox *sourceTypeAhead_ = nullptr;
    QPointer<QWidget> frame_;
    QLabel *sourceLabels_[6] = {};
    int pasteColumn_ = -1;
    bool closing_ = false;
    std::unique_ptr<SheetCalls> sheet_;
    int sheetTranId_ = -1; // the release the sheet was made for
    salarysheet::ReleaseNumbers numbers_;
};

} // namespace hv::release
