#pragma once
// The window Darbandi ("Staff Darbadi [Quota]"): the local-level picker, the
// office-name search, Show, Preview (DarbandiR), Data > "Group by Resource
// Centre" and the export, over the staff strength of staffstrength.h.
#include "reports/common/reportwindow.h"
#include "reports/staff/staffstrength.h"

class QAction;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace hv {
class PickerFrame;
}

namespace hv::staffreports {

class StrengthWindow : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit StrengthWindow(QWidget *parent = nullptr);

    void LoadRcentre();
    void showReport();    // &Show
    void previewReport(); // &Preview
    void exportList();    // Export to Ms Excel

    // The picked local levels, rebuilt at every change of the ticks.
    const QList<int> &picked() const { return picked_; }

    QPushButton *CmdRCentre, *CmdShow, *CmdPreview;
    PickerFrame *Frame2;
    QLineEdit *TxtSearch;
    QProgressBar *ProgressBar1;
    QAction *MnuByResource, *MnuExport;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<int> picked_;
};

} // namespace hv::staffreports
