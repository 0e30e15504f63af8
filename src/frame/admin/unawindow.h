#pragma once
// The user-accounts window: binds UserAccounts to its controls.
#include "frame/admin/useraccounts.h"

#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace hv {

class UNA : public QWidget {
    Q_OBJECT
public:
    explicit UNA(QWidget *parent = nullptr);

    // Reads the accounts and shows the first one (errors: the error box).
    void load();

    UserAccounts &logic() { return logic_; }

    QLineEdit *txtpid, *txtuser, *txtpassword;
    QCheckBox *opsuper;
    QRadioButton *Option1, *Option2, *Option3;
    QPushButton *cmdpre, *cmdnext, *cmdadd, *cmdedit, *cmddelete, *cmdcancel;

private:
    // Runs a handler body guarded, then shows the logic's state.
    template <class F>
    void handle(F &&body);
    void refresh();

    UserAccounts logic_;
    QButtonGroup *roles_;
    bool refreshing_ = false;
};

// Opens the window as a child of the main frame (the Administrator's menu item).
UNA *openUNA(QWidget *frame);

} // namespace hv
