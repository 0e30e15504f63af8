/*
 * Creates the start-up windows for the main frame: the login runs as a blocking dialog on the
 * stack, while the settings and switch windows live on the heap, return at once and delete
 * themselves when closed.
 */
#include "frame/ui/openers.h"

#include "frame/ui/dbswitchwindow.h"
#include "frame/ui/helpfile.h"
#include "frame/ui/loginwindow.h"
#include "frame/ui/serversettingwindow.h"

#include <QWidget>

namespace hv {

void registerFrameUiWindows(const OpenerSink &add)
{
    add(QStringLiteral("HelpFile"), [](QWidget *) { openHelpFile(); });
}

bool loginOverFrame(QWidget *frame)
{
    // No parent is given, so the frame is passed separately for the login to disable and enable.
    LoginWindow login(nullptr, frame);
    login.setWindowModality(Qt::ApplicationModal);
    login.show();
    login.loadWindow();
    return login.exec() == QDialog::Accepted;
}

void showServerSettingsOverFrame(QWidget *frame, std::function<void()> restartStrip)
{
    auto *w = new ServerSettingWindow(frame);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->logic().restartStrip = std::move(restartStrip);
    w->logic().leaveYear = [w] { return closeYearWindows(w); };
    w->loadWindow();
    w->show();
    w->raise();
}

void showDatabaseSwitchOverFrame(QWidget *frame, std::function<void()> restartStrip)
{
    auto *w = new DatabaseSwitchWindow(frame);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setWindowModality(Qt::ApplicationModal);
    w->logic().restartStrip = std::move(restartStrip);
    // The lambda keeps a bare pointer to w, valid because w owns the logic holding it.
    w->logic().leaveYear = [w] { return closeYearWindows(w); };
    w->loadWindow();
    w->show();
    w->raise();
}

} // namespace hv
