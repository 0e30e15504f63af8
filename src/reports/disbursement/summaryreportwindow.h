#pragma once
// The window SummaryReport ("Summary Reports"): the local-level frame, the
// search box, the two date lists, the progress bar, Show and Export over the
// office-wise summary of summaryreport.h. Its caption is that of the release
// summary window of the letters; the class name keeps them apart.
#include "reports/common/reportwindow.h"

class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace hv {
class CheckFrame;
}

namespace hv::disbursement {

class OfficeSummaryWindow : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit OfficeSummaryWindow(QWidget *parent = nullptr);

    void showReport();  // &Show
    void exportList();  // &Export

    QPushButton *CmdRCentre, *CmdShow, *CmdExport, *CmdOK1;
    QLineEdit *TxtSearch;
    QProgressBar *ProgressBar1;
    QComboBox *Txtdate1, *TxtDate2;
    CheckFrame *Frame2;
};

} // namespace hv::disbursement
