#pragma once
// The staff window `Teacher` ("Teacher Info"): the record frame of one staff
// member with its more-info panel over the register list, the pay summary panel
// beside the list, the search row, the advanced-search frame and the menu
// "Data". What it does is RecordLogic's, the searches' and the pay summary's;
// the window copies its boxes to and from a StaffForm.
#include "staff/paysummary.h"
#include "staff/staffrecord.h"
#include "staff/stafflist.h"

#include <QWidget>
#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QTreeView;

namespace hv {
class TypeAheadBox;
}

namespace hv::staff {

class StaffListModel;

// The actions of the windows this one opens from its menu.
inline const QString ServiceEventAction = QStringLiteral("PProfile");
inline const QString StaffReportsAction = QStringLiteral("TeacherReports");

class TeacherWindow : public QWidget {
    Q_OBJECT
    // Adding or editing a record (asked before the window is closed under it).
    Q_PROPERTY(bool entering READ entering)
public:
    bool entering() const;
    explicit TeacherWindow(QWidget *parent = nullptr);
    ~TeacherWindow() override;

    // The window's load: the record lists, the list's columns, the locked
    // fields, the advanced frame's defaults and its post list.
    void loadWindow();

    RecordLogic &logic() { return logic_; }
    const StaffListModel &model() const { return *model_; }

    // The record frame as a StaffForm, and back.
    StaffForm form() const;
    void showForm(const StaffForm &form);

    // LoadValue of the record side, with the pay summary when its tick is on.
    void loadValue(int tid);
    // A click on a list row.
    void rowClicked(int row);

    // The search row: Enter in the name box (and a click on an option).
    void search();
    // The list again after a save, update or delete, with the current search.
    void refreshList();
    // LoadSchool with the current filters (step 2.3 of the search).
    void loadSchool();
    ClassOption classOption() const;
    NameSearch currentSearch() const;

    // The menu "Data".
    void createProfile();
    void exportList();
    void toggleTeacherChecked();
    void openTeacherReports();
    void showAdvanced();

    // The file dialog of the photo box; tests put their own chooser here.
    void setPhotoChooser(std::function<QString()> chooser) { choosePhoto_ = std::move(chooser); }

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    QWidget *buildRecordFrame();
    QWidget *buildMoreInfo();
    QWidget *buildSummary();
    QWidget *buildSearchRow();
    void buildAdvancedFrame();
    QMenuBar *buildMenu();
    void wireRecord();
    void wireRegister();

    void showButtons();
    void clock(bool lock);
    void applyCommonLock();
    void addClicked();
    void editClicked();
    void actionClicked();
    void afterChange();
    void updateLowerPost(bool requirePermanent);
    void leaveHeadTick();
    void subjectsChanged();
    void photoDoubleClicked();
    void fillList(QList<StaffListRow> rows);
    void showSummary(int sid, int tid);
    void setSummaryVisible(bool on);
    void setMoreInfoVisible(bool on);
    void officeBoxEnter();
    void officeBoxLeave();
    void sourceBoxEnter();
    void sourceBoxLeave();
    void loadLevelList();
    void levelListChanged();
    void placeFloating();

    RecordLogic logic_;
    StaffListModel *model_ = nullptr;
    TypeAheadBox *officeTypeAhead_ = nullptr;
    std::function<QString()> choosePhoto_;
    bool advancedMode_ = false;
    QString levelKeys_;
    int currentTID_ = 0;

