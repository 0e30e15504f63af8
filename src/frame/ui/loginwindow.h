#pragma once
// The login window "Welcome to VALMO"; its work is LoginLogic.
#include "frame/ui/dbswitchwindow.h"
#include "frame/ui/login.h"

#include <QDialog>
#include <QPointer>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace hv {



class LoginWindow : public QDialog {
    Q_OBJECT
public:
    // mainFrame: the frame that is disabled while a re-login window is open.
    explicit LoginWindow(QWidget *parent = nullptr, QWidget *mainFrame = nullptr);

    LoginLogic &logic() { return logic_; }

    // Loading; false after the failure was reported.
    bool loadWindow();

    QComboBox *yearList() const { return txtYear_; }
    QLineEdit *userBox() const { return txtUser_; }
    QLineEdit *passwordBox() const { return txtPassword_; }
    QPushButton *openButton() const { return cmdOk_; }
    QPushButton *cancelButton() const { return cmdCancel_; }
    QLabel *helpLink() const { return lblHelp_; }
    // The database-switch window opened by the maintenance login, while open.
    DatabaseSwitchWindow *switchWindow() const { return switch_; }

    void done(int result) override;

signals:
    void loggedIn();
    // "Cancel"/"Exit": the program ends.
    void cancelled();

private:
    void open();
    void push();

    LoginLogic logic_;
    QPointer<QWidget> mainFrame_;
    QPointer<DatabaseSwitchWindow> switch_;
    bool admitted_ = false;
    QComboBox *txtYear_ = nullptr;
    QLineEdit *txtUser_ = nullptr;
    QLineEdit *txtPassword_ = nullptr;
    QPushButton *cmdOk_ = nullptr;
    QPushButton *cmdCancel_ = nullptr;
    QLabel *lblHelp_ = nullptr;
};

} // namespace hv
