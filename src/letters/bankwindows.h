#pragma once
// The three bank windows on the report-window shell: "Reports for Bank"
// (BankReport1), "Reports for Bank-Individuals" (BankReportIndvidual) and
// "Dakhila Reports" (BankReportIndvidual_School). Each reads its boxes into its
// logic (bankreport.h, staffbank.h, deposit.h) and shows the list it gets back.
#include "letters/bankreport.h"
#include "letters/deposit.h"
#include "letters/staffbank.h"
#include "reports/common/reportexport.h"
#include "reports/common/reportwindow.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace hv::letters {

class BankReportWindow : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit BankReportWindow(QWidget *parent = nullptr);
    BankReport &logic() { return logic_; }

    void chooseDate();
    void tickLocalLevels();
    void chooseLevel();
    void chooseReleaseNo();
    void chooseType();
    // Show: load() reads the boxes into the logic and runs it (false: nothing
    // to show); showLoaded() puts what it gave into the list.
    void showList();
    bool load();
    void showLoaded();

    QComboBox *TxtDate, *TxtLevel, *TxtRecord, *TxtNikasa, *TxtTopic, *TxtBank;
    QListWidget *List1;
    QCheckBox *Check1, *ChSTax;
    QGroupBox *Frame1;
    QPlainTextEdit *TxtLetters;
    QLineEdit *TxtCheque, *TxtBreak, *TxtMargin, *TxtRelease;
    QPushButton *CmdResource, *CmdOK, *CmdLetter, *CmdExport, *CmdShow, *CmdPreview;
    QAction *mnuResource;

private:
    void readBoxes();
    BankReport logic_;
    QString cascadedDate_; // the date whose local levels the list holds
};

class StaffBankWindow : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit StaffBankWindow(QWidget *parent = nullptr);
    StaffBankReport &logic() { return logic_; }

    void chooseDate();
    void showList();
    bool load();
    void showLoaded();

    QComboBox *TxtDate, *TxtBank, *TxtLetter;
    QCheckBox *ChTax, *ChAnnualTax;
    QLineEdit *TxtCheque, *TxtBreak;
    QPushButton *CmdShow, *CmdLetter, *CmdExport, *CmdPreview;

private:
    StaffBankReport logic_;
};

class DepositWindow : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit DepositWindow(QWidget *parent = nullptr);
    DepositReport &logic() { return logic_; }

    void chooseOffice();
    void showList();
    bool load();
    void showLoaded();
    void preview();

    QComboBox *TxtDate, *TxtDate1, *TxtStatus, *TxtBank, *TxtLetter, *TxtReports, *TxtSchool;
    QPlainTextEdit *TxtLetterBody;
    QLabel *LblSID;
    QCheckBox *ChTax;
    QPushButton *CmdShow, *CmdExport, *CmdPrint;

private:
    DepositReport logic_;
};

} // namespace hv::letters