    // Record frame.
    QGroupBox *frame1_ = nullptr;
    QLineEdit *txtName_ = nullptr, *txtSchool_ = nullptr, *txtApDate_ = nullptr, *txtGrade_ = nullptr;
    QLineEdit *txtHM_ = nullptr, *txtRDate_ = nullptr, *txtDOB_ = nullptr, *txtEDate_ = nullptr;
    QLineEdit *txtTCode_ = nullptr, *txtLicense_ = nullptr, *txtPAN_ = nullptr, *txtBankNo_ = nullptr;
    QLineEdit *txtPhone_ = nullptr, *txtPolicyNo_ = nullptr, *txtInsurance_ = nullptr, *txtLKosh_ = nullptr;
    QLineEdit *txtLFund_ = nullptr, *txtPFund_ = nullptr, *txtRemarks_ = nullptr, *txtCitizen_ = nullptr;
    QLineEdit *txtSelSub_ = nullptr;
    QComboBox *txtSex_ = nullptr, *txtType_ = nullptr, *txtLevel_ = nullptr, *txtLowLevel_ = nullptr;
    QComboBox *txtBank_ = nullptr, *txtMStatus_ = nullptr, *txtDistrict_ = nullptr;
    QCheckBox *chHM_ = nullptr, *chTechnical_ = nullptr, *chBlock_ = nullptr, *chRetire_ = nullptr;
    QCheckBox *chLeave_ = nullptr, *chLocal_ = nullptr, *chSalary_ = nullptr, *chMoreInfo_ = nullptr;
    QLabel *lblLowLevel_ = nullptr, *lblTID_ = nullptr, *lblSID_ = nullptr, *lblBID_ = nullptr;
    QLabel *lblBank_ = nullptr, *lblClass_ = nullptr;
    QListWidget *lstSchool_ = nullptr;
    QPushButton *cmdChecked_ = nullptr, *cmdAdd_ = nullptr, *cmdEdit_ = nullptr, *cmdDelete_ = nullptr;

    // More-info panel.
    QWidget *frmMore_ = nullptr;
    QLineEdit *txtQuali_ = nullptr, *txtFather_ = nullptr, *txtAddress_ = nullptr;
    QLineEdit *txtAppDate1_ = nullptr, *txtAppDate2_ = nullptr, *txtAppDate3_ = nullptr;
    QComboBox *txtALevel1_ = nullptr, *txtALevel2_ = nullptr, *txtALevel3_ = nullptr;
    QListWidget *lstSubjects_ = nullptr, *lstSubjectSelected_ = nullptr;
    QLabel *image4_ = nullptr;

    // Register list and pay summary.
    QTreeView *listView_ = nullptr;
    QGroupBox *frmSalary_ = nullptr;
    QLabel *lblCAT_ = nullptr, *lblSD_ = nullptr, *lblSalary_ = nullptr, *lblRD_ = nullptr, *lblRahat_ = nullptr;
    QLabel *lblRemotecount_ = nullptr, *lblRemoteTotal_ = nullptr, *lblTotal_ = nullptr, *lblSTotal_ = nullptr;
    QLabel *lblScale_ = nullptr, *lblGrade_ = nullptr, *lblPF_ = nullptr, *lblIns_ = nullptr;
    QLabel *lblHMValue_ = nullptr, *lblAllow_ = nullptr, *lblRemote_ = nullptr, *lblMonthly_ = nullptr;
    QLabel *lblQuarterly_ = nullptr;

    // Search row.
    QWidget *searchRow_ = nullptr;
    QLineEdit *txtSchoolS_ = nullptr, *txtSearch_ = nullptr;
    QListWidget *lstSchoolS_ = nullptr;
    QLabel *lblSIDS_ = nullptr, *lblCount_ = nullptr;
    QCheckBox *chSearch_ = nullptr;
    QRadioButton *opAll_ = nullptr, *opPS_ = nullptr, *opLS_ = nullptr, *opHL_ = nullptr;

    // Advanced frame.
    QFrame *frame2_ = nullptr;
    QLineEdit *txtSource_ = nullptr, *txtDateOnly_ = nullptr;
    QListWidget *lstSource_ = nullptr, *lstLevel_ = nullptr;
    QLabel *lblRID_ = nullptr;
    QComboBox *txtLevel1_ = nullptr, *txtOp_ = nullptr, *txtGroup_ = nullptr;
    QPushButton *cmdSelect_ = nullptr, *cmdClose_ = nullptr, *cmdCancel_ = nullptr;
    QCheckBox *chDOB_ = nullptr, *chRetireOnly_ = nullptr, *chStopOnly_ = nullptr, *chTechOnly_ = nullptr;
    QCheckBox *chLeaveOnly_ = nullptr, *chHMOnly_ = nullptr;

    // Menu.
    QMenu *mnuData_ = nullptr;
    QAction *mnuProfile_ = nullptr, *mnusortID_ = nullptr, *mnusortName_ = nullptr, *mnuExport_ = nullptr;
    QAction *mnuAdvance_ = nullptr, *mnuByAC_ = nullptr, *mnuchecked_ = nullptr, *mnuTeacherReports_ = nullptr;
};

// Opens the one staff window (or brings it forward) as a child of the frame.
QWidget *openTeacher(QWidget *parent);

} // namespace hv::staff
