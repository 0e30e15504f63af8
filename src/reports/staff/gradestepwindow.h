#pragma once
// The window DarbandiDetailsGrade ("Staff Record with Grade"): the 24-column
// grid of the grade-step counts of gradesteps.h, Show and the export with its
// date line.
#include "reports/common/reportwindow.h"

class QAction;
class QPushButton;

namespace hv::staffreports {

class GradeStepWindow : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit GradeStepWindow(QWidget *parent = nullptr);

    void showReport(); // Show: MakeColumn and LoadData
    void exportGrid(); // Export, and Data > Export to MS Excel

    QPushButton *CmdShow, *CmdExport;
    QAction *MnuExport;
};

} // namespace hv::staffreports
