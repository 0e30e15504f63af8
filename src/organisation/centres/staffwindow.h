#pragma once
// The window "Bal Bikash": the staff of the centres, with a copy of their
// centre's values. Opens maximised; the fields are locked at opening and the
// save button deletes, saves or updates by its caption.
#include "organisation/centres/stafflogic.h"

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
class TypeAheadBox;

class BalBikashWindow : public QWidget {
    Q_OBJECT
public:
    explicit BalBikashWindow(QWidget *parent = nullptr);

    CentreStaffLogic &logic() { return logic_; }

    // LoadVDC: the local-body list.
    void loadLocalBodies();
    // LoadList with the search box's text.
    void loadList();
    // The list row at index clicked.
    void clickRow(int index);
    // LoadValueKendra: the office's centre values into the centre fields;
    // nothing changes when the office has no centre.
    void loadCentre(int sid);
    // "&Export": the list to the clipboard and a new workbook.
    void exportList();

    StaffEntry entry() const;
    // LockFld.
    void lockFields(bool locked);

private:
    void rowClicked(QTreeWidgetItem *item);
    void saveClicked();
    void setListEnabled(bool on);
    void showCentre(const CentreRecord &c);

    CentreStaffLogic logic_;
    QLineEdit *name_ = nullptr;
    QLineEdit *adate_ = nullptr;
    QLineEdit *qualification_ = nullptr;
    QLineEdit *training_ = nullptr;
    QComboBox *sex_ = nullptr;
    QLineEdit *salary_ = nullptr;
    QCheckBox *held_ = nullptr;
    QLineEdit *school_ = nullptr;
    QListWidget *schoolList_ = nullptr;
    QLabel *sid_ = nullptr;
    QLabel *tid_ = nullptr;
    QComboBox *vdc_ = nullptr;
    QLineEdit *ward_ = nullptr;
    QComboBox *type_ = nullptr;
    QLineEdit *estd_ = nullptr;
    QLineEdit *male_ = nullptr;
    QLineEdit *female_ = nullptr;
    QTreeWidget *list_ = nullptr;
    QLineEdit *search_ = nullptr;
    QCheckBox *heldOnly_ = nullptr;
    QPushButton *export_ = nullptr;
    QPushButton *print_ = nullptr;
    QPushButton *add_ = nullptr;
    QPushButton *edit_ = nullptr;
    QPushButton *save_ = nullptr;
    EntryMode *mode_ = nullptr;
    TypeAheadBox *typeAhead_ = nullptr;
    bool wasAdding_ = false;
};

} // namespace hv
