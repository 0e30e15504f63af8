#pragma once
// The backup window: binds DatabaseBackup to its controls.
#include "frame/admin/backup.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace hv {

class Autobackup : public QWidget {
    Q_OBJECT
public:
    explicit Autobackup(QWidget *parent = nullptr);

    // The database in use and the default path (errors: the error box).
    void load();

    DatabaseBackup &logic() { return logic_; }

    // "Create Backup"; true when a backup was written.
    bool createBackup();

    QLineEdit *txtBLocation;
    QPushButton *cmdBB;
    QComboBox *Combo1;
    QPushButton *cmdBackup, *CmdCancel;
    QWidget *Picture1;
    QLabel *lblMSG;

private:
    void browse();
    void showFields();

    DatabaseBackup logic_;
};

// Opens the window as a child of the main frame (every user's menu item).
Autobackup *openAutobackup(QWidget *frame);

} // namespace hv
