#pragma once
// The server-settings window "Connect to SQL Server"; its work is ServerSettingLogic.
#include "frame/ui/buildupwindow.h"
#include "frame/ui/serversetting.h"

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace hv {



class ServerSettingWindow : public QDialog {
    Q_OBJECT
public:
    explicit ServerSettingWindow(QWidget *parent = nullptr);

    ServerSettingLogic &logic() { return logic_; }

    // Loading (program start or the menu). True when a profile in use was loaded.
    bool loadWindow();

    // The build-up window while "Save" waits for it.
    BuildupWindow *buildupWindow() const { return buildup_; }

    // Reads the controls into the logic's form / shows the form (tests drive both).
    void pull();
    void push();

    // Picks the logo from a file (the double-click's dialog hands its choice here);
    // a file that does not hold a picture leaves the logo as it was.
    void pickLogoFile(const QString &path);

signals:
    // The window has closed; what the program does next.
    void closedWith(hv::ServerSettingLogic::AfterClose next);

public:
    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void testConnection();
    void save();
    void cancel();
    void addNew();
    void showFocus();
    void fillProfileList();
    void showLogoMenu(const QPoint &pos);

    ServerSettingLogic logic_;
    bool closing_ = false;
    QPointer<BuildupWindow> buildup_;

    QGroupBox *logoFrame_ = nullptr;
    QLabel *image2_ = nullptr;
    QMenu *dataMenu_ = nullptr;
    QAction *getLogo_ = nullptr;
    QAction *unloadLogo_ = nullptr;
    QLineEdit *txtOfficeCode_ = nullptr;
    QLineEdit *txtName_ = nullptr;
    QComboBox *txtDistrict_ = nullptr;
    QLabel *lblDID_ = nullptr;
    QLineEdit *txtAddress_ = nullptr;
    QLineEdit *txtPOBox_ = nullptr;
    QLineEdit *txtPhone_ = nullptr;
    QLineEdit *txtEmail_ = nullptr;
    QLineEdit *txtFyear_ = nullptr;
    QComboBox *txtServer_ = nullptr;
    QLineEdit *txtDatabase_ = nullptr;
    QLineEdit *txtAlias_ = nullptr;
    QLineEdit *txtLogin_ = nullptr;
    QLineEdit *txtPassword_ = nullptr;
    QLineEdit *txtFiYear1_ = nullptr;
    QCheckBox *check1_ = nullptr;
    QComboBox *txtComList_ = nullptr;
    QPushButton *cmdRefresh_ = nullptr;
    QPushButton *cmdTest_ = nullptr;
    QPushButton *cmdCancel_ = nullptr;
    QPushButton *cmdAdd_ = nullptr;
    QPushButton *cmdOk_ = nullptr;
};

} // namespace hv
