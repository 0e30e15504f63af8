#pragma once
// The office window (form School, "Office Records"): the entry area of one
// office over the list of offices with its filters, the Data and Reports menus.
// What it does is SchoolLogic's and the office list's; the window copies its
// boxes to and from an OfficeForm.
#include "organisation/office/officelist.h"
#include "organisation/office/school.h"

#include "frame/kit/windowparts.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace hv {
class EntryMode;
}

namespace hv::office {

class SchoolWindow : public QWidget {
    Q_OBJECT
public:
    explicit SchoolWindow(QWidget *parent = nullptr);

    SchoolLogic &logic() { return logic_; }
    EntryMode *entryMode() const { return mode_; }
    const OfficeList &list() const { return listed_; }

    // The entry area as an OfficeForm, and back.
    OfficeForm form() const;
    void showForm(const OfficeForm &form);
    // The filters as they stand.
    OfficeListFilter filter() const;

    // LoadData with the current filters.
    void loadList();
    // A click on a list row (nullptr: none).
    void rowClicked(QTreeWidgetItem *item);
    // The Data menu: "Edit" (selects the office again), "Delete", the marks.
    void selectOffice();
    void deleteOffice();
    void markChecked(bool checked);
    void resetChecks();
    // The Reports menu.
    void printList();
    void exportList();

private:
    void build();
    void wireEntry();
    void saveOffice();
    void lockBankFields();
    void setListEnabled(bool on);
    void showPopup(const QPoint &pos);
    QWidget *focusBox(FormBox box) const;
    // The box of a column the save refused as too long.
    QWidget *fieldBox(const QString &column) const;

    SchoolLogic logic_;
    OfficeList listed_;
    EntryMode *mode_ = nullptr;
    bool addingStarted_ = false;

    QLineEdit *txtName_ = nullptr, *txtAddress_ = nullptr, *txtVDC_ = nullptr, *txtWardNo_ = nullptr;
    QLineEdit *txtBankCode_ = nullptr, *txtAccode_ = nullptr, *txtSchoolCode_ = nullptr, *txtPhone_ = nullptr;
    QLineEdit *txtSource_ = nullptr, *txtBank_ = nullptr, *txtEMail_ = nullptr, *txtPFNo_ = nullptr;
    QLineEdit *txtInsNo_ = nullptr, *txtLaganiNo_ = nullptr, *txtClass_ = nullptr;
    QLineEdit *txtPD_ = nullptr, *txtPR_ = nullptr, *txtSD_ = nullptr, *txtSR_ = nullptr, *txtHead_ = nullptr;
    QComboBox *lstLevel_ = nullptr;
    QCheckBox *chRemote_ = nullptr;
    QListWidget *lstVDC_ = nullptr, *lstSource_ = nullptr, *lstBank_ = nullptr;
    QLabel *lblCode_ = nullptr, *lblRID_ = nullptr, *lblBid_ = nullptr, *lblVID_ = nullptr;
    QPushButton *cmdNew_ = nullptr, *cmdEdit_ = nullptr, *cmdSave_ = nullptr;

    QTreeWidget *listView_ = nullptr;
    QCheckBox *chPS_ = nullptr, *chSS_ = nullptr, *chOT_ = nullptr, *chRMOnly_ = nullptr;
    QComboBox *txtChecked_ = nullptr, *txtSearchIn_ = nullptr;
    QLineEdit *txtSearch_ = nullptr;
    QLabel *lblCount_ = nullptr;
    DataMenu dataMenu_;
};

} // namespace hv::office
