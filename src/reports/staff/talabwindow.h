#pragma once
// The window TalabPratibedan ("Talabi Pratibedan Form"): the district salary
// and grade report (talabreport.h) in its grid, the status and post frames,
// the format and level-class boxes, and the grid export.
#include "reports/common/reportwindow.h"

class QAction;
class QComboBox;
class QFrame;
class QLineEdit;
class QMenu;
class QPushButton;

namespace hv {
class CheckList;
}

namespace hv::staffreports {

class TalabWindow : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit TalabWindow(QWidget *parent = nullptr);

    void showReport();
    void exportGrid();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

public:
    QPushButton *CmdSchool = nullptr, *CmdStatus = nullptr, *CmdLevel = nullptr, *CmdShow = nullptr;
    QComboBox *txtFormat = nullptr, *TxtLevel = nullptr;
    QLineEdit *TxtTo = nullptr;
    QFrame *Frame1 = nullptr, *Frame2 = nullptr;
    CheckList *LstStatus = nullptr, *List1 = nullptr;
    QMenu *MnuData = nullptr;
    QAction *MnuAll = nullptr, *MnuExport = nullptr;
};

} // namespace hv::staffreports
