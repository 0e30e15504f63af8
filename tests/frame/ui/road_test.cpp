// The whole start-up road from a fresh data folder, driven through the windows:
// server settings -> Test Connection creates the database -> Save builds it and
// stores the profile -> the login lists the year and admits the Administrator ->
// the next start goes straight to the login.
#include "uitest.h"

#include "frame/connections.h"
#include "frame/context.h"
#include "frame/dbserver.h"
#include "frame/paths.h"
#include "frame/sql.h"
#include "frame/ui/loginwindow.h"
#include "frame/ui/serversettingwindow.h"
#include "frame/ui/settingsfile.h"
#include "frame/ui/startupflow.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <gtest/gtest.h>

namespace hv::test {
namespace {

// Walks through whole program starts by clicking in the windows that StartupFlow shows, and checks
// which window appears at each stage. Start clears the context and closes the connections as the
// end of a process would, but leaves the data folder alone, so what one start saves decides how
// the next one begins. The first start builds a database and stores its profile, and the second
// must go straight to the login. The other tests cover leaving the first window at once and a
// stored profile whose database does not exist.
class StartupRoadTest : public UiDbTest {
protected:
    void SetUp() override
    {
        UiDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // A fresh start: nothing open, nothing in the context.
        removeConnection(MainConn);
        resetContext();
    }

