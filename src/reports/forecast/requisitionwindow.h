#pragma once
// The salary requisition windows: DemandForm (four-monthly, one office or
// several, printed through DemandReport) and AnnualExp (annual, several
// offices, "&Preview" exporting). One window code with the differences of the
// annual table; the listing itself is requisition.h's.
#include "reports/common/reportwindow.h"
#include "reports/forecast/requisition.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;

namespace hv {
class CheckList;
class PickerFrame;
class TypeAheadBox;
} // namespace hv

namespace hv::forecast {

class RequisitionWindow : public reports::ReportWindow {
    Q_OBJECT
public:
    enum class Kind { FourMonthly, Annual };
    explicit RequisitionWindow(Kind kind, QWidget *parent = nullptr);

    Kind kind() const { return kind_; }

    // The handlers, as the buttons and menu items run them.
    void selectGroups();   // level-group "Select"
    void selectPosts();    // post "Select"
    void selectStatuses(); // "Status"
    void showListing();    // "&Show"
    void preview();        // "&Preview"
    void exportGrid();     // "Export to Excel"
    void toggleMultiple(); // "Multiple Record(s)"
    void pickLocalLevel(const QString &name);

    // What the lists and the frame hold now.
    RequisitionChoice choice() const;
    bool severalMode() const;

    QLabel *LblHead, *Label1, *Label2, *LblSID, *LblHead1, *LblRID;
    QLineEdit *TxtSchool;
    QListWidget *LstSchool;
    QPushButton *CmdGroups, *CmdPosts, *CmdStatus, *CmdShow, *CmdPreview;
    CheckList *LstLevel1, *LstLevel2, *LstStatus;
    PickerFrame *Frame1;
    QComboBox *TxtRC;
    QMenu *MnuData;
    QAction *MnuRecource, *MnuSchool, *MnuPermanent, *MnuExport, *MnuFilter, *MnuFestival;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void refillPosts();
    void loadSchool();
    void openFrame();
    void hideLists(bool statusToo);
    void placeLists();

    Kind kind_;
    TypeAheadBox *typeAhead_ = nullptr;
    QList<int> offices_;
    // The header of the printout: the listing's mode and office as at its Show.
    struct Shown {
        bool several = false;
        int sid = 0;
        QString officeText;
    };
    std::optional<Shown> shown_;
};

} // namespace hv::forecast
