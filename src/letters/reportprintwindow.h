#pragma once
// The summary window ReportPrint ("Summary Reports"): the filter band, the
// ticked summary list, the Report and Data menus, the local-level frame, the
// dispatch frame, and the buttons Show, Report, Preview and Print Letters. What
// each command does is SummaryReport's and its neighbours' (summary.h, gist.h,
// releaseletters.h, dispatch.h); the window reads its boxes into the logic and
// shows the state it gets back.
#include "letters/dispatch.h"
#include "letters/summary.h"
#include "reports/common/reportwindow.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;

namespace hv::letters {

class ReportPrintWindow : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit ReportPrintWindow(QWidget *parent = nullptr);

    SummaryReport &logic() { return logic_; }

    // The commands, as the buttons and menu items run them.
    void chooseDate();
    void showList();     // Show
    void searchChanged(); // every change of TxtSearch
    void preview();      // Preview: the bank gist
    void printAll();     // Print Letters
    void printSelected(); // Print Selected, the double click
    void openDispatch(DispatchTarget target);
    void saveDispatchEntry();
    void removeFromRegister(DispatchTarget target);
    void exportList();
    void exportAdvances();
    void showMultiple();

    // Controls, by their names.
    QComboBox *TxtDate, *LstLevel, *LstDisburse, *TxtSn, *TxtBank;
    QLineEdit *TxtSource, *TxtRelease, *TxtLBMargin, *TxtSearch, *TxtCDate, *TxtChNo;
    QListWidget *LstSource, *ListSource;
    QCheckBox *Check1, *Check2;
    QLabel *LblRid, *LblRecord;
    QPushButton *CmdShow, *CmdReport, *CmdPrint, *CmdPrintLetters, *CmdChalan, *CmdChClose;
    QGroupBox *Frame1, *Frame2, *Frame3;
    QMenu *reportMenu, *dataMenu;
    QAction *mnuChalani, *MnuRemoveChalaniAll, *Mnumultiple, *mnuAdvance;
    QAction *mnuprintSelected, *mnuChalaniSelected, *mnuChalaniRegisterSelected, *mnuExport;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void readBoxes();
    void showState();
    void refillReleaseNumbers();
    void refillLocalLevels();
    void leaveLocalLevel();
    void pickLocalLevels();
    void setSelectedDisabled();

    SummaryReport logic_;
    DispatchTarget dispatchTarget_ = DispatchTarget::Ticked;
};

} // namespace hv::letters
