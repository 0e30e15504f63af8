#pragma once
// The window DisasterTemplete ("Disaster Templete"): the school level, the date,
// the post list in its frame, the days, Show School, Show Details, Print
// (Disaster) and the export, over the relief list of reliefcontribution.h.
#include "reports/common/reportwindow.h"
#include "reports/staff/reliefcontribution.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace hv {
class CheckList;
}

namespace hv::staffreports {

class ReliefWindow : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit ReliefWindow(QWidget *parent = nullptr);

    void LoadLevel();
    void showList(bool details); // Show School (false), Show Details (true)
    void printReport();          // Print
    void exportList();           // Export

    QComboBox *TxtSType;
    QLineEdit *TxtDate, *TxtDay;
    QPushButton *OsenXPButton1, *CmdShowS, *CmdShowD, *CmdPrint, *CmdExport;
    QGroupBox *Frame1;
    CheckList *TxtLevel;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeFrame();
};

} // namespace hv::staffreports
