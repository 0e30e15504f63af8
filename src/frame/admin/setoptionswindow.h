#pragma once
// The rights window: binds RightsAssignment to its controls.
#include "frame/admin/rightsassignment.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace hv {

class SetOptions : public QWidget {
    Q_OBJECT
public:
    explicit SetOptions(QWidget *parent = nullptr);

    // Fills the list once (errors: the error box).
    void load();

    RightsAssignment &logic() { return logic_; }

    QComboBox *TxtUser;
    QCheckBox *ChAdd, *ChEdit, *ChDelete;
    QPushButton *CmdSave;

private:
    void showTicks();

    RightsAssignment logic_;
};

// Opens the window as a child of the main frame (the Administrator's menu item).
SetOptions *openSetOptions(QWidget *frame);

} // namespace hv
