// The main frame after a login: the menu tree and its gates for each kind of
// account, the status bar, the strip's start-up, Refresh, Log Off and Exit,
// the toolbar buttons, the tip line and the message corner.
#include "framefixture.h"

#include "frame/context.h"
#include "frame/lookups.h"
#include "frame/sql.h"
#include "shell/frameservices.h"
#include "shell/openers.h"
#include "shell/twips.h"

#include "frame/admin/billingtransferwindow.h"
#include "frame/kit/inputhelpers.h"
#include "frame/kit/windowparts.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <map>

using namespace hv;
using namespace hv::test;

// Qt's own entry for a key the window system delivers: the shortcut map first
// (what QTest uses; exported by QtGui).
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject *o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString &text, bool autorep, ushort count);

namespace {

// Who may open a window. None lets everybody in, View asks for a viewer, Common turns the common
// user away, CommonThenView does both in that order, and Admin leaves the item enabled for the
// administrator alone. expectedFor turns a gate and an account into the result.
enum class G { None, View, CommonThenView, Common, Admin };

struct Target {
    const char *window;
    G gate;
};

// Each menu item that opens a window, the window and its gate.
const std::map<QString, Target> &windowItems()
{
    // The key is the path menuItems builds, so captions must match to the letter, with "&&" where
    // the menu shows one ampersand. Several paths may lead to one window, such as both paths to
    // School, and each is checked by itself. Being a map, it is walked in the order of the paths,
    // not of the menus.
    static const std::map<QString, Target> t = {
        {"Window > Open > Local Level", {"RCentre", G::None}},
        {"Window > Open > Officel Name Entry", {"School", G::None}},
        {"Window > Open > Bank Accounts", {"Bank", G::View}},
        {"Window > Open > Staff Records", {"Teacher", G::None}},
        {"Window > Open > Transaction Entry", {"Master", G::CommonThenView}},
        {"Window > Open > Letter Head Setting", {"LetterSet", G::None}},
        {"Window > Open > Scale Setting", {"SalarySetting", G::CommonThenView}},
        {"Window > Open > Tax Rate Setting", {"TaxRate", G::None}},
        {"Window > Reports > Office Reports > Officel Record Reports", {"FlatReport", G::None}},
        {"Window > Reports > Office Reports > Office wise disbursement", {"SummaryReport", G::View}},
        {"Window > Reports > Office Reports > Office Requisition Form", {"DemandForm", G::View}},
        {"Window > Reports > Office Reports > Staff Darbandi [Quota]", {"Darbandi", G::None}},
        {"Window > Reports > Office Reports > Staff Reports (Status)", {"DarbandiStatus", G::None}},
        {"Window > Reports > Letters && Summary Reports", {"ReportPrint", G::View}},
        {"Window > Reports > Letter for Bank > School Wise Reports", {"BankReport1", G::None}},
        {"Window > Reports > Letter for Bank > Individual Reports Monthly", {"BankReportIndvidual", G::None}},
        {"Window > Reports > Dakhila Reports", {"BankReportIndvidual_School", G::None}},
        {"Window > Reports > Heading wise Nikasa <All>", {"TotalReports", G::None}},
        {"Window > Reports > Selected heading wise Nikasa", {"TopicReports", G::None}},
        {"Window > Reports > Analysis Reports", {"AnalysisReport", G::None}},
        {"Window > Reports > Comprehensive Reports", {"Reports", G::View}},
        {"Window > Reports > Custom Reports", {"OtherReports", G::View}},
        {"Window > Reports > Staff Nikasa Reports", {"TeacherNikasa", G::View}},
        {"Window > Reports > Forecast Reports > Annual Budget Requirement", {"AnualRequirement", G::View}},
        {"Window > Reports > Forecast Reports > Retirement Reports", {"RetireMent", G::None}},
        {"Window > Reports > Forecast Reports > Staff's Activities Reports", {"MsgShow", G::None}},
        {"Window > Reports > Forecast Reports > Reports by Query", {"SQLStatement", G::None}},
        {"Window > Reports > Disaster Templete", {"DisasterTemplete", G::None}},
        {"Tools > User Accounts", {"UNA", G::Admin}},
        {"Tools > Create Backup", {"Autobackup", G::None}},
        {"Tools > Info Transfer", {"BillingTransfer", G::Admin}},
        {"Tools > New Grade Adjustment", {"NewGrade", G::None}},
        {"Tools > Appointment Date Entry", {"ApUpdate", G::None}},
        {"Tools > Security Option", {"SetOptions", G::Admin}},
        {"Tools > Page Setup", {"MarginSetup", G::None}},
        {"Office > Palika Settings", {"VDC", G::None}},
        {"Office > Office Name Entry", {"School", G::None}},
        {"Office > Lock/Unlock School", {"LockUnlockSchool", G::Common}},
        {"Office > Office Requisition Form", {"DemandForm", G::View}},
        {"Office > Bal Bikash Kendra", {"BalBikashKendra", G::None}},
        {"Office > Annual Salary && Nikasa", {"AnnualExp", G::None}},
        {"Office > Talab Pratibedan", {"TalabPratibedan", G::None}},
        {"Office > Subject Setting", {"Subjects", G::None}},
        {"Staff > Scale Setting", {"SalarySetting", G::CommonThenView}},
        {"Staff > Tax Rate Setting", {"TaxRate", G::None}},
        {"Staff > Staff Records", {"Teacher", G::None}},
        {"Staff > Staff Recrods (Bal Bikash)", {"BalBikash", G::None}},
        {"Staff > Personal Information", {"PInfo", G::None}},
        {"Staff > Grade Setting", {"OpeningBal", G::View}},
        {"Staff > Salary Asign", {"SalaryDetails", G::CommonThenView}},
        {"Staff > Grade Plus Asign", {"GradeUpdate", G::CommonThenView}},
        {"Staff > Staff Salary Statement", {"TStatement", G::View}},
        {"Staff > Staff Details Reports", {"TeacherDetails", G::None}},
        {"Staff > Staff Grade Count Reports", {"DarbandiDetailsGrade", G::None}},
        {"Nikasa > Nikasa Entry", {"Master", G::CommonThenView}},
        {"Nikasa > Advance && Beruju", {"Deduction", G::CommonThenView}},
    };
    return t;
}

// Items that do the frame's own work, or whose target is not settled.
const QStringList &otherItems()
{
    // These paths count as known but are not tried by the gate test, which walks windowItems()
    // alone. A new menu item must go into one of the two lists, or the test of the whole tree
    // reports it as unexpected.
    static const QStringList t = {
        "Window > Select Program Menu.", "Window > Change Database", "Window > Refresh", "Window > Log Off",
        "Window > Exit From Program", "Window > Reports > Letter for Bank > Individual Reports Yearly",
        "Tools > Server Setting", "Tools > Lock Program", "Tools > Compact && Repair Database",
        "Tools > Retire Date Setting", "Help > Express Calculator", "Help > About Development", "Help > Help",
        "Help > Visit Our Web Site"};
    return t;
}

// Disabled means the item cannot be chosen at all; the two refusals leave it enabled and answer
// with a message instead, each with its own text.
enum class Outcome { Opens, ViewRefused, CommonRefused, Disabled };

// Example: CommonUser at CommonThenView is CommonRefused, while ZeloUser, neither common nor a
// viewer, falls through to ViewRefused at the same gate. GeneralCommonUser opens it, because it
// counts as a viewer and not as common.
Outcome expectedFor(const Account &a, G gate)
{
    // The administrator and those with the General flag are viewers; the ZELO and Common flags
    // alone do not give that right.
    const bool viewer = a.uid == AdminUser.uid || a.uid == GeneralUser.uid || a.uid == GeneralCommonUser.uid;
    const bool common = a.uid == CommonUser.uid; // the General flag wins the role word
    switch (gate) {
    case G::None:
        return Outcome::Opens;
    case G::View:
        return viewer ? Outcome::Opens : Outcome::ViewRefused;
    case G::CommonThenView:
        // The common test must come first. CommonUser is no viewer either, so the other order
        // would expect the wrong message for it.
        return common ? Outcome::CommonRefused : viewer ? Outcome::Opens : Outcome::ViewRefused;
    case G::Common:
        return common ? Outcome::CommonRefused : Outcome::Opens;
    case G::Admin:
        return a.uid == AdminUser.uid ? Outcome::Opens : Outcome::Disabled;
    }
    return Outcome::Disabled;
}

// Looks through a fresh list on each call, so it finds the items of the strip now loaded. Fetch an
// item again after a reload instead of keeping its pointer, which may go with the old strip. An
// unknown path gives null.
QAction *itemAt(QMenuBar *bar, const QString &path)
{
    for (const auto &[p, a] : menuItems(bar))
        if (p == path)
            return a;
    return nullptr;
}

// Sends one event, not a press and release pair, so the caller picks the half that the widget acts
// on. The point is the widget's middle; for a release no button is reported as still held.
void click(QWidget *w, Qt::MouseButton button, QEvent::Type type)
{
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent e(type, at, w->mapToGlobal(at), button, type == QEvent::MouseButtonRelease ? Qt::NoButton : button,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

} // namespace

class MainFrameTest : public FrameTest {};

// Checks both ways: each listed path must be in the menus, and each menu path must be in one of
// the lists. Disabled and hidden items are covered too, since menuItems looks at neither state.
TEST_P(MainFrameTest, EveryItemOfTheTreeIsKnownAndEveryKnownItemIsThere)
{
    openFrameAs(AdminUser);
    QStringList paths;
    for (const auto &[path, action] : menuItems(frame->menuBar()))
        paths << path;
    for (const auto &[path, target] : windowItems())
        EXPECT_TRUE(paths.contains(path)) << "missing: " << path.toStdString();
    for (const QString &path : otherItems())
        EXPECT_TRUE(paths.contains(path)) << "missing: " << path.toStdString();
    for (const QString &path : paths)
        EXPECT_TRUE(windowItems().count(path) || otherItems().contains(path)) << "unexpected: " << path.toStdString();

    QStringList bar;
    for (QAction *a : frame->menuBar()->actions())
        bar << a->text();
    EXPECT_EQ(bar, (QStringList{"Window", "Tools", "Office", "Staff", "Nikasa", "Help"}));
}

// One frame serves all five accounts, so this also covers a strip loaded over an earlier one.
// SCOPED_TRACE names account and path in a failure, because the same checks run for each pair of
// them.
TEST_P(MainFrameTest, EachAccountOpensOrIsRefusedAsTheGatesSay)
{
    for (const Account &account : {AdminUser, GeneralUser, ZeloUser, CommonUser, GeneralCommonUser}) {
        SCOPED_TRACE(account.name.toStdString());
        openFrameAs(account);
        // The strip of the previous account may still wait for its deferred delete; without this
        // its actions could be found beside the new ones.
        flushDeletes();
        QMenuBar *bar = frame->menuBar();
        for (const auto &[path, target] : windowItems()) {
            SCOPED_TRACE(path.toStdString());
            QAction *a = itemAt(bar, path);
            ASSERT_NE(a, nullptr);
            opened.clear();
            openedWith.clear();
            prompts.clear();
            const Outcome want = expectedFor(account, target.gate);
            // A disabled action ignores trigger(), so its state is all there is to test.
            if (want == Outcome::Disabled) {
                EXPECT_FALSE(a->isEnabled());
                continue;
            }
            if (a->isVisible()) {
                ASSERT_TRUE(a->isEnabled());
                a->trigger();
            } else {
                // A hidden item cannot be chosen; what it would do is still its entry's.
                strip()->runEntry(*findMenuEntry(a->objectName()));
            }
            switch (want) {
            case Outcome::Opens:
                EXPECT_EQ(opened, QStringList{QString::fromLatin1(target.window)});
                ASSERT_EQ(openedWith.size(), 1);
                EXPECT_EQ(openedWith[0], frame->mdiArea());
                EXPECT_TRUE(prompts.empty());
                break;
            case Outcome::ViewRefused:
                EXPECT_TRUE(opened.isEmpty());
                EXPECT_EQ(prompts.texts(RecordingPrompter::Kind::Critical),
                          QStringList{QStringLiteral("No Authority to view records.")});
                break;
            case Outcome::CommonRefused:
                EXPECT_TRUE(opened.isEmpty());
                EXPECT_EQ(prompts.texts(RecordingPrompter::Kind::Critical),
                          QStringList{QStringLiteral("Common user assigned for data correction only.")});
                break;
            case Outcome::Disabled:
                break;
            }
        }
        // Never enabled, whoever logs in.
        EXPECT_FALSE(itemAt(bar, QStringLiteral("Window > Select Program Menu."))->isEnabled());
    }
}

// The item is disabled for this account, so runEntry is called directly. It shows that the entry
// has a check of its own behind the disabled item, with its own wording.
TEST_P(MainFrameTest, InfoTransferRefusesAnyoneButTheAdministrator)
{
    openFrameAs(GeneralUser);
    strip()->runEntry(*findMenuEntry(QStringLiteral("MnuInfoTransfer")));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(prompts.texts(RecordingPrompter::Kind::Critical),
              QStringList{QStringLiteral("No Authority to transfer record(s).")});
}

// Openers are looked at when the strip loads. Teacher is taken out before the frame opens and
// shuts both items that lead to it; UNA is taken out later and needs a refresh to show. The item
// left enabled after each step shows that the rest is not touched.
TEST_P(MainFrameTest, AnItemWithoutItsWindowStaysDisabled)
{
    unregisterOpener(QStringLiteral("Teacher"));
    openFrameAs(AdminUser);
    EXPECT_FALSE(itemAt(frame->menuBar(), QStringLiteral("Window > Open > Staff Records"))->isEnabled());
    EXPECT_FALSE(itemAt(frame->menuBar(), QStringLiteral("Staff > Staff Records"))->isEnabled());
    EXPECT_TRUE(itemAt(frame->menuBar(), QStringLiteral("Staff > Staff Details Reports"))->isEnabled());
    unregisterOpener(QStringLiteral("UNA"));
    frame->refresh();
    EXPECT_FALSE(itemAt(frame->menuBar(), QStringLiteral("Tools > User Accounts"))->isEnabled());
    EXPECT_TRUE(itemAt(frame->menuBar(), QStringLiteral("Tools > Security Option"))->isEnabled());
}

TEST_P(MainFrameTest, ShortcutsHiddenItemsAndSeparators)
{
    openFrameAs(AdminUser);
    // Items missing from this map must have no shortcut at all, which the loop below checks by
    // expecting an empty text. PortableText keeps the key names the same whatever the system's
    // language.
    const std::map<QString, QString> keys = {
        {"Window > Open > Local Level", "Ctrl+R"},
        {"Window > Open > Officel Name Entry", "Ctrl+I"},
        {"Window > Open > Bank Accounts", "Ctrl+B"},
        {"Window > Open > Staff Records", "Ctrl+N"},
        {"Window > Open > Transaction Entry", "Ctrl+T"},
        {"Window > Open > Letter Head Setting", "Ctrl+L"},
        {"Window > Reports > Office Reports > Officel Record Reports", "Ctrl+F"},
        {"Window > Reports > Letters && Summary Reports", "Ctrl+M"},
        {"Window > Reports > Letter for Bank > School Wise Reports", "Ctrl+K"},
        {"Window > Reports > Comprehensive Reports", "Ctrl+D"},
        {"Window > Reports > Custom Reports", "Ctrl+O"},
        {"Window > Reports > Forecast Reports > Reports by Query", "Ctrl+Q"},
        {"Window > Refresh", "F5"},
        {"Window > Log Off", "Ctrl+F1"},
        {"Window > Exit From Program", "Ctrl+F4"},
        {"Tools > User Accounts", "Ctrl+U"},
        {"Tools > Server Setting", "Ctrl+S"},
        {"Tools > Lock Program", "Ctrl+Y"},
        {"Tools > Page Setup", "Ctrl+P"},
        {"Help > Express Calculator", "Ctrl+E"},
        {"Help > Help", "F1"},
    };
    const QStringList hidden = {"Tools > Page Setup", "Office > Bal Bikash Kendra",
                                "Staff > Staff Recrods (Bal Bikash)", "Staff > Personal Information"};
    for (const auto &[path, action] : menuItems(frame->menuBar())) {
        SCOPED_TRACE(path.toStdString());
        const auto k = keys.find(path);
        EXPECT_EQ(action->shortcut().toString(QKeySequence::PortableText), k == keys.end() ? QString() : k->second);
        EXPECT_EQ(action->isVisible(), !hidden.contains(path));
    }

    EXPECT_EQ(entryCaptions(strip()->menu(QStringLiteral("MnuWindow"))),
              (QStringList{"Select Program Menu.", "-", "Open", "Change Database", "-", "Reports", "-", "Refresh",
                           "Log Off", "Exit From Program"}));
    EXPECT_EQ(entryCaptions(strip()->menu(QStringLiteral("MnuTools"))),
              (QStringList{"User Accounts", "-", "Server Setting", "Create Backup", "Lock Program", "-",
                           "Info Transfer", "-", "New Grade Adjustment", "Appointment Date Entry",
                           "Compact && Repair Database", "Security Option", "Page Setup", "-",
                           "Retire Date Setting"}));
    // indexOf finds the first separator, which must sit right before Staff Salary Statement. Were
    // both missing, the comparison would be -1 against -2 and still fail.
    EXPECT_EQ(entryCaptions(strip()->menu(QStringLiteral("MnuStaff"))).indexOf(QStringLiteral("-")),
              entryCaptions(strip()->menu(QStringLiteral("MnuStaff"))).indexOf(QStringLiteral("Staff Salary Statement")) - 1);
}

TEST_P(MainFrameTest, StatusBarBeforeAndAfterTheStripStarts)
{
    // The first day of 2081 BS is 13 April 2024.
    setClock(QDateTime(QDate(2024, 4, 13), QTime(9, 30)));
    // The frame is built by hand instead of by openFrameAs, which would load the strip at once and
    // hide the first state.
    loginAs(GeneralUser);
    frame = new MDIForm1;
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Halvoren"));
    EXPECT_EQ(frame->panelText(1), QStringLiteral("Login: Ram"));
    EXPECT_EQ(frame->panelText(2), QStringLiteral("Date: 2081/01/01"));
    EXPECT_EQ(frame->panelText(3), QStringLiteral("Connected to: ") + dbName());
    EXPECT_EQ(frame->strip(), nullptr);

    frame->show();
    frame->loadStrip();
    EXPECT_EQ(frame->panelText(1), QStringLiteral("Login: Ram"));
    EXPECT_EQ(frame->panelText(2), QStringLiteral("Date: 2081/01/01"));
    EXPECT_EQ(frame->panelText(3), QStringLiteral("Connect to: ") + dbName());
    EXPECT_TRUE(frame->windowState() & Qt::WindowMaximized);
}

TEST_P(MainFrameTest, StartUpShowsTheOfficeReadsTheRoleAndUpgrades)
{
    exec(db(), QStringLiteral("DELETE FROM District"));
    // The emptied District table and the NULL in Rokka give the start-up something to repair.
    exec(db(), QStringLiteral("INSERT INTO School (SID, Name, Rokka) VALUES (1, 'a', NULL)"));
    for (const auto &[account, role] : std::vector<std::pair<Account, QString>>{
             {AdminUser, "Admin"}, {GeneralUser, "General"}, {ZeloUser, "ZELO"}, {CommonUser, "Common"}}) {
        openFrameAs(account);
        EXPECT_EQ(ctx().userRole, role);
        const bool admin = account.uid == AdminUser.uid;
        for (const char *item : {"Tools > User Accounts", "Tools > Security Option", "Tools > Info Transfer"})
            EXPECT_EQ(itemAt(frame->menuBar(), QString::fromLatin1(item))->isEnabled(), admin) << item;
    }
    EXPECT_EQ(strip()->LblOffice->text(), ctx().office.officeName);
    EXPECT_EQ(strip()->LblAddress->text(), ctx().office.officeAddressLine);
    // Four start-ups have run by now, one for each account of the loop, and the SN = 0 row must
    // still be there just once.
    EXPECT_EQ(intOr(scalar(db(), QStringLiteral("SELECT COUNT(*) FROM District WHERE SN = 0"))), 1);
    // The fallback -1 tells a Rokka that is still NULL from the 0 wanted here.
    EXPECT_EQ(intOr(scalar(db(), QStringLiteral("SELECT Rokka FROM School WHERE SID = 1")), -1), 0);
    EXPECT_TRUE(prompts.empty());
    // A wait cursor set during the start-up must have been taken back, or it would cover the whole
    // program.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_P(MainFrameTest, AStartUpErrorStopsWithTheErrorBoxAndKeepsAdminItemsShut)
{
    // Dropping School makes a start-up statement fail. The error must appear once, begin with its
    // number, and leave User Accounts disabled even for the administrator, since the start-up did
    // not get to its end.
    exec(db(), QStringLiteral("DROP TABLE School"));
    openFrameAs(AdminUser);
    ASSERT_EQ(prompts.texts(RecordingPrompter::Kind::Error).size(), 1);
    EXPECT_TRUE(prompts.texts(RecordingPrompter::Kind::Error)[0].startsWith(QStringLiteral("3146: ")));
    EXPECT_FALSE(itemAt(frame->menuBar(), QStringLiteral("Tools > User Accounts"))->isEnabled());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_P(MainFrameTest, LettersAndSummaryReportsZeroesAdvanceWhateverTheGate)
{
    exec(db(), QStringLiteral("INSERT INTO Master (SN, SID, Advance) VALUES (1, 1, NULL)"));
    exec(db(), QStringLiteral("INSERT INTO Master (SN, SID, Advance) VALUES (2, 1, 5)"));
    openFrameAs(ZeloUser);
    // Set to NULL again after the frame is open, so that only the menu item can have turned it to
    // zero.
    exec(db(), QStringLiteral("UPDATE Master SET Advance = NULL WHERE SN = 1"));
    itemAt(frame->menuBar(), QStringLiteral("Window > Reports > Letters && Summary Reports"))->trigger();
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(prompts.texts(RecordingPrompter::Kind::Critical), QStringList{QStringLiteral("No Authority to view records.")});
    // The account was refused, yet no NULL is left: the update does not depend on the gate. Row 2
    // keeps its 5, so values already there are not touched.
    EXPECT_EQ(intOr(scalar(db(), QStringLiteral("SELECT COUNT(*) FROM Master WHERE Advance IS NULL")), -1), 0);
    EXPECT_EQ(doubleOr(scalar(db(), QStringLiteral("SELECT Advance FROM Master WHERE SN = 2"))), 5.0);
}

TEST_P(MainFrameTest, AnOpenerErrorShowsTheErrorBoxExceptForAnnualSalary)
{
    // These take the place of the recording openers. An error thrown by an opener is shown as
    // number and text, here "75: gone"; that of AnnualExp ends without a message.
    registerOpener(QStringLiteral("Darbandi"), [](QWidget *) { throw AppError(ErrFile, QStringLiteral("gone")); });
    registerOpener(QStringLiteral("AnnualExp"), [](QWidget *) { throw AppError(ErrFile, QStringLiteral("gone")); });
    openFrameAs(GeneralUser);
    itemAt(frame->menuBar(), QStringLiteral("Window > Reports > Office Reports > Staff Darbandi [Quota]"))->trigger();
    EXPECT_EQ(prompts.texts(RecordingPrompter::Kind::Error), QStringList{QStringLiteral("75: gone")});
    prompts.clear();
    itemAt(frame->menuBar(), QStringLiteral("Office > Annual Salary && Nikasa"))->trigger();
    EXPECT_TRUE(prompts.empty());
}

TEST_P(MainFrameTest, RefreshReloadsTheStrip)
{
    openFrameAs(GeneralUser);
    // The QPointer proves that the old strip is really deleted and not just hidden. The deletion
    // may be deferred, so it is checked after flushDeletes.
    QPointer<Main> before = strip();
    itemAt(frame->menuBar(), QStringLiteral("Window > Refresh"))->trigger();
    flushDeletes();
    EXPECT_TRUE(before.isNull());
    ASSERT_NE(strip(), nullptr);
    EXPECT_EQ(frame->menuBar()->actions().size(), 6);
    // A reload that left the old menus behind would raise these counts.
    EXPECT_EQ(menuItems(frame->menuBar()).size(), int(windowItems().size() + otherItems().size()));
    EXPECT_TRUE(strip()->timer()->isActive());
}

TEST_P(MainFrameTest, LogOffAndLoginAgainRestoresTheStripForTheNewUser)
{
    openFrameAs(AdminUser);
    EXPECT_TRUE(itemAt(frame->menuBar(), QStringLiteral("Tools > User Accounts"))->isEnabled());
    QPointer<Main> before = strip();

    // The login service of the fixture puts this account into the context when Log Off calls it,
    // so the strip that comes back is ZeloUser's.
    reLoginAccount = ZeloUser;
    itemAt(frame->menuBar(), QStringLiteral("Window > Log Off"))->trigger();
    flushDeletes();
    EXPECT_EQ(loginCalls, 1);
    EXPECT_EQ(endCalls, 0);
    EXPECT_TRUE(before.isNull());
    ASSERT_NE(strip(), nullptr);
    EXPECT_TRUE(strip()->isVisible());
    EXPECT_EQ(frame->menuBar()->actions().size(), 6);
    EXPECT_EQ(frame->panelText(1), QStringLiteral("Login: Sita"));
    EXPECT_EQ(ctx().userRole, QStringLiteral("ZELO"));
    EXPECT_FALSE(itemAt(frame->menuBar(), QStringLiteral("Tools > User Accounts"))->isEnabled());

    // Cancelling the login ends the program on the empty frame.
    loginSucceeds = false;
    itemAt(frame->menuBar(), QStringLiteral("Window > Log Off"))->trigger();
    flushDeletes();
    EXPECT_EQ(loginCalls, 2);
    EXPECT_EQ(endCalls, 1);
    EXPECT_EQ(strip(), nullptr);
    EXPECT_TRUE(frame->menuBar()->actions().isEmpty());
}

TEST_P(MainFrameTest, ExitAsksAndClosingDoesNot)
{
    openFrameAs(GeneralUser);
    QAction *exitItem = itemAt(frame->menuBar(), QStringLiteral("Window > Exit From Program"));
    prompts.queueAnswer(false);
    exitItem->trigger();
    EXPECT_EQ(prompts.texts(RecordingPrompter::Kind::Ask), QStringList{QStringLiteral("Are sure to close the Program ?")});
    EXPECT_EQ(endCalls, 0);
    prompts.queueAnswer(true);
    exitItem->trigger();
    EXPECT_EQ(endCalls, 1);

    prompts.clear();
    frame->close();
    // The count rises from 1 to 2: closing the window ends the program as well, but with no
    // question.
    EXPECT_EQ(endCalls, 2);
    EXPECT_TRUE(prompts.empty());
}

TEST_P(MainFrameTest, ServerSettingAndDatabaseSwitchRerunTheStartUp)
{
    openFrameAs(GeneralUser);
    itemAt(frame->menuBar(), QStringLiteral("Tools > Server Setting"))->trigger();
    EXPECT_EQ(serverSettingCalls, 1);
    EXPECT_TRUE(ctx().reLoginMode);
    EXPECT_TRUE(ctx().serverSettingFromMenu);
    ASSERT_TRUE(bool(lastRestart));

    // The restart callback stands for what the setting window calls when it is done. It must renew
    // the office name and the status bar on the same strip and not load a new one.
    QPointer<Main> same = strip();
    ctx().office.officeName = QStringLiteral("gof sfof{no");
    frame->setPanelText(3, QStringLiteral("Total: 5"));
    lastRestart();
    EXPECT_EQ(strip(), same.data());
    EXPECT_EQ(strip()->LblOffice->text(), QStringLiteral("gof sfof{no"));
    EXPECT_EQ(frame->panelText(3), QStringLiteral("Connect to: ") + dbName());

    // Emptied so that the next check proves the database switch handed over a callback of its own.
    lastRestart = nullptr;
    itemAt(frame->menuBar(), QStringLiteral("Window > Change Database"))->trigger();
    EXPECT_EQ(databaseSwitchCalls, 1);
    ASSERT_TRUE(bool(lastRestart));
    // Only the user id changes; the restart works out the rights from it again and so enables the
    // administrator's item.
    ctx().currentUID = AdminUser.uid;
    lastRestart();
    EXPECT_TRUE(itemAt(frame->menuBar(), QStringLiteral("Tools > User Accounts"))->isEnabled());
}

TEST_P(MainFrameTest, FrameItemsWithoutTheirServiceAreDisabled)
{
    frameServices().login = nullptr;
    frameServices().serverSettings = nullptr;
    frameServices().databaseSwitch = nullptr;
    openFrameAs(AdminUser);
    for (const char *path : {"Window > Log Off", "Tools > Server Setting", "Window > Change Database"})
        EXPECT_FALSE(itemAt(frame->menuBar(), QString::fromLatin1(path))->isEnabled()) << path;
    for (const char *path : {"Window > Refresh", "Window > Exit From Program", "Tools > Lock Program",
                             "Tools > Compact && Repair Database", "Tools > Retire Date Setting",
                             "Help > About Development", "Help > Express Calculator"})
        EXPECT_TRUE(itemAt(frame->menuBar(), QString::fromLatin1(path))->isEnabled()) << path;
}

TEST_P(MainFrameTest, ToolbarButtonsCaptionsTipsAndActions)
{
    openFrameAs(ZeloUser);
    Main *m = strip();
    // Caption and tip of each button in the order of buttons(), typed in the key codes of the
    // legacy font, so they are readable only when drawn in it.
    const QList<QPair<QString, QString>> want = {
        {";|f]ts]Gb|", "ljBfno ;|f]t s]Gb|x?"},
        {"sfof{no", "ljBfno ;DalGw ljj/)f"},
        {"a}+svftf", "ljBfnosf nflu a}+s vftf ;]^ ug{]"},
        {"kqx?", "kq tyf lgj]bg ;]^ ug{]"},
        {"lgsf;f", "lgsf;f lbg]"},
        {"sd{rf/L", "lzIfs k|f]kmfOn /fVg]"},
        {"lzif{sx?", "vr{ lzif{sx? ;]^ ug{]"},
        {"k|ltj]bg?", "k|ltj]bgx? x]g{]"},
    };
    const QList<QPushButton *> buttons = m->buttons();
    ASSERT_EQ(buttons.size(), 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(buttons[i]->text(), want[i].first);
        EXPECT_EQ(buttons[i]->font().family(), QStringLiteral("FONTASY_HIMALI_TT"));
        EXPECT_EQ(buttons[i]->height(), twipsToPx(825));
        if (i > 0) {
            EXPECT_GT(buttons[i]->x(), buttons[i - 1]->x());
        }
        // Entering is simulated, because the tip follows the pointer and no real pointer moves in
        // the test.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(buttons[i], &enter);
        EXPECT_EQ(m->tipCaption(), want[i].second);
        EXPECT_EQ(m->LblTips->font().family(), QStringLiteral("FONTASY_HIMALI_TT"));
    }

    m->CmdSource->click();
    m->CmdLetters->click();
    EXPECT_EQ(opened, (QStringList{"RCentre", "LetterSet"}));
    m->CmdOpen->click();
    m->CmdRemarks->click();
    // The list is unchanged after the last two clicks: ZeloUser is no viewer, and both buttons ask
    // for one.
    EXPECT_EQ(opened, (QStringList{"RCentre", "LetterSet"}));
    EXPECT_EQ(prompts.texts(RecordingPrompter::Kind::Critical),
              (QStringList{"No Authority to view records.", "No Authority to view records."}));

    const QList<QPair<QPushButton *, QString>> popups = {
        {m->CmdSchool, "MnuOffice"}, {m->CmdNikasa, "MnuNikasa"}, {m->CmdCalc, "MnuStaff"}, {m->CmdReports, "MnuReports"}};
    for (const auto &[button, menuName] : popups) {
        QMenu *menu = m->menu(menuName);
        ASSERT_NE(menu, nullptr);
        // click() must return while the popup is still open, so the menu cannot be run in a
        // blocking loop of its own. It is hidden again before the next button.
        button->click();
        EXPECT_TRUE(menu->isVisible()) << menuName.toStdString();
        menu->hide();
    }
}

TEST_P(MainFrameTest, RemarksButtonOpensExpenseHeadingsForAViewer)
{
    openFrameAs(GeneralUser);
    strip()->CmdRemarks->click();
    strip()->CmdOpen->click();
    EXPECT_EQ(opened, (QStringList{"Remarks", "Bank"}));
    unregisterOpener(QStringLiteral("Remarks"));
    frame->refresh();
    EXPECT_FALSE(strip()->CmdRemarks->isEnabled());
}

TEST_P(MainFrameTest, PointerTipsCountLabelAndRightClick)
{
    openFrameAs(GeneralUser);
    Main *m = strip();
    QWidget *viewport = frame->mdiArea()->viewport();
    const QPointF at(20, 20);
    // A plain pointer move carries no button. It goes to the viewport, because that is the widget
    // which receives the area's mouse events.
    QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    // The caption keeps the ampersand doubled as for a mnemonic, while the label's text shows it
    // once. Office and district are joined with a comma.
    EXPECT_EQ(m->tipCaption(), QStringLiteral("lhNnf lzIff sfof{no, sf:sL && kf]v/f"));
    EXPECT_EQ(m->LblTips->text(), QStringLiteral("lhNnf lzIff sfof{no, sf:sL & kf]v/f"));

    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(m->Image2, &enter);
    EXPECT_EQ(m->tipCaption(), QStringLiteral("lhNnf lzIff sfof{no, sf:sL && kf]v/f"));

    click(m->LblMsg, Qt::LeftButton, QEvent::MouseButtonRelease);
    EXPECT_EQ(opened, QStringList{QStringLiteral("MsgShow")});

    click(viewport, Qt::RightButton, QEvent::MouseButtonRelease);
    EXPECT_TRUE(m->menu(QStringLiteral("MnuWindow"))->isVisible());
    m->menu(QStringLiteral("MnuWindow"))->hide();
}

TEST_P(MainFrameTest, TipLineMovesOnAnIdleFriendlyTimerAndTodayChangesAtItsRestart)
{
    setClock(QDateTime(QDate(2024, 4, 12), QTime(23, 59, 59)));
    openFrameAs(GeneralUser);
    Main *m = strip();
    // Tens of milliseconds, not one; the same speed of 10 twips a millisecond.
    EXPECT_GE(m->timer()->interval(), 10);
    EXPECT_LT(m->timer()->interval(), 100);
    EXPECT_TRUE(m->timer()->isActive());
    // The step grows with the interval to keep the speed: 30 ms, for example, needs a step of 300
    // twips.
    EXPECT_EQ(TipStepTwips, 10 * m->timer()->interval());
    EXPECT_EQ(m->tipPosition(), 100);
    EXPECT_EQ(m->LblMsg->text(), QStringLiteral("0 Record(s)"));

    m->tick();
    EXPECT_EQ(m->tipPosition(), 100 + TipStepTwips);
    EXPECT_EQ(m->LblTips->textLeft(), twipsToPx(100 + TipStepTwips));

    ctx().todayBS.clear();
    int before = m->tipPosition();
    // The guard only stops a line that never restarts. At 30 ms, say, a step is 300 twips and the
    // whole way from 100 takes 53 ticks, far below 1000.
    for (int guard = 0; guard < 1000 && m->tipPosition() != 300; ++guard) {
        before = m->tipPosition();
        m->tick();
        if (m->tipPosition() != 300) {
            EXPECT_TRUE(ctx().todayBS.isEmpty()) << "today is taken only at the restart";
        }
    }
    ASSERT_EQ(m->tipPosition(), 300);
    // It restarts as soon as it passes 15999.
    EXPECT_LE(before, 15999);
    // With a step of 300, for example, the line comes from 100 to 15700; the next step would reach
    // 16000, past 15999, so that tick sets 300 instead.
    EXPECT_GT(before + TipStepTwips, 15999);
    const QString lastDay = ctx().todayBS;
    // The clock still stands on 12 April 2024, the last day of 2080, so year and month are sure.
    // The number of the day is left open.
    EXPECT_TRUE(lastDay.startsWith(QStringLiteral("2080\u00F712\u00F7")));
    EXPECT_EQ(m->LblMsg->text(), QStringLiteral(" Record(s)"));

    // Past midnight the day stays until the tip line restarts again.
    setClock(QDateTime(QDate(2024, 4, 13), QTime(0, 0, 1)));
    m->tick();
    EXPECT_EQ(ctx().todayBS, lastDay);
    // The tick above moved the line off 300, else this loop would end before it began. The new
    // day, the first of 2081, comes only with the restart.
    while (m->tipPosition() != 300)
        m->tick();
    EXPECT_EQ(ctx().todayBS, QStringLiteral("2081\u00F701\u00F701"));
}

TEST_P(MainFrameTest, TipLineTextMovesWithoutMovingTheLine)
{
    openFrameAs(GeneralUser);
    Main *m = strip();
    m->setTip(QStringLiteral("ljBfno ;DalGw ljj/)f"));
    const QRect line = m->LblTips->geometry();
    EXPECT_EQ(line.x(), 0);
    EXPECT_EQ(line.width(), m->width());

    for (int i = 0; i < 3; ++i) {
        m->tick();
        // Only the text travels; the line keeps its place, so a tick repaints
        // the text's rectangle and nothing else.
        EXPECT_EQ(m->LblTips->geometry(), line);
        const QRect text = m->LblTips->textRect();
        EXPECT_EQ(text.left(), twipsToPx(m->tipPosition()));
        // The text's rectangle must be real but narrower than the line, or holding the drawn
        // pixels against it would prove nothing.
        EXPECT_GT(text.width(), 1);
        EXPECT_LT(text.width(), line.width());

        // The label is drawn into a transparent picture without its window background, so a pixel
        // with any opacity is taken as part of the text.
        QImage drawn(line.size(), QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        m->LblTips->render(&drawn, QPoint(), QRegion(), QWidget::RenderFlags());
        int first = -1, last = -1;
        // Looks through the columns from left to right and leaves each at its first drawn pixel.
        // first keeps the leftmost such column and last the rightmost, so the two can be held
        // against textRect().
        for (int x = 0; x < drawn.width(); ++x)
            for (int y = 0; y < drawn.height(); ++y)
                if (qAlpha(drawn.pixel(x, y)) > 0) {
                    if (first < 0)
                        first = x;
                    last = x;
                    break;
                }
        ASSERT_GE(first, 0) << "the tip is drawn";
        EXPECT_GE(first, text.left());
        EXPECT_LE(last, text.right());
    }
}

TEST_P(MainFrameTest, MessageCornerHidesOnANarrowFrame)
{
    openFrameAs(GeneralUser);
    // The frame opens maximised; it must be a normal window before the sizes below can hold.
    frame->showNormal();
    // The widths alternate so that the corner has to hide and show again, and the last two pin the
    // limit: hidden at 1013, visible at 1014.
    for (const auto &[width, visible] : std::vector<std::pair<int, bool>>{{1000, false}, {1100, true}, {1013, false}, {1014, true}}) {
        frame->resize(width, 700);
        // Lets posted layout and resize events run before anything is measured.
        QCoreApplication::processEvents();
        ASSERT_EQ(frame->width(), width);
        EXPECT_EQ(strip()->Frame1->isVisibleTo(strip()), visible) << width;
        EXPECT_EQ(strip()->width(), frame->width());
        EXPECT_EQ(strip()->Frame1->x() + strip()->Frame1->width(), strip()->width());
    }
}

TEST_P(MainFrameTest, MenuShortcutsWorkFromAChildWindowWhichKeepsItsFunctionKeys)
{
    openFrameAs(GeneralUser);
    frame->show();
    // Window shortcuts and the keyboard focus both need an active window, so the test makes the
    // frame active itself.
    QApplication::setActiveWindow(frame);
    QAction *refresh = itemAt(frame->menuBar(), QStringLiteral("Window > Refresh"));
    EXPECT_EQ(refresh->shortcutContext(), Qt::WindowShortcut);

    // A child window with the focus in one of its boxes.
    auto *child = new QWidget;
    auto *box = new QLineEdit(child);
    QMdiSubWindow *sub = frame->mdiArea()->addSubWindow(child);
    sub->show();
    frame->mdiArea()->setActiveSubWindow(sub);
    box->setFocus();
    QCoreApplication::processEvents();
    int childF5 = 0;
    // Claims F5 for the child. The shell has to give up its own F5 while this child is active, or
    // Refresh would run instead of the child's action.
    FormKeys::of(child)->onKey(Qt::Key_F5, [&] { ++childF5; });

    // A key as the window system delivers it: shortcuts first, then the focus widget.
    const auto key = [&](int k, Qt::KeyboardModifiers mods) {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : box;
        // True means that the shortcut map or an override took the key, and the widget must not
        // get it as well; otherwise a plain key press follows.
        if (qt_sendShortcutOverrideEvent(target, 0, k, mods, QString(), false, 1))
            return;
        QKeyEvent press(QEvent::KeyPress, k, mods);
        QApplication::sendEvent(target, &press);
    };
    opened.clear();
    key(Qt::Key_R, Qt::ControlModifier);
    key(Qt::Key_B, Qt::ControlModifier);
    key(Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(opened, (QStringList{QStringLiteral("RCentre"), QStringLiteral("Bank"), QStringLiteral("School")}));

    // F1 is the frame's too.
    opened.clear();
    key(Qt::Key_F1, Qt::NoModifier);
    EXPECT_EQ(opened, QStringList{QStringLiteral("HelpFile")});

    // F5 saves in the child; the strip's Refresh stays out of its way.
    opened.clear();
    key(Qt::Key_F5, Qt::NoModifier);
    EXPECT_EQ(childF5, 1);
    // The clash is settled through the shortcut's context, which is how Refresh steps back while
    // the child is active.
    EXPECT_NE(refresh->shortcutContext(), Qt::WindowShortcut);

    // Back on the frame's empty area the strip has all its keys again.
    click(frame->mdiArea()->viewport(), Qt::LeftButton, QEvent::MouseButtonPress);
    // A press on the empty area leaves no child active, and that gives F5 back to Refresh.
    EXPECT_EQ(frame->mdiArea()->activeSubWindow(), nullptr);
    EXPECT_EQ(refresh->shortcutContext(), Qt::WindowShortcut);
}

// The legacy font writes a letter as "&": an office and a district holding one
// keep it in the tip line however the line is set.
TEST_P(MainFrameTest, StoredTextWithAnAmpersandKeepsItsLetterInTheTipLine)
{
    ctx().office.officeName = QStringLiteral("sf&df*f}+ lhNnf lzIff sfof{no");
    ctx().office.districtName = QStringLiteral("sf&df*f}+");
    // The expected text has each ampersand once: doubling it for the mnemonic and showing it must
    // cancel out. Without the doubling, "&" would be taken for a shortcut mark and the letter
    // lost.
    const QString shown = QStringLiteral("sf&df*f}+ lhNnf lzIff sfof{no, sf&df*f}+");
    openFrameAs(GeneralUser);
    Main *m = strip();
    EXPECT_EQ(m->LblTips->text(), shown); // at start-up
    EXPECT_EQ(m->LblOffice->text(), ctx().office.officeName); // a plain label shows "&" as it is

    QWidget *viewport = frame->mdiArea()->viewport();
    const QPointF at(20, 20);
    QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    EXPECT_EQ(m->LblTips->text(), shown);

    QEvent enter(QEvent::Enter);
    // A fixed tip goes in between so that entering Image2 has to set the line anew.
    QApplication::sendEvent(m->CmdSource, &enter); // a fixed tip
    QApplication::sendEvent(m->Image2, &enter);
    EXPECT_EQ(m->LblTips->text(), shown);
    // Each ampersand is doubled on its own: one becomes two, and the pair becomes four.
    EXPECT_EQ(escapeMnemonic(QStringLiteral("a&b&&c")), QStringLiteral("a&&b&&&&c"));
}

// Each child keeps its own state: a maximised one stays maximised whatever the
// others do, and a fixed-size window opens normal, whole, inside the frame.
TEST_P(MainFrameTest, ChildrenKeepTheirStateAndAFixedWindowOpensNormal)
{
    openFrameAs(AdminUser);
    frame->resize(1366, 768);
    frame->show();
    QApplication::setActiveWindow(frame);
    QMdiArea *area = frame->mdiArea();
    // Opens a child, makes it active and lets the events run, so its state has settled when it is
    // returned. The QPointer is needed because WA_DeleteOnClose deletes a closed child.
    const auto child = [&](bool maximised) {
        QMdiSubWindow *sub = area->addSubWindow(new QLabel(QStringLiteral("child")));
        sub->setAttribute(Qt::WA_DeleteOnClose);
        if (maximised)
            sub->showMaximized();
        else
            sub->show();
        area->setActiveSubWindow(sub);
        QCoreApplication::processEvents();
        return QPointer<QMdiSubWindow>(sub);
    };
    QPointer<QMdiSubWindow> first = child(true), second = child(true);
    // The salary sheet, maximised, submitted: hidden.
    QPointer<QMdiSubWindow> sheet = child(true);
    sheet->hide();
    QCoreApplication::processEvents();
    EXPECT_TRUE(first->isMaximized());
    EXPECT_TRUE(second->isMaximized());

    auto *fixed = new QWidget;
    fixed->setFixedSize(420, 300);
    showFixedChild(fixed, frame);
    QCoreApplication::processEvents();
    QMdiSubWindow *sub = area->activeSubWindow();
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->widget(), fixed);
    EXPECT_FALSE(sub->isMaximized());
    EXPECT_TRUE(area->viewport()->rect().contains(sub->geometry()));
    EXPECT_TRUE(first->isMaximized());
    EXPECT_TRUE(second->isMaximized());

    // Going back to a maximised child, closing one and opening a normal one change no other.
    area->setActiveSubWindow(first);
    QCoreApplication::processEvents();
    EXPECT_FALSE(sub->isMaximized());
    second->close();
    flushDeletes();
    QPointer<QMdiSubWindow> normal = child(false);
    EXPECT_FALSE(normal->isMaximized());
    EXPECT_TRUE(first->isMaximized());
    EXPECT_FALSE(sub->isMaximized());
}

TEST_P(MainFrameTest, ClosingAChildWindowGivesTheFocusBackToTheStrip)
{
    openFrameAs(GeneralUser);
    frame->show();
    QApplication::setActiveWindow(frame);
    QList<QPointer<QMdiSubWindow>> subs;
    for (int i = 0; i < 2; ++i) {
        auto *child = new QWidget;
        auto *box = new QLineEdit(child);
        QMdiSubWindow *sub = frame->mdiArea()->addSubWindow(child);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->show();
        frame->mdiArea()->setActiveSubWindow(sub);
        box->setFocus();
        // WA_DeleteOnClose destroys a closed subwindow, so the list holds QPointers; subs[0] can
        // then be tested for being alive after its neighbour closes.
        subs << sub;
    }
    QCoreApplication::processEvents();
    // The focus must first be away from the strip, or the check after the close would prove
    // nothing.
    ASSERT_NE(QApplication::focusWidget(), strip());

    // Another child stays open, yet the strip takes the focus back.
    subs[1]->close();
    flushDeletes();
    QCoreApplication::processEvents();
    EXPECT_TRUE(subs[0]);
    EXPECT_EQ(frame->mdiArea()->activeSubWindow(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), strip());

    // A child that refuses to close keeps the focus.
    subs[0]->setFocus();
    frame->mdiArea()->setActiveSubWindow(subs[0]);
    struct Refuse : QObject {
        // Ignoring the event makes close() report failure, and returning true keeps the event from
        // the subwindow, which could otherwise accept it. Other events pass.
        bool eventFilter(QObject *, QEvent *e) override { return e->type() == QEvent::Close ? (e->ignore(), true) : false; }
    } refuse;
    subs[0]->installEventFilter(&refuse);
    subs[0]->close();
    flushDeletes();
    QCoreApplication::processEvents();
    // The focus may return to the strip only for a child that is really gone, so a refused close
    // must leave the child active.
    EXPECT_EQ(frame->mdiArea()->activeSubWindow(), subs[0].data());
    subs[0]->removeEventFilter(&refuse);
}

TEST_P(MainFrameTest, CarryForwardWritesItsProgressIntoTheSecondStatusPanel)
{
    openFrameAs(AdminUser);
    const QString source = createScratchYearDatabase(QStringLiteral("ZUBsrc"));
    const QString target = createScratchYearDatabase(QStringLiteral("ZUBdst"));
    exec(db(), QStringLiteral("DELETE FROM UserProfile WHERE UID > 1"));
    // This window is built without the frame as parent, yet its progress has to reach the frame's
    // panel.
    BillingTransfer w;
    w.txtscompany->addItems({source, target});
    w.txtdcompany->addItems({source, target});
    w.txtscompany->setCurrentIndex(0);
    w.txtdcompany->setCurrentIndex(1);
    // Both answers are queued before the call, since transfer() runs to its end without giving
    // control back to the test.
    prompts.queueAnswer(true);
    prompts.queueAnswer(true);
    ASSERT_TRUE(w.transfer()) << prompts.texts(RecordingPrompter::Kind::Error).join(QStringLiteral("; ")).toStdString();
    // The percentage is left open, as only the form of the last progress text is fixed here. The
    // panel is the same one that shows the date.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Status :\\d+% Completed\\.$")).match(frame->panelText(2)).hasMatch())
        << frame->panelText(2).toStdString();
    EXPECT_EQ(prompts.texts(RecordingPrompter::Kind::Info), QStringList{TransferDone.arg(source, target)});
}

TEST_P(MainFrameTest, KnownOpenersKeepAnOpenerAlreadyThere)
{
    // The recording openers of the fixture are already registered, and registering the real ones
    // must not replace them; otherwise a window would open and nothing would be recorded.
    registerKnownOpeners();
    openFrameAs(GeneralUser);
    itemAt(frame->menuBar(), QStringLiteral("Window > Open > Local Level"))->trigger();
    EXPECT_EQ(opened, QStringList{QStringLiteral("RCentre")});
}

// A window that opens another by its action id reaches the shell's registry
// without knowing the shell.
TEST_P(MainFrameTest, ActionsRunThroughTheShellsRegistry)
{
    QWidget parent;
    // registerKnownOpeners also installs the runner, and TearDown empties it again, which is why
    // this first call finds none.
    EXPECT_FALSE(runAction(QStringLiteral("RCentre"), &parent)); // no runner yet
    registerKnownOpeners();
    EXPECT_TRUE(runAction(QStringLiteral("RCentre"), &parent));
    EXPECT_EQ(opened, QStringList{QStringLiteral("RCentre")});
    EXPECT_EQ(openedWith, QList<QWidget *>{&parent});
    EXPECT_FALSE(runAction(QStringLiteral("NoSuchWindow"), &parent));
}

TEST_P(MainFrameTest, TheBuiltWindowsOpenFromTheirItems)
{
    // The recording openers have to go first, because registerKnownOpeners keeps what is there and
    // the real windows would not open.
    for (const QString &id : registeredActions())
        unregisterOpener(id);
    registerKnownOpeners();
    openFrameAs(AdminUser);
    QMdiArea *area = frame->mdiArea();
    int tried = 0;
    for (const auto &[path, action] : menuItems(frame->menuBar())) {
        const MenuEntry *entry = findMenuEntry(action->objectName());
        ASSERT_NE(entry, nullptr);
        // Actions without a registered window are passed over instead of failing, so the count in
        // tried guards against passing over nearly all of them.
        if (!windowItems().count(path) || !hasOpener(entry->action) || entry->action == QStringLiteral("HelpFile"))
            continue;
        SCOPED_TRACE(path.toStdString());
        // A window may open as a child of the area or as a top-level one. This list tells new
        // top-level windows from those that stood before.
        QList<QWidget *> topBefore = QApplication::topLevelWidgets();
        prompts.clear();
        if (action->isVisible())
            action->trigger();
        else
            strip()->runEntry(*entry);
        EXPECT_TRUE(prompts.texts(RecordingPrompter::Kind::Error).isEmpty())
            << prompts.texts(RecordingPrompter::Kind::Error).join(QStringLiteral("; ")).toStdString();
        // The area is emptied after each item, so a child counted here belongs to this one. Menus
        // are left out of the count, as popups are top-level widgets too.
        int shown = area->subWindowList().size();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (!topBefore.contains(w) && w->isVisible() && !qobject_cast<QMenu *>(w))
                ++shown;
        EXPECT_GE(shown, 1) << "nothing opened";
        area->closeAllSubWindows();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (!topBefore.contains(w))
                w->close();
        // Closed windows may still wait for their deletion; it runs now, or they could be counted
        // with the next item.
        flushDeletes();
        ++tried;
    }
    EXPECT_GE(tried, 10);
}

// On a 1366 x 768 screen every window opened from the menus lies inside the
// frame, and what it must show fits there (its smallest size included).
TEST_P(MainFrameTest, EveryWindowFitsASmallScreensFrame)
{
    for (const QString &id : registeredActions())
        unregisterOpener(id);
    registerKnownOpeners();
    openFrameAs(AdminUser);
    frame->setWindowState(Qt::WindowNoState);
    frame->resize(1366, 768 - 40); // less the desktop's own bar
    frame->show();
    QCoreApplication::processEvents();
    QMdiArea *area = frame->mdiArea();
    // Measured once with the menus, strip and status bar in place: it is the space left for
    // children, not the size of the frame.
    const QSize room = area->viewport()->size();
    int tried = 0;
    for (const auto &[path, action] : menuItems(frame->menuBar())) {
        const MenuEntry *entry = findMenuEntry(action->objectName());
        ASSERT_NE(entry, nullptr);
        if (!windowItems().count(path) || !hasOpener(entry->action) || entry->action == QStringLiteral("HelpFile"))
            continue;
        SCOPED_TRACE(path.toStdString());
        QList<QWidget *> topBefore = QApplication::topLevelWidgets();
        prompts.clear();
        if (action->isVisible())
            action->trigger();
        else
            strip()->runEntry(*entry);
        QCoreApplication::processEvents();
        for (QMdiSubWindow *sub : area->subWindowList()) {
            if (!sub->isVisible())
                continue;
            const QRect g = sub->geometry();
            // contains() wants the whole window inside, so one that starts left of or above the
            // area fails as well as one that is too large.
            EXPECT_TRUE(QRect(QPoint(0, 0), room).contains(g))
                << sub->widget()->objectName().toStdString() << " at " << g.x() << "," << g.y() << " " << g.width()
                << "x" << g.height() << " in " << room.width() << "x" << room.height();
            // A window can stand at a size smaller than its contents need. The greater of hint and
            // set minimum, taken for width and height separately, must therefore fit too.
            const QSize least = sub->minimumSizeHint().expandedTo(sub->minimumSize());
            EXPECT_TRUE(least.width() <= room.width() && least.height() <= room.height())
                << sub->widget()->objectName().toStdString() << " needs " << least.width() << "x" << least.height();
        }
        // Top-level windows are measured with their borders and against the whole screen of 1366 x
        // 768, not against the area.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (!topBefore.contains(w) && w->isVisible() && !qobject_cast<QMenu *>(w))
                EXPECT_TRUE(w->frameGeometry().width() <= 1366 && w->frameGeometry().height() <= 768)
                    << w->objectName().toStdString() << " " << w->width() << "x" << w->height();
        area->closeAllSubWindows();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (!topBefore.contains(w))
                w->close();
        flushDeletes();
        ++tried;
    }
    EXPECT_GE(tried, 10);
}

// The tests above are parameterised, and gtest runs such tests only once their suite is
// instantiated.
HV_DB_TEST_SUITE(MainFrameTest);
