#pragma once
// The window DarbandiStatus ("Staff List"): the status picker, Details or
// Summary, Show, Preview (DarbandiStatusR or DarbandiCount, by the mode the
// list was filled in) and the export, over the lists of statuslists.h.
#include "reports/common/reportwindow.h"
#include "reports/staff/statuslists.h"

class QAction;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace hv {
class PickerFrame;
}

namespace hv::staffreports {

class StatusListWindow : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit StatusListWindow(QWidget *parent = nullptr);

    void showReport();    // &Show
    void previewReport(); // &Preview
    void exportList();    // Export to Ms Excel

    const QStringList &picked() const { return picked_; }

    QPushButton *CmdRCentre, *CmdShow, *CmdPreview;
    PickerFrame *Frame2;
    QRadioButton *Option1, *Option2;
    QLineEdit *TxtSearch;
    QAction *MnuExport;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QStringList picked_;
    // What the shown list was filled with: its mode and statuses.
    StatusListInput filled_;
};

} // namespace hv::staffreports
