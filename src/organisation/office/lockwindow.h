#pragma once
// The office lock window (form LockUnlockSchool, "Lock/Unlock Office"): the
// offices with a tick for the held flag, listed by the three options, the local
// level and the beginning of the name; "Update" writes the ticks. What it does
// is officelock.h's.
#include "organisation/office/officelock.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTreeWidget;

namespace hv::office {

class LockWindow : public QWidget {
    Q_OBJECT
public:
    explicit LockWindow(QWidget *parent = nullptr);

    LockFilter filter() const;
    // The ticks of the listed offices, in list order.
    QList<std::pair<int, bool>> ticks() const;

    // Fills the local-level combo.
    void loadLocalLevels();
    // Lists the offices with the filters as they stand.
    void loadList();
    void update();
    void exportList();

private:
    QRadioButton *opLock_ = nullptr, *opUnlock_ = nullptr, *opAll_ = nullptr;
    QComboBox *txtRC_ = nullptr;
    QLineEdit *txtSearch_ = nullptr;
    QTreeWidget *listView_ = nullptr;
    QLabel *lblLockCount_ = nullptr, *lblUnlockCount_ = nullptr;
};

} // namespace hv::office
