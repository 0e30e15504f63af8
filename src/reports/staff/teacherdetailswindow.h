#pragma once
// The window TeacherDetails ("Teacher Details"): staff details with annual
// cost in a grid (teacherdetails.h), the dress amount and date boxes, and the
// grid export.
#include "reports/common/reportwindow.h"

class QAction;
class QLineEdit;
class QMenu;
class QPushButton;

namespace hv::staffreports {

class TeacherDetailsWindow : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit TeacherDetailsWindow(QWidget *parent = nullptr);

    void showReport();
    void exportGrid();

    QLineEdit *TxtDate = nullptr, *TxtPoshak = nullptr;
    QPushButton *CmdShow = nullptr, *CmdPreview = nullptr;
    QMenu *MnuData = nullptr;
    QAction *MnuExport = nullptr;
};

} // namespace hv::staffreports
