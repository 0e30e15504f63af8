// The login window: loading (upgrades, scratch file, year list), the user check,
// the hand-over into the working context, re-login mode, the maintenance login.
#include "uitest.h"

#include "frame/checks.h"
#include "frame/connections.h"
#include "frame/context.h"
#include "frame/paths.h"
#include "frame/sql.h"
#include "frame/ui/helpfile.h"
#include "frame/ui/loginwindow.h"
#include "frame/ui/passwords.h"
#include "frame/ui/yeardb.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <gtest/gtest.h>

namespace hv::test {
namespace {

// Drives the login window from loading to admission against three year databases. loadWindow()
// fills the year list and does the start-up work, login() fills the boxes and clicks Open, and the
// tests read the result from the message boxes, the signals and the working context. An admitted
// user leaves the database name, the user id and the password hash in the context; a refused one
// leaves the id at 0 and the hash empty. Re-login mode, the maintenance account and the help link
// are checked on the same window.
class LoginTest : public UiDbTest {
protected:
    void SetUp() override
    {
        UiDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Created in neither rising nor falling order, so the sorted list in the load test cannot
        // come from the order of creation.
        for (const char *digits : {"207980", "208081", "206970"})
            createYearDatabase(yearDatabase(QString::fromLatin1(digits)));
        // Loading works on the database named here before a year is chosen: the load fails when it
        // does not exist, and a dropped user table is created again in it.
        ctx().server.databaseName = prefix() + QStringLiteral("208081");
    }

    QString scratchPath() const { return QDir(dataFolder()).filePath(ScratchFileName); }

