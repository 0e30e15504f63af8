#pragma once
// The start-up road of the program: the server-settings window first (hidden at
// once when a profile is in use), then the login window; after a login the main
// frame takes over.
#include "frame/ui/serversetting.h"

#include <QObject>
#include <QPointer>

namespace hv {

class LoginWindow;
class ServerSettingWindow;

class StartupFlow : public QObject {
    Q_OBJECT
public:
    explicit StartupFlow(QObject *parent = nullptr);
    ~StartupFlow() override;

    // Program start.
    void start();

    ServerSettingWindow *settingsWindow() const;
    LoginWindow *loginWindow() const;

signals:
    // A user logged in: the main frame opens.
    void loggedIn();
    // The program ends (login cancelled, or the settings window closed with nothing else open).
    void endProgram();

private:
    void showLogin();
    void settingsClosed(ServerSettingLogic::AfterClose next);
    void admitted();

    QPointer<ServerSettingWindow> settings_;
    QPointer<LoginWindow> login_;
};

} // namespace hv
