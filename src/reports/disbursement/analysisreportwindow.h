#pragma once
// The window AnalysisReport ("Analysis Reports"): level group, status, local
// level, months, amount per person, release date and the heading list over
// the analysis of analysisreport.h. Its Export button does nothing.
#include "reports/common/reportwindow.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace hv {
class CheckFrame;
}

namespace hv::disbursement {

class AnalysisReportWindow : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit AnalysisReportWindow(QWidget *parent = nullptr);

    void chooseGroup(); // TxtLevel clicked
    void showReport();  // &Show

    QComboBox *TxtLevel, *TxtStatus, *LstResurce, *LstDate;
    QLabel *LblLevel;
    QLineEdit *TxtMonth, *TxtAmount;
    QPushButton *CmdExport, *CmdShow;
    CheckFrame *List1;

private:
    QList<int> postLevels_;
};

} // namespace hv::disbursement
