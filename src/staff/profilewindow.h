#pragma once
// The service-event window "PI Profile" (form PProfile): one staff member's
// events over the action frames. What it does is ProfileLogic's; the window
// copies its boxes to and from an EventForm.
#include "staff/profile.h"

#include <QWidget>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QAction;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace hv {
class ReportJob;
}

namespace hv::staff {

class ProfileWindow : public QWidget {
    Q_OBJECT
    // Adding or editing a record (asked before the window is closed under it).
    Q_PROPERTY(bool entering READ entering)
public:
    bool entering() const;
    explicit ProfileWindow(QWidget *parent = nullptr);

    ProfileLogic &logic() { return logic_; }

    EventForm form() const;
    void showForm(const EventForm &form);

    // Opening (first) or opening again with ctx().profileTID.
    void openFor(bool first);

    // The buttons, menu items and list rows as a user works them.
    void addClicked();
    void editClicked();
    void okClicked();
    void saveClicked();
    void deleteClicked();
    void rowClicked(QTreeWidgetItem *item);
    void exportClicked();
    void previewClicked();
    // The staff member selected in the name list, as Enter chooses it.
    void nameEntered();

    // PIReport with the events as the list shows them.
    std::unique_ptr<ReportJob> makeReport() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void buildFrames();
    void wire();
    void refresh();
    void fillList();
    void placeFrames();
    void focusBox(ProfileFocus focus);
    void searchNames(const QString &typed);
    void nameSelectionMoved();
    void nameLeft();
    void chooseStaff(int tid);
    void payFixing();
    void totalAfter();
    // Runs a handler step with the form: copied out, changed, shown again.
    template <class F>
    void withForm(F &&step);

    ProfileLogic logic_;
    bool nameChosen_ = false; // the name box is being filled from its list

    QLineEdit *txtNameS_ = nullptr, *txtSchool_ = nullptr, *txtName_ = nullptr, *txtDate_ = nullptr,
              *txtRemarks_ = nullptr;
    QListWidget *lstName_ = nullptr;
    QComboBox *txtAction_ = nullptr;
    QPushButton *cmdAdd_ = nullptr, *cmdEdit_ = nullptr, *cmdSave_ = nullptr, *cmdPrint_ = nullptr,
                *cmdExport_ = nullptr;
    QTreeWidget *list_ = nullptr;
    QMenu *dataMenu_ = nullptr;
    QAction *mnuDelete_ = nullptr;

    QGroupBox *frmSaruwa_ = nullptr, *frmBaduwa_ = nullptr, *frmService_ = nullptr, *frmAbakash_ = nullptr,
              *frmRokka_ = nullptr;
    QLineEdit *txtSchool1_ = nullptr, *txtSchool2_ = nullptr;
    QListWidget *lstSchool1_ = nullptr, *lstSchool2_ = nullptr;
    QLabel *lblSID1_ = nullptr, *lblSID2_ = nullptr;
    QComboBox *txtPreLevel_ = nullptr, *txtLevel_ = nullptr, *txtStatus1_ = nullptr, *txtStatus2_ = nullptr;
    QLineEdit *txtPSalary_ = nullptr, *txtPGrade_ = nullptr, *txtPTotal_ = nullptr, *txtSalary_ = nullptr,
              *txtGrade_ = nullptr, *txtTotal_ = nullptr, *txtAdate1_ = nullptr, *txtAdate_ = nullptr,
              *txtFaDate_ = nullptr, *txtRDate_ = nullptr, *txtCause_ = nullptr;
    QCheckBox *chTechnical_ = nullptr, *chHM_ = nullptr, *chRetire_ = nullptr, *chLeave_ = nullptr,
              *chRokka_ = nullptr;
};

// Opens the window for ctx().profileTID, or brings the open one to the front
// showing that staff member.
QWidget *openProfile(QWidget *parent);

} // namespace hv::staff
