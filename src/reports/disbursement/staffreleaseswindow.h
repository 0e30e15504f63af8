#pragma once
// The window TeacherNikasa ("Teachers Nikasa Details"): the level and status
// tick frames, the local level, the summary or detail form, Show and the
// export over the staff-wise report of staffreleases.h. Preview stays
// disabled: nothing is behind it.
#include "reports/common/reportwindow.h"
#include "reports/disbursement/staffreleases.h"

class QAction;
class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace hv {
class CheckFrame;
}

namespace hv::disbursement {

class StaffReleasesWindow : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit StaffReleasesWindow(QWidget *parent = nullptr);

    void showReport();  // &Show
    void exportList();  // Export to Ms Excel

    QPushButton *CmdRCentre, *CmdSelectStatus, *CmdShow, *CmdPreview, *CmdOK1, *CmdOKstatus;
    CheckFrame *Frame2, *Frame1;
    QComboBox *TxtRC;
    QRadioButton *Option1, *Option2;
    QLineEdit *TxtSearch;
    QProgressBar *ProgressBar1;
    QAction *MnuExport;

private:
    StaffInput input() const;
    StaffInput shownInput_;
};

} // namespace hv::disbursement
