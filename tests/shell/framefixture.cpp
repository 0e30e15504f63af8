/*
 * Builds the world the shell tests run in: a database with five accounts, a clock set by hand, and
 * openers and services that record their calls instead of showing windows. SetUp registers these
 * before a frame is made, since the strip enables its items by what is registered when it loads.
 * openFrameAs then puts the account into the shared context and loads the strip, and tests read
 * the recorded calls from the fixture's fields. TearDown removes the frame first and then the
 * callbacks, which hold a pointer to the fixture.
 */
#include "framefixture.h"

#include "frame/context.h"
#include "frame/sql.h"
#include "shell/frameservices.h"
#include "shell/menutree.h"
#include "shell/openers.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

namespace hv::test {

namespace {

// Submenus are walked depth first and only their leaves are listed, so an item of a nested menu
// comes out as "Window > Open > Local Level". Captions are taken raw, with "&&" kept doubled.
void collect(QMenu *menu, const QString &path, QList<QPair<QString, QAction *>> &out)
{
    for (QAction *a : menu->actions()) {
        if (a->isSeparator())
            continue;
        const QString here = path + QStringLiteral(" > ") + a->text();
        if (a->menu())
            collect(a->menu(), here, out);
        else
            out.append({here, a});
    }
}

// The frame's own actions; every other action of the tree is a window.
bool isFrameAction(const QString &a)
{
    return a == act::Refresh || a == act::LogOff || a == act::Exit || a == act::ServerSetting
        || a == act::DatabaseSwitch || a == act::Lock || a == act::CompactRepair || a == act::RetireDate
        || a == act::About || a == act::Calculator;
}

} // namespace

QList<QPair<QString, QAction *>> menuItems(QMenuBar *bar)
{
    QList<QPair<QString, QAction *>> out;
    for (QAction *top : bar->actions())
        if (top->menu())
            collect(top->menu(), top->text(), out);
    return out;
}

QStringList entryCaptions(QMenu *menu)
{
    QStringList out;
    for (QAction *a : menu->actions())
        out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}

void FrameTest::SetUp()
{
    DbTest::SetUp();
    // A return from the base SetUp does not end this one, so a skipped or failed database must be
    // noticed here before db() is used.
    if (IsSkipped() || HasFatalFailure())
        return;
    const QString insert = QStringLiteral(
        "INSERT INTO UserProfile (UID, UName, Pwd, Admin, General, ZELO, GAdd, GEdit, GDelete, ZeAdd, ZeEdit, "
        "ZeDelete, Common) VALUES (?, ?, 'x', ?, ?, ?, 0, 0, 0, 0, 0, 0, ?)");
    exec(db(), insert, AdminUser.uid, AdminUser.name, 1, 0, 0, 0);
    exec(db(), insert, GeneralUser.uid, GeneralUser.name, 0, 1, 0, 0);
    exec(db(), insert, ZeloUser.uid, ZeloUser.name, 0, 0, 1, 0);
    exec(db(), insert, CommonUser.uid, CommonUser.name, 0, 0, 0, 1);
    exec(db(), insert, GeneralCommonUser.uid, GeneralCommonUser.name, 0, 1, 0, 1);

    ctx().office.officeName = QStringLiteral("lhNnf lzIff sfof{no");
    ctx().office.districtName = QStringLiteral("sf:sL & kf]v/f");
    ctx().office.officeAddressLine = QStringLiteral("kf]v/f, sf:sL, k|b]z g+= 4");
    setClock(QDateTime(QDate(2024, 4, 12), QTime(10, 0)));

    // Frame actions are left out because the frame itself carries them out. The openers note the
    // id and the parent in step, so opened[i] and openedWith[i] belong together.
    for (const MenuEntry &e : menuTree())
        if (e.kind == MenuEntry::Item && !e.action.isEmpty() && !isFrameAction(e.action))
            registerOpener(e.action, [this, id = e.action](QWidget *parent) {
                opened << id;
                openedWith << parent;
            });
    for (const QString &id : {act::Remarks, act::MsgShow})
        registerOpener(id, [this, id](QWidget *parent) {
            opened << id;
            openedWith << parent;
        });

    FrameServices &s = frameServices();
    s.login = [this](QWidget *) {
        ++loginCalls;
        if (!loginSucceeds)
            return false;
        loginAs(reLoginAccount);
        return true;
    };
    s.serverSettings = [this](QWidget *, std::function<void()> restart) {
        ++serverSettingCalls;
        lastRestart = std::move(restart);
    };
    s.databaseSwitch = [this](QWidget *, std::function<void()> restart) {
        ++databaseSwitchCalls;
        lastRestart = std::move(restart);
    };
    s.endProgram = [this] { ++endCalls; };
}

void FrameTest::TearDown()
{
    // An open popup menu is a top-level widget of its own, so it is hidden before the frame goes.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<QMenu *>(w))
            w->hide();
    delete frame;
    frame = nullptr;
    flushDeletes();
    for (const QString &id : registeredActions())
        unregisterOpener(id);
    frameServices() = FrameServices{};
    setActionRunner({});
    DbTest::TearDown();
}

void FrameTest::loginAs(const Account &a)
{
    ctx().currentUID = a.uid;
    ctx().currentUserName = a.name;
}

MDIForm1 *FrameTest::openFrameAs(const Account &a)
{
    loginAs(a);
    // A second call keeps the same frame and only loads its strip anew, which lets a test change
    // accounts without a new window.
    if (!frame) {
        frame = new MDIForm1;
        frame->show();
    }
    frame->loadStrip();
    return frame;
}

void FrameTest::flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void FrameTest::setClock(const QDateTime &t)
{
    clock = t;
    ctx().now = [this] { return clock; };
}

} // namespace hv::test
