#pragma once
// The window "Bal Bikash Kendra": the centres, one per office. The fields stay
// open while browsing; the save button deletes, saves or updates by its caption.
#include "organisation/centres/centrelogic.h"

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

class BalBikashKendraWindow : public QWidget {
    Q_OBJECT
public:
    explicit BalBikashKendraWindow(QWidget *parent = nullptr);

    CentreLogic &logic() { return logic_; }

    // LoadVDC and LoadList: what opening fills.
    void loadLocalBodies();
    // LoadList with the search box's text.
    void loadList();
    // The list row at index clicked.
    void clickRow(int index);

    // What the fields show.
    CentreEntry entry() const;
    // LockFld.
    void lockFields(bool locked);

private:
    void rowClicked(QTreeWidgetItem *item);
    void saveClicked();
    void showRecord(const CentreRecord &c);

    CentreLogic logic_;
    QLineEdit *school_ = nullptr;
    QListWidget *schoolList_ = nullptr;
    QLabel *sid_ = nullptr;
    QComboBox *vdc_ = nullptr;
    QLineEdit *ward_ = nullptr;
    QComboBox *type_ = nullptr;
    QLineEdit *estd_ = nullptr;
    QLineEdit *male_ = nullptr;
    QLineEdit *female_ = nullptr;
    QCheckBox *held_ = nullptr;
    QTreeWidget *list_ = nullptr;
    QLineEdit *search_ = nullptr;
    QCheckBox *heldOnly_ = nullptr;
    QPushButton *add_ = nullptr;
    QPushButton *edit_ = nullptr;
    QPushButton *save_ = nullptr;
    EntryMode *mode_ = nullptr;
    TypeAheadBox *typeAhead_ = nullptr;
    bool wasAdding_ = false; // which entry a cancel ends
};

} // namespace hv
