/*
 * Drives the program from its first window to a logged-in user. start() makes the settings window
 * and goes straight to the login when loadWindow() succeeds and the settings were not asked for
 * from the menu. From there signals steer it: the settings window reports how it closed, the login
 * window reports success or cancelling.
 */
#include "frame/ui/startupflow.h"

#include "frame/context.h"
#include "frame/ui/loginwindow.h"
#include "frame/ui/serversettingwindow.h"

namespace hv {

StartupFlow::StartupFlow(QObject *parent) : QObject(parent) {}

StartupFlow::~StartupFlow()
{
    // Both windows are made without a parent, so they are freed here; a QPointer whose window is
    // already gone reads null, and deleting null does nothing.
    delete login_;
    delete settings_;
}

ServerSettingWindow *StartupFlow::settingsWindow() const
{
    return settings_;
}

LoginWindow *StartupFlow::loginWindow() const
{
    return login_;
}

void StartupFlow::start()
{
    settings_ = new ServerSettingWindow;
    connect(settings_, &ServerSettingWindow::closedWith, this, &StartupFlow::settingsClosed);
    if (settings_->loadWindow() && !ctx().serverSettingFromMenu)
        showLogin();
    else
        settings_->show();
}

void StartupFlow::showLogin()
{
    if (login_) {
        // The old window may still be on screen or inside one of its own signals: cut off first,
        // then deleted from the event loop.
        login_->disconnect(this);
        login_->deleteLater();
    }
    login_ = new LoginWindow;
    connect(login_, &LoginWindow::loggedIn, this, &StartupFlow::admitted);
    connect(login_, &LoginWindow::cancelled, this, &StartupFlow::endProgram);
    login_->show();
    if (settings_)
        settings_->hide();
    if (!login_->loadWindow() && settings_) {
        // The settings can be corrected over the login window.
        settings_->setWindowModality(Qt::ApplicationModal);
        settings_->show();
        settings_->raise();
    }
}

void StartupFlow::settingsClosed(ServerSettingLogic::AfterClose next)
{
    switch (next) {
    case ServerSettingLogic::AfterClose::ShowLogin:
        showLogin();
        break;
    case ServerSettingLogic::AfterClose::EndProgram:
        // Settings opened over a visible login window close back to it, so the program goes on.
        if (!login_ || !login_->isVisible())
            emit endProgram();
        break;
    case ServerSettingLogic::AfterClose::RestartStrip:
    case ServerSettingLogic::AfterClose::Nothing:
    case ServerSettingLogic::AfterClose::Stay:
        break;
    }
}

void StartupFlow::admitted()
{
    emit loggedIn();
    // The settings window, hidden since start-up, goes with the login window.
    if (settings_) {
        settings_->disconnect(this);
        settings_->deleteLater();
    }
    if (login_)
        login_->deleteLater();
}

} // namespace hv
