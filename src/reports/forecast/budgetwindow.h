#pragma once
// The window AnualRequirement ("Annual Budget Requirement Reports"): the
// effective date, the dress amount and the statuses that receive it, Show,
// the list export and the printed report AnnualR. The list is budget.h's.
#include "reports/common/reportwindow.h"
#include "reports/forecast/budget.h"

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;

namespace hv {
class CheckList;
}

namespace hv::forecast {

class BudgetWindow : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit BudgetWindow(QWidget *parent = nullptr);

    void showBudget();     // Show
    void exportBudget();   // Export to MS Excel
    void preview();        // Preview
    void openStatuses();   // Status
    void leaveDress();     // the dress box loses the focus
    void markTitle(QAction *clicked);

    // The date box's text as typed, prompts included.
    QString dateText() const;

    QPushButton *CmdExport, *CmdStatus, *CmdShow, *CmdPreview;
    QLabel *Label1, *Label2, *LblStatus;
    QLineEdit *TxtDate, *TxtPoshak;
    CheckList *LstStatus;
    QAction *MnuSummary, *MnuDetails;

private:
    QString shownDate_;
};

} // namespace hv::forecast