    // A new program start on the same data folder.
    struct Start {
        StartupFlow flow;
        int loggedIn = 0, ended = 0;
        Start()
        {
            resetContext();
            // Connections are registered by name for the whole process, so those of an earlier
            // start would otherwise still be open in this one.
            for (const QString &name : {MainConn, ConfigConn, ScratchConn})
                removeConnection(name);
            QObject::connect(&flow, &StartupFlow::loggedIn, [this] { ++loggedIn; });
            QObject::connect(&flow, &StartupFlow::endProgram, [this] { ++ended; });
            // Comes after the connects, so that a signal sent during the start itself is counted
            // too.
            flow.start();
        }
    };
};

TEST_P(StartupRoadTest, FromAFreshDataFolderToALoggedInAdministrator)
{
    const QString database = yearDatabase(QStringLiteral("208081"));
    {
        Start first;
        ServerSettingWindow *settings = first.flow.settingsWindow();
        ASSERT_TRUE(settings);
        ASSERT_TRUE(settings->isVisible()) << "no profile in use: first-time entry";
        EXPECT_FALSE(first.flow.loginWindow());

        setText(settings, "TxtServer", server().sqlServerName);
        setText(settings, "TxtLogin", server().sqlLogin);
        setText(settings, "TxtDatabase", prefix());
        setText(settings, "TxtFyear", QStringLiteral("2080\u00F781"));
        leave(settings, "TxtFyear");
        ASSERT_EQ(text(settings, "TxtAlias"), QStringLiteral("208081"));
        // Shows that filling in the boxes creates nothing; the database must come from the click
        // on the test button.
        EXPECT_FALSE(makeDbServer(server())->databaseExists(database));

        click(settings, "CmdTest");
        EXPECT_EQ(boxes().texts(), QStringList{QStringLiteral("Test Connection Succeeded.")});
        EXPECT_TRUE(makeDbServer(server())->databaseExists(database)) << "Test Connection creates the database";
        // With the embedded engine a database is a file, so its place in the data folder can be
        // checked as well.
        if (!isPg()) {
            EXPECT_TRUE(QFile::exists(sqliteDatabasePath(database)));
        }

        setText(settings, "TxtName", QStringLiteral("lhNnf lzIff sfof{no"));
        setText(settings, "TxtAddress", QStringLiteral("Baneshwor"));
        setText(settings, "TxtPhone", QStringLiteral("..."));
        setText(settings, "TxtPOBox", QStringLiteral("..."));
        click(settings, "cmdok");
        BuildupWindow *buildup = settings->buildupWindow();
        ASSERT_TRUE(buildup);
        // The window is modal but does not block the code that opened it, so the test can go on
        // and click its buttons.
        EXPECT_TRUE(buildup->isModal());
        buildup->buildButton()->click();
        buildup->closeButton()->click();
        // The boxes were not cleared since the connection test, so the same single text means that
        // saving and building showed no message of their own.
        EXPECT_EQ(boxes().texts(), QStringList{QStringLiteral("Test Connection Succeeded.")})
            << str(boxes().texts().join(" / "));

        const auto stored = profileInUse();
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->dbase, database);
        // The button's caption changes once a profile is stored, and so does its effect: the click
        // below leads on to the login, while in the next test the same button ends the program.
        EXPECT_EQ(text(settings, "CmdCancel"), QStringLiteral("Close"));

        click(settings, "CmdCancel");
        LoginWindow *login = first.flow.loginWindow();
        ASSERT_TRUE(login);
        EXPECT_TRUE(login->isVisible());
        EXPECT_FALSE(settings->isVisible());
        EXPECT_EQ(first.ended, 0);
        ASSERT_EQ(login->yearList()->count(), 1);
        EXPECT_EQ(login->yearList()->itemText(0), QStringLiteral("208081"));
        EXPECT_EQ(login->userBox()->text(), QStringLiteral("Administrator"));

        login->yearList()->setCurrentIndex(0);
        login->passwordBox()->setText(QStringLiteral("admin"));
        login->openButton()->click();
        EXPECT_EQ(first.loggedIn, 1) << str(boxes().texts().join(" / "));
        EXPECT_EQ(ctx().currentUserName, QStringLiteral("Administrator"));
        EXPECT_EQ(ctx().server.databaseName, database);
        EXPECT_EQ(ctx().office.fYearLabel, QStringLiteral("2080\u00F781"));
        // Deletions still pending are carried out here, while the flow exists and before the
        // second start begins.
        flushDeletes();
    }
    {
        Start next;
        // The flow creates the settings window even when it is not needed, so its visibility is
        // what counts, not whether it exists.
        ServerSettingWindow *settings = next.flow.settingsWindow();
        ASSERT_TRUE(settings);
        EXPECT_FALSE(settings->isVisible()) << "a profile in use: straight to the login";
        LoginWindow *login = next.flow.loginWindow();
        ASSERT_TRUE(login);
        EXPECT_TRUE(login->isVisible());
        // Start has emptied the context, so the name can only have come from the profile the first
        // start stored.
        EXPECT_EQ(ctx().office.officeName, QStringLiteral("lhNnf lzIff sfof{no"));
        ASSERT_EQ(login->yearList()->count(), 1);
        login->yearList()->setCurrentIndex(0);
        login->passwordBox()->setText(QStringLiteral("admin"));
        login->openButton()->click();
        EXPECT_EQ(next.loggedIn, 1) << str(boxes().texts().join(" / "));
        flushDeletes();
    }
}

TEST_P(StartupRoadTest, ClosingTheFirstWindowUntestedEndsTheProgram)
{
    Start first;
    ASSERT_TRUE(first.flow.settingsWindow()->isVisible());
    click(first.flow.settingsWindow(), "CmdCancel");
    EXPECT_EQ(first.ended, 1);
    // The scratch file is made when the login loads, so its absence shows that the login was never
    // reached.
    EXPECT_FALSE(QFile::exists(QDir(dataFolder()).filePath(ScratchFileName)));
    EXPECT_FALSE(profileInUse());
}

TEST_P(StartupRoadTest, LoginLoadFailureBringsBackTheSettingsOverTheLogin)
{
    // A profile in use whose database is gone.
    const QString database = yearDatabase(QStringLiteral("208081"));
    openConfig();
    OfficeProfile p;
    p.cid = 1;
    p.name = QStringLiteral("Office");
    p.serverName = server().sqlServerName;
    p.userName = server().sqlLogin;
    p.dbase = database;
    p.fyear = QStringLiteral("2080\u00F781");
    // Only the profile is written; no database of that name is created. The flow therefore goes to
    // the login, whose loading fails with one error box.
    writeProfileInUse(p);

    Start first;
    LoginWindow *login = first.flow.loginWindow();
    ASSERT_TRUE(login);
    EXPECT_EQ(boxes().texts(PromptKind::Error).size(), 1);
    ServerSettingWindow *settings = first.flow.settingsWindow();
    EXPECT_TRUE(settings->isVisible());
    // The settings lie over the failed login and must be modal, so that the user cannot work in
    // the login beneath them.
    EXPECT_TRUE(settings->isModal());

    // Corrected by a test, which creates the database; the login is shown afresh.
    boxes().clear();
    click(settings, "CmdTest");
    click(settings, "CmdCancel");
    flushDeletes();
    ASSERT_TRUE(first.flow.loginWindow());
    // Only the two addresses are compared. The first login may already be deleted at this point,
    // so its pointer must not be used for anything else.
    EXPECT_NE(first.flow.loginWindow(), login);
    // The one year in the list shows that the new login has really loaded from the database just
    // created.
    EXPECT_EQ(first.flow.loginWindow()->yearList()->count(), 1) << str(boxes().texts().join(" / "));
    EXPECT_EQ(first.ended, 0);
}

HV_DB_TEST_SUITE(StartupRoadTest);

} // namespace
} // namespace hv::test
