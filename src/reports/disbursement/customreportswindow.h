#pragma once
// The window OtherReports ("Other Reports"): six options each with its value
// box, the search box, Show, Export and Preview over the custom reports of
// customreports.h.
#include "reports/common/reportwindow.h"
#include "reports/disbursement/customreports.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace hv::disbursement {

class CustomReportsWindow : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit CustomReportsWindow(QWidget *parent = nullptr);

    void choose(QRadioButton *option); // an option clicked
    void showReport();                 // Show
    void exportList();                 // Export
    void preview();                    // Preview

    QRadioButton *OpDate, *OpNikasa, *OpBank, *Opschool, *Opresource, *OpAll;
    QLineEdit *TxtDate1, *TxtDate2, *TxtSearch;
    QComboBox *TxtNikasa, *TxtBank, *TxtSchool, *TxtResource, *TxtAll;
    QLabel *LblRecord;
    QPushButton *CmdShow, *CmdExport, *cmdPrint;

private:
    CustomMode mode() const;
    QComboBox *comboOf(CustomMode m) const;

    CustomMode shownMode_ = CustomMode::Date;
};

} // namespace hv::disbursement
