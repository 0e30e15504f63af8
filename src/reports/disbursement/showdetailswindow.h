#pragma once
// The window ShowDetails ("Show Details"): the release history of the office
// that the comprehensive report handed over in DetailsSID, built once when
// the window opens, with the office's name and the export.
#include "reports/common/reportwindow.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace hv::disbursement {

class ShowDetailsWindow : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit ShowDetailsWindow(QWidget *parent = nullptr);

    void exportList(); // Export to Excel

    QLineEdit *Text1;
    QPushButton *CmdExport;
    QLabel *LblSID;
};

// Opens the window for DetailsSID; while one is open it only comes to the
// front, unchanged. Returns the window.
ShowDetailsWindow *openShowDetails(QWidget *parent);

} // namespace hv::disbursement