    // Chooses the year in the list (by its text), types name and password, clicks Open.
    static void login(LoginWindow &w, const QString &year, const QString &user, const QString &password)
    {
        // A text that is not in the list gives index -1, which clears the choice. Passing an empty
        // year therefore means "no year chosen".
        w.yearList()->setCurrentIndex(w.yearList()->findText(year));
        w.userBox()->setText(user);
        w.passwordBox()->setText(password);
        w.openButton()->click();
    }
};

TEST_P(LoginTest, LoadListsTheYearsNewestFirstAndPutsTheScratchFileInPlace)
{
    // A name that only begins with the prefix is listed by its last six characters.
    createYearDatabase(yearDatabase(QStringLiteral("X12345678")));
    ASSERT_FALSE(QFile::exists(scratchPath()));
    // Emptied so that the comparison with todayBS() below shows that loading fills it in.
    ctx().todayBS.clear();

    LoginWindow w;
    w.show();
    ASSERT_TRUE(w.loadWindow()) << str(boxes().texts().join(" / "));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Welcome to VALMO"));
    QStringList listed;
    for (int i = 0; i < w.yearList()->count(); ++i)
        listed << w.yearList()->itemText(i);
    // Sorted downwards by the six digits shown: 345678, cut from X12345678, stands before 208081.
    EXPECT_EQ(listed, (QStringList{QStringLiteral("345678"), QStringLiteral("208081"), QStringLiteral("207980"),
                                   QStringLiteral("206970")}));
    EXPECT_EQ(w.yearList()->currentIndex(), -1) << "no year is chosen";
    EXPECT_EQ(w.userBox()->text(), QStringLiteral("Administrator"));
    EXPECT_EQ(w.passwordBox()->text(), QString());
    EXPECT_EQ(ctx().server.databasePrefix, prefix());
    EXPECT_EQ(ctx().todayBS, todayBS());
    EXPECT_TRUE(QFile::exists(scratchPath()));
    // Looks inside the scratch file too, since the mere existence of a file would not show that
    // its tables are up to date.
    EXPECT_TRUE(columnExists(scratchDb(), QStringLiteral("Ins5"), QStringLiteral("Temp2")));
}

// Each case differs from the valid login in one respect: no name, another password, the password
// in capitals, the name in small letters, an unknown user, a trailing space. Names are thus
// compared exactly and untrimmed. All but the missing name give the same message, so the answer
// does not tell whether the user exists.
TEST_P(LoginTest, WrongNamesAndPasswordsAreRefused)
{
    const struct {
        QString user, password, year, message;
    } cases[] = {
        {QString(), QStringLiteral("admin"), QStringLiteral("208081"), QStringLiteral("Enter User Name.")},
        {QStringLiteral("Administrator"), QStringLiteral("wrong"), QStringLiteral("208081"), login::Invalid},
        {QStringLiteral("Administrator"), QStringLiteral("ADMIN"), QStringLiteral("208081"), login::Invalid},
        {QStringLiteral("administrator"), QStringLiteral("admin"), QStringLiteral("208081"), login::Invalid},
        {QStringLiteral("nobody"), QStringLiteral("admin"), QStringLiteral("208081"), login::Invalid},
        {QStringLiteral("Administrator "), QStringLiteral("admin"), QStringLiteral("208081"), login::Invalid},
    };
    LoginWindow w;
    w.show();
    ASSERT_TRUE(w.loadWindow());
    int admitted = 0;
    QObject::connect(&w, &LoginWindow::loggedIn, [&] { ++admitted; });
    for (const auto &c : cases) {
        SCOPED_TRACE(str(c.user + QLatin1Char('/') + c.password));
        // One window serves all the cases, so the boxes are emptied each time; otherwise the texts
        // of earlier refusals would be compared as well.
        boxes().clear();
        login(w, c.year, c.user, c.password);
        EXPECT_EQ(boxes().texts(PromptKind::Info), QStringList{c.message});
        EXPECT_EQ(admitted, 0);
        EXPECT_EQ(ctx().currentUID, 0);
        EXPECT_TRUE(ctx().loginPasswordHash.isEmpty());
        EXPECT_TRUE(w.isVisible());
    }
}

TEST_P(LoginTest, NoYearChosenAsksForTheYearBeforeAnyConnection)
{
    LoginWindow w;
    w.show();
    ASSERT_TRUE(w.loadWindow());
    const QString before = ctx().server.databaseName;
    // Loading has opened the main connection. With it removed, a connection opened by the click
    // would show up in the isValid() check below.
    removeConnection(MainConn);
    login(w, QString(), QStringLiteral("Administrator"), QStringLiteral("admin"));
    EXPECT_EQ(boxes().texts(PromptKind::Info), QStringList{login::SelectYear}) << str(boxes().texts().join(" / "));
    EXPECT_TRUE(boxes().texts(PromptKind::Error).isEmpty());
    EXPECT_EQ(ctx().server.databaseName, before) << "nothing was tried";
    EXPECT_FALSE(mainDb().isValid()) << "no connection was opened";
    EXPECT_EQ(ctx().currentUID, 0);
    w.activateWindow();
    QApplication::processEvents();
    // The window system may refuse to activate a window, for example when no real display is used,
    // and focusWidget() tells nothing then. The focus is checked only if activation worked.
    if (w.isActiveWindow())
        EXPECT_EQ(QApplication::focusWidget(), w.yearList());
}

TEST_P(LoginTest, AdministratorIsAdmittedIntoTheChosenYear)
{
    LoginWindow w;
    w.show();
    ASSERT_TRUE(w.loadWindow());
    int admitted = 0, cancelled = 0;
    QObject::connect(&w, &LoginWindow::loggedIn, [&] { ++admitted; });
    QObject::connect(&w, &LoginWindow::cancelled, [&] { ++cancelled; });
    // Enter in the password box does what "Open" does.
    w.yearList()->setCurrentIndex(w.yearList()->findText(QStringLiteral("207980")));
    // No user name is typed, as loading has already put "Administrator" into its box.
    w.passwordBox()->setText(QStringLiteral("admin"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(w.passwordBox(), &enter);

    EXPECT_TRUE(boxes().shown().isEmpty()) << str(boxes().texts().join(" / "));
    EXPECT_EQ(admitted, 1);
    EXPECT_EQ(cancelled, 0);
    EXPECT_FALSE(w.isVisible());
    const WorkingContext &c = ctx();
    EXPECT_EQ(c.server.databaseName, prefix() + QStringLiteral("207980"));
    EXPECT_EQ(c.currentUID, 1);
    EXPECT_EQ(c.currentUserName, QStringLiteral("Administrator"));
    // The label agrees with the digits of the database name: 207980 gives 2079 and 80 on the two
    // sides of the sign.
    EXPECT_EQ(c.office.fYearLabel, QStringLiteral("2079\u00F780"));
    EXPECT_FALSE(c.loginPasswordHash.contains("admin"));
    EXPECT_TRUE(verifyPassword(QString::fromLatin1(c.loginPasswordHash), QStringLiteral("admin")));
    // One capital letter is enough to fail, so the kept hash is as strict as the login itself.
    EXPECT_FALSE(verifyPassword(QString::fromLatin1(c.loginPasswordHash), QStringLiteral("Admin")));
    // The password is hashed once, by the check: the lock keeps the stored hash.
    EXPECT_EQ(c.loginPasswordHash,
              scalar(mainDb(), QStringLiteral("SELECT Pwd FROM UserProfile WHERE UID = 1")).toString().toLatin1());
}

TEST_P(LoginTest, MissingUserTableIsCreatedWithTheAdministrator)
{
    {
        QSqlDatabase year = openMain();
        // Dropped from the database the context names, which is the one loading works on.
        exec(year, QStringLiteral("DROP TABLE UserProfile"));
    }
    LoginWindow w;
    w.show();
    ASSERT_TRUE(w.loadWindow());
    // Checked before any login, so it is the loading that creates the table. The login after it
    // shows that the Administrator is in it with the initial password.
    EXPECT_TRUE(tableExists(mainDb(), QStringLiteral("UserProfile")));
    login(w, QStringLiteral("208081"), QStringLiteral("Administrator"), QStringLiteral("admin"));
    EXPECT_EQ(ctx().currentUID, 1) << str(boxes().texts().join(" / "));
}

TEST_P(LoginTest, LoadFailureIsReported)
{
    // No database was created under this name, so loading cannot connect. It must return false and
    // report the failure in exactly one box.
    ctx().server.databaseName = prefix() + QStringLiteral("999999");
    LoginWindow w;
    w.show();
    EXPECT_FALSE(w.loadWindow());
    EXPECT_EQ(boxes().texts(PromptKind::Error).size(), 1);
}

TEST_P(LoginTest, ReLoginModeSkipsTheStartWorkAndHoldsTheFrame)
{
    // Set before the window is built, so that both the constructor and loadWindow() see it. In
    // this mode the user box stays empty and no scratch file is made, but the year list is still
    // filled with the three years of SetUp.
    ctx().reLoginMode = true;
    QMainWindow frame;
    LoginWindow w(nullptr, &frame);
    w.show();
    ASSERT_TRUE(w.loadWindow());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Log Off"));
    EXPECT_EQ(w.cancelButton()->text(), QStringLiteral("Exit"));
    EXPECT_EQ(w.userBox()->text(), QString());
    EXPECT_FALSE(QFile::exists(scratchPath()));
    EXPECT_EQ(w.yearList()->count(), 3);
    // The main frame is locked while the window asks for a user and must be released on the way
    // out, or it would stay unusable after Exit.
    EXPECT_FALSE(frame.isEnabled());
    int cancelled = 0;
    QObject::connect(&w, &LoginWindow::cancelled, [&] { ++cancelled; });
    w.cancelButton()->click();
    EXPECT_TRUE(frame.isEnabled());
    EXPECT_EQ(cancelled, 1);
}

TEST_P(LoginTest, MaintenanceLoginExistsOnlyWhenSet)
{
    LoginWindow w;
    w.show();
    ASSERT_TRUE(w.loadWindow());
    // With the variables unset, these are simply an unknown user and get the ordinary refusal.
    login(w, QStringLiteral("208081"), QStringLiteral("keeper"), QStringLiteral("gate"));
    EXPECT_EQ(boxes().texts(PromptKind::Info), QStringList{login::Invalid});
    EXPECT_FALSE(w.switchWindow());

    // Set after the window has loaded, and still the next tries see them: the account is read at
    // each login and not once at loading.
    qputenv("HALVOREN_MAINT_USER", "Keeper");
    qputenv("HALVOREN_MAINT_PASSWORD", "Gate");
    boxes().clear();
    // The password is compared exactly, the name without letter case.
    login(w, QStringLiteral("208081"), QStringLiteral("Keeper"), QStringLiteral("gate"));
    EXPECT_EQ(boxes().texts(PromptKind::Info), QStringList{login::Invalid});
    EXPECT_FALSE(w.switchWindow());
    boxes().clear();
    // Whatever the year and the user table.
    login(w, QString(), QStringLiteral("KEEPER"), QStringLiteral("Gate"));
    // Unset before the checks, because a failing ASSERT returns at once and would leave the
    // account switched on for the tests that follow.
    qunsetenv("HALVOREN_MAINT_USER");
    qunsetenv("HALVOREN_MAINT_PASSWORD");
    EXPECT_TRUE(boxes().shown().isEmpty()) << str(boxes().texts().join(" / "));
    ASSERT_TRUE(w.switchWindow());
    EXPECT_TRUE(w.switchWindow()->isVisible());
    // The maintenance login admits nobody as a user. It only opens the database-switch window, and
    // the login stays visible behind it.
    EXPECT_EQ(ctx().currentUID, 0);
    EXPECT_TRUE(w.isVisible());
    w.switchWindow()->close();
}

TEST_P(LoginTest, HelpOpensTheHelpFileOfTheProgramFolderOrSaysItIsMissing)
{
    EXPECT_EQ(helpFilePath(), QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Zub.chm")));
    int opens = 0;
    QUrl opened;
    // Takes the place of the system's file opener, so the test records the request and no help
    // viewer is started.
    setFileOpener([&](const QUrl &url) {
        ++opens;
        opened = url;
        return true;
    });
    setHelpFolder(home());
    LoginWindow w;
    w.show();
    EXPECT_EQ(w.helpLink()->text().contains(QStringLiteral("Help")), true);

    // No help file: one information message, nothing opened.
    emit w.helpLink()->linkActivated(QStringLiteral("help"));
    EXPECT_EQ(boxes().texts(PromptKind::Info), QStringList{HelpFileMissing});
    EXPECT_EQ(opens, 0);

    boxes().clear();
    QFile chm(QDir(home()).filePath(QStringLiteral("Zub.chm")));
    // An empty file is enough, since only its existence decides between opening it and the
    // message.
    ASSERT_TRUE(chm.open(QIODevice::WriteOnly));
    chm.close();
    emit w.helpLink()->linkActivated(QStringLiteral("help"));
    // The opener refers to local variables of this test and both settings outlive the window, so
    // they are taken back before the test ends.
    setFileOpener({});
    setHelpFolder({});
    EXPECT_TRUE(boxes().shown().isEmpty());
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(opened, QUrl::fromLocalFile(QDir(home()).filePath(QStringLiteral("Zub.chm"))));
}

HV_DB_TEST_SUITE(LoginTest);

} // namespace
} // namespace hv::test
