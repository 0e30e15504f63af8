// Connects the menu tree to the windows of the libraries that are built. A
// window that comes later is connected here, one line, by its action id.
#include "frame/main/frameservices.h"
#include "frame/main/openers.h"

#include <QWidget>

#if defined(HV_HAVE_FRAME_UI) && __has_include("frame/ui/loginwindow.h")
#include "frame/ui/dbswitchwindow.h"
#include "frame/ui/helpfile.h"
#include "frame/ui/loginwindow.h"
#include "frame/ui/serversettingwindow.h"
// Set only when the build has the library switched on and its header can be found. It guards the
// window functions below as well as their registration, so a build without the library compiles
// neither.
#define HV_UI_WINDOWS 1
#endif

#if defined(HV_HAVE_ADMIN) && __has_include("frame/admin/adminwindows.h")
#include "frame/admin/adminwindows.h"
#define HV_ADMIN_WINDOWS 1
#endif

#if defined(HV_HAVE_ORGANISATION) && __has_include("organisation/windows.h")
#include "organisation/windows.h"
#define HV_ORGANISATION_WINDOWS 1
#endif

#if defined(HV_HAVE_OFFICE) && __has_include("organisation/office/office.h")
#include "organisation/office/office.h"
#define HV_OFFICE_WINDOWS 1
#endif

#if defined(HV_HAVE_CENTRES) && __has_include("organisation/centres/centres.h")
#include "organisation/centres/centres.h"
#define HV_CENTRE_WINDOWS 1
#endif

#if defined(HV_HAVE_PAYRULES) && __has_include("payrules/salarysetting.h")
#include "payrules/salarysetting.h"
#define HV_PAYRULE_WINDOWS 1
#endif

#if defined(HV_HAVE_LAYOUTS) && __has_include("layouts/margins.h")
#include "layouts/margins.h"
#define HV_MARGIN_WINDOW 1
#endif

namespace hv {

namespace {

// registerOpener() replaces what is there, so the check keeps an opener that was registered
// earlier under the same action. A second call of registerKnownOpeners() therefore changes nothing
// here.
void add(const QString &action, FrameOpener opener)
{
    if (!hasOpener(action))
        registerOpener(action, std::move(opener));
}

#ifdef HV_UI_WINDOWS
// Log Off: the login window modal over the frame (re-login mode when the
// server settings were opened from the menu).
bool runLogin(QWidget *frame)
{
    // The dialog lives on the stack: exec() holds this function until the user finishes, and the
    // window is gone on return. Closing or cancelling gives false.
    LoginWindow login(nullptr, frame);
    login.setWindowModality(Qt::ApplicationModal);
    login.show();
    // The window is already visible while it loads, unlike the two windows below, which load
    // first.
    login.loadWindow();
    return login.exec() == QDialog::Accepted;
}

void showServerSettings(QWidget *frame, std::function<void()> restartStrip)
{
    // Made on the heap because show() returns at once and the window must outlive this call;
    // closing it deletes it.
    auto *w = new ServerSettingWindow(frame);
    w->setAttribute(Qt::WA_DeleteOnClose);
    // Handed over before loading and showing, so the callback is in place before the user can act
    // in the window.
    w->logic().restartStrip = std::move(restartStrip);
    w->loadWindow();
    w->show();
    w->raise();
}

void showDatabaseSwitch(QWidget *frame, std::function<void()> restartStrip)
{
    auto *w = new DatabaseSwitchWindow(frame);
    w->setAttribute(Qt::WA_DeleteOnClose);
    // Has to be set before show(), as Qt does not apply a new modality to a visible window. It
    // blocks input to the other windows, yet this function still returns at once, unlike
    // runLogin().
    w->setWindowModality(Qt::ApplicationModal);
    w->logic().restartStrip = std::move(restartStrip);
    w->loadWindow();
    w->show();
    w->raise();
}
#endif

} // namespace

void registerKnownOpeners()
{
#ifdef HV_UI_WINDOWS
    FrameServices &s = frameServices();
    // These three are slots of the shared services object, not menu actions, so add() does not
    // cover them. Each is filled only while empty, which keeps a function installed beforehand.
    if (!s.login)
        s.login = runLogin;
    if (!s.serverSettings)
        s.serverSettings = showServerSettings;
    if (!s.databaseSwitch)
        s.databaseSwitch = showDatabaseSwitch;
    // The help file takes no parent, so the MDI area is dropped.
    add(QStringLiteral("HelpFile"), [](QWidget *) { openHelpFile(); });
#endif

#ifdef HV_ADMIN_WINDOWS
    add(QStringLiteral("UNA"), [](QWidget *parent) { openUNA(parent); });
    add(QStringLiteral("SetOptions"), [](QWidget *parent) { openSetOptions(parent); });
    add(QStringLiteral("Autobackup"), [](QWidget *parent) { openAutobackup(parent); });
    add(QStringLiteral("BillingTransfer"), [](QWidget *parent) { openBillingTransfer(parent); });
#endif

#ifdef HV_ORGANISATION_WINDOWS
    add(QStringLiteral("RCentre"), [](QWidget *parent) { openRCentre(parent); });
    add(QStringLiteral("VDC"), [](QWidget *parent) { openVDC(parent); });
    add(QStringLiteral("Bank"), [](QWidget *parent) { openBank(parent); });
    add(QStringLiteral("Subjects"), [](QWidget *parent) { openSubjects(parent); });
    add(QStringLiteral("LetterSet"), [](QWidget *parent) { openLetterSet(parent); });
#endif

#ifdef HV_OFFICE_WINDOWS
    add(QStringLiteral("School"), [](QWidget *parent) { office::openSchool(parent); });
    add(QStringLiteral("FlatReport"), [](QWidget *parent) { office::openFlatReport(parent); });
    add(QStringLiteral("LockUnlockSchool"), [](QWidget *parent) { office::openLockUnlockSchool(parent); });
#endif

#ifdef HV_CENTRE_WINDOWS
    add(QStringLiteral("BalBikashKendra"), [](QWidget *parent) { openBalBikashKendra(parent); });
    add(QStringLiteral("BalBikash"), [](QWidget *parent) { openBalBikash(parent); });
#endif

#ifdef HV_PAYRULE_WINDOWS
    add(QStringLiteral("SalarySetting"), [](QWidget *parent) { payrules::openSalarySetting(parent); });
    add(QStringLiteral("TaxRate"), [](QWidget *parent) { payrules::openTaxRate(parent); });
#endif

#ifdef HV_MARGIN_WINDOW
    // A new form is made at each run, and showInFrame() deletes it when it is closed, so no
    // pointer to it may be kept here.
    add(QStringLiteral("MarginSetup"), [](QWidget *parent) { showInFrame(new MarginSetup, parent); });
#endif
}

} // namespace hv
