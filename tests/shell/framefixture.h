#pragma once
// A fiscal-year database with five accounts and a main frame whose menus open
// recording stand-ins instead of windows.
#include "shell/mdiform.h"
#include "shell/strip.h"
#include "support/dbtest.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class QAction;
class QMenu;
class QMenuBar;

namespace hv::test {

// The accounts of the fixture.
struct Account {
    int uid;
    QString name;
};
inline const Account AdminUser{1, QStringLiteral("Administrator")};
inline const Account GeneralUser{2, QStringLiteral("Ram")};
inline const Account ZeloUser{3, QStringLiteral("Sita")};
inline const Account CommonUser{4, QStringLiteral("Hari")};
inline const Account GeneralCommonUser{5, QStringLiteral("Gita")};

// Every item of a menu bar with its path of captions ("Window > Open > Local Level").
QList<QPair<QString, QAction *>> menuItems(QMenuBar *bar);
// The captions of a menu's entries in order, "-" for a separator.
QStringList entryCaptions(QMenu *menu);

class FrameTest : public DbTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Sets the context as a login of the account does.
    void loginAs(const Account &a);
    // A frame with a loaded strip for the account.
    MDIForm1 *openFrameAs(const Account &a);
    Main *strip() const { return frame ? frame->strip() : nullptr; }
    // Runs deferred deletes (an unloaded strip).
    static void flushDeletes();

    void setClock(const QDateTime &t);

    MDIForm1 *frame = nullptr;
    QStringList opened;          // actions whose opener ran, in order
    QList<QWidget *> openedWith; // the parent each was given
    int loginCalls = 0;
    bool loginSucceeds = true;
    Account reLoginAccount = GeneralUser;
    int endCalls = 0;
    int serverSettingCalls = 0;
    int databaseSwitchCalls = 0;
    std::function<void()> lastRestart;
    QDateTime clock;
};

} // namespace hv::test
