#pragma once
// The window TotalReports ("Total Reports"): the report kind, the type-ahead
// office or local-level box, Show and Export over the heading-wise totals of
// headingtotals.h.
#include "reports/common/reportwindow.h"
#include "reports/disbursement/headingtotals.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace hv {
class TypeAheadBox;
}

namespace hv::disbursement {

class TotalReportsWindow : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit TotalReportsWindow(QWidget *parent = nullptr);

    // The commands.
    void chooseKind();  // TxtRType changed or left
    void showReport();  // &Show
    void exportList();  // &Export

    QComboBox *TxtRType;
    QLineEdit *TxtSchool;
    QListWidget *LstSchool;
    QLabel *LblSID;
    QPushButton *CmdShow, *CmdPrint;

private:
    TotalKind kind() const;

    TypeAheadBox *typeAhead_ = nullptr;
};

} // namespace hv::disbursement
