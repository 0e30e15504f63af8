#pragma once
// The pay-rules window "Salary Setting" with its five tabs, and the opening
// functions of the pay-rules windows. The window only shows its model
// (SalarySettingModel) and passes the user's actions on to it.
#include "payrules/salarysettingmodel.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenuBar;
class QPushButton;
class QTabWidget;

namespace hv::payrules {

class ScaleGridView;

class SalarySetting : public QWidget {
    Q_OBJECT
    // Adding or editing a record (asked before the window is closed under it).
    Q_PROPERTY(bool entering READ entering)
public:
    bool entering() const;
    explicit SalarySetting(QWidget *parent = nullptr, RateSource rates = storedRates());

    SalarySettingModel &model() { return model_; }

    // The controls, by the names users and tests know them.
    QTabWidget *XTab1 = nullptr;
    QMenuBar *menuBar = nullptr;
    // Post levels.
    QListWidget *LstLevel = nullptr;
    QComboBox *TxtLevel1 = nullptr;
    QLineEdit *TxtLevel = nullptr;
    QLineEdit *TxtRAllowance = nullptr;
    QLineEdit *TxtForLocal = nullptr;
    QCheckBox *ChAuto = nullptr;
    QCheckBox *ChDarbandi = nullptr;
    QPushButton *CmdAdd1 = nullptr, *CmdEdit1 = nullptr, *CmdDelete1 = nullptr;
    QLabel *LblSN1 = nullptr;
    // Allowance headings.
    QListWidget *LstTopic = nullptr;
    QLineEdit *TxtTopic = nullptr;
    QCheckBox *Check1 = nullptr;
    QPushButton *CmdAdd2 = nullptr, *CmdEdit2 = nullptr, *CmdDelete2 = nullptr;
    QLabel *Lblsn2 = nullptr;
    // Global rates.
    QLineEdit *TxtGrade = nullptr, *TxtPF = nullptr, *TxtIns = nullptr, *TxtGDays = nullptr;
    QComboBox *TxtGtype = nullptr, *TxtPFType = nullptr, *TxtInsType = nullptr, *TxtRaiseType = nullptr;
    QPushButton *CmdUpdate3 = nullptr;
    // New and old scales.
    QComboBox *LstLevelList = nullptr, *LstLevelList1 = nullptr;
    ScaleGridView *MSFlexGrid1 = nullptr, *MSFlexGrid11 = nullptr;
    QLineEdit *TxtTotal = nullptr, *TxtTotal1 = nullptr;
    QPushButton *CmdUpdate = nullptr, *CmdUpdate1 = nullptr, *CmdDelete11 = nullptr;
    QLabel *LblLID = nullptr, *LblLID1 = nullptr;

    // The help item's text.
    static QString helpText();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildLevelsTab();
    QWidget *buildAllowancesTab();
    QWidget *buildRatesTab();
    QWidget *buildScaleTab(ScaleGrid &grid, bool old);
    void wire();
    // The list and the Add and Edit buttons of a keeping tab: each step, then
    // show; an entry under way starts at firstBox. Returns that action for
    // the tab's other buttons.
    std::function<void(void (KeepingTab::*)())> wireKeepingTab(KeepingTab &tab, QListWidget *list, QPushButton *add,
                                                               QPushButton *edit, QLineEdit *firstBox,
                                                               void (SalarySetting::*show)());

    void showAll();
    void showLevels();
    void showAllowances();
    void showRates();
    void showScale(ScaleGrid &grid);
    void tabChanged(int index);

    SalarySettingModel model_;
};

// The tax-slab window "Tax Rate Setting".
class TaxRate;

// Opens the pay-rules window (after the menu's gates: the Common role and the
// view gate refuse with their messages, and nothing opens) as a child of parent:
// a sub-window when parent is an MDI area. Returns the window, or nullptr.
QWidget *openSalarySetting(QWidget *parent);

// Opens the tax-slab window (no gate) as a child of parent.
QWidget *openTaxRate(QWidget *parent);

} // namespace hv::payrules
