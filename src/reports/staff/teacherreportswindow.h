#pragma once
// The window TeacherReports ("Teacher Reports"): staff lists by status and
// post (teacherreports.h) in the particulars or the pay layout, the status
// and level frames, and the list export.
#include "reports/common/reportwindow.h"

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace hv {
class CheckList;
}

namespace hv::staffreports {

class TeacherReportsWindow : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit TeacherReportsWindow(QWidget *parent = nullptr);

    void showReport();
    void exportList();
    // "Select Level": refuses without a status, else refills the posts and shows them.
    void selectLevel();

    QRadioButton *Option1 = nullptr, *Option2 = nullptr;
    QPushButton *CmdStatus = nullptr, *CmdLevel = nullptr, *CmdShow = nullptr, *CmdExport = nullptr;
    QGroupBox *Frame1 = nullptr, *Frame2 = nullptr;
    CheckList *List1 = nullptr, *List2 = nullptr;

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void loadLevel();
};

} // namespace hv::staffreports
