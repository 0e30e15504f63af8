#pragma once
// The database-switch window; its work is DatabaseSwitchLogic.
#include "frame/ui/dbswitch.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace hv {

class DatabaseSwitchWindow : public QDialog {
    Q_OBJECT
public:
    explicit DatabaseSwitchWindow(QWidget *parent = nullptr);

    DatabaseSwitchLogic &logic() { return logic_; }

    // Opening: the list, the open database and its profile; centred on the screen.
    bool loadWindow();

    QComboBox *databaseList() const { return txtsCompany_; }
    QPushButton *applyButton() const { return cmdOk_; }

signals:
    // The program now works on another database.
    void switched();

private:
    void push();
    void choose(int index);
    void apply();

    DatabaseSwitchLogic logic_;
    QComboBox *txtsCompany_ = nullptr;
    QPushButton *cmdOk_ = nullptr;
    QLabel *lblDatabase_ = nullptr;
    QLineEdit *txtOfficeCode_ = nullptr, *txtName_ = nullptr, *txtDistrict_ = nullptr, *txtAddress_ = nullptr,
              *txtPoBox_ = nullptr, *txtPhone_ = nullptr, *txtFyear_ = nullptr, *txtEmail_ = nullptr;
};

} // namespace hv
