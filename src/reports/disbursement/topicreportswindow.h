#pragma once
// The window TopicReports ("Topic-wise Reports"): the two masked date boxes,
// the heading frame, Show and Export over the report of topicreport.h.
#include "reports/common/reportwindow.h"

class QLineEdit;
class QPushButton;

namespace hv {
class CheckFrame;
}

namespace hv::disbursement {

class TopicReportsWindow : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit TopicReportsWindow(QWidget *parent = nullptr);

    void showReport();  // &Show
    void exportList();  // &Export

    QLineEdit *TxtDate1, *TxtDate2;
    QPushButton *CmdTopics, *CmdShow, *CmdExport;
    CheckFrame *Frame1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace hv::disbursement
