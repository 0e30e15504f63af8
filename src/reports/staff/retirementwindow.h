#pragma once
// The window RetireMent ("Teachers Retirement Reports"): the retirement list
// of a date range, marked retired or not, of one status or all, and its
// export. The list comes from retirement.h.
#include "reports/common/reportwindow.h"

class QAction;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace hv::staffreports {

class RetirementWindow : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit RetirementWindow(QWidget *parent = nullptr);

    void showReport();
    void exportList();

    QRadioButton *Option1 = nullptr, *Option2 = nullptr;
    QLineEdit *TxtDate1 = nullptr, *TxtDate2 = nullptr;
    QComboBox *TxtType = nullptr;
    QPushButton *CmdShow = nullptr;
    QAction *MnuExport = nullptr;
};

} // namespace hv::staffreports
