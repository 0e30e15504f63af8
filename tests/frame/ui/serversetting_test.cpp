// The server-settings window: first-time entry, the connection test, saving a
// profile into Company and Settings, the refusals, and loading the profile in use.
#include "uitest.h"

#include "frame/connections.h"
#include "frame/context.h"
#include "frame/sql.h"
#include "frame/serversecrets.h"
#include "frame/ui/serversettingwindow.h"
#include "frame/ui/settingsfile.h"
#include "frame/ui/yeardb.h"
#include "schema/table.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QKeyEvent>
#include <QPointer>
#include <QTemporaryFile>
#include <gtest/gtest.h>

namespace hv::test {
namespace {

using After = ServerSettingLogic::AfterClose;

// Every case here works through these helpers. fill() types a valid entry, testAndSave() carries
// it through connection test, build-up and store, and stored() takes a snapshot that is compared
// before and after an action to show that nothing was written. The cases are parameterized, and
// isPg() separates the expectations that differ between engines.
class ServerSettingTest : public UiDbTest {
protected:
    // The boxes of a complete entry on the test's engine.
    void fill(ServerSettingWindow &w, const QString &alias = QStringLiteral("208081"))
    {
        // The quote and the equals signs are deliberate: later checks compare this name literally
        // after it has gone through SQL and back, so a missing escape would show.
        setText(&w, "TxtName", QStringLiteral("Shree Ma=lj= O'Neil"));
        setText(&w, "TxtAddress", QStringLiteral("Baneshwor"));
        setText(&w, "TxtPhone", QStringLiteral("..."));
        setText(&w, "TxtPOBox", QStringLiteral("3"));
        setText(&w, "TxtOfficeCode", QStringLiteral("27001"));
        setText(&w, "Txtemail", QStringLiteral("deo@example.org"));
        setText(&w, "TxtServer", server().sqlServerName);
        setText(&w, "TxtLogin", server().sqlLogin);
        // This box takes only the prefix. The year database's full name is the prefix followed by
        // the alias digits, so ZUB with 208081 means ZUB208081.
        setText(&w, "TxtDatabase", prefix());
        setText(&w, "TxtFyear", fiscalYearLabelOfDigits(alias));
        // Leaving the year box is the step that fills TxtAlias: 2080÷81 becomes 208081. fill()
        // never types the alias itself, so a caller that wants another one sets it afterwards.
        leave(&w, "TxtFyear");
    }

    StoredState stored(const QStringList &names) { return storedState(server(), names); }

    // Test Connection, then Save through the build-up window.
    void testAndSave(ServerSettingWindow &w)
    {
        click(&w, "CmdTest");
        // A failed ASSERT returns from this helper only, so the calling test carries on and may
        // report follow-up failures. The first message is the one to read.
        ASSERT_TRUE(boxes().saw(PromptKind::Info, serversetting::TestSucceeded)) << str(boxes().texts().join(" / "));
        click(&w, "cmdok");
        BuildupWindow *b = w.buildupWindow();
        ASSERT_TRUE(b);
        b->buildButton()->click();
        // The build runs inside the click, because Close is expected to be enabled as soon as
        // click() returns.
        ASSERT_TRUE(b->closeButton()->isEnabled());
        // Callers look for the stored profile only after this close, so the step belongs to saving
        // and is not mere tidying up.
        b->closeButton()->click();
    }
};

TEST_P(ServerSettingTest, FirstTimeEntryStartsEmptyWithLoginSa)
{
    ServerSettingWindow w;
    // False means that no profile was loaded and the window has to be filled in. A start with a
    // usable profile in use returns true.
    EXPECT_FALSE(w.loadWindow());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Connect to SQL Server"));
    EXPECT_EQ(text(&w, "TxtServer"), QString());
    // The server list offers this computer's embedded database first.
    ASSERT_GE(child<QComboBox>(&w, "TxtServer")->count(), 1);
    EXPECT_EQ(child<QComboBox>(&w, "TxtServer")->itemText(0), QStringLiteral("."));
    EXPECT_EQ(text(&w, "TxtLogin"), QStringLiteral("sa"));
    EXPECT_EQ(text(&w, "TxtPassword"), QString());
    // Save stays locked until a connection test has succeeded.
    EXPECT_FALSE(child<QPushButton>(&w, "cmdok")->isEnabled());
    EXPECT_EQ(text(&w, "CmdCancel"), QStringLiteral("Cancel"));
    EXPECT_EQ(child<QComboBox>(&w, "TxtDistrict")->count(), 0) << "the new settings file has no districts";
    EXPECT_TRUE(boxes().shown().isEmpty());
}

TEST_P(ServerSettingTest, ConnectionTestRefusesBadBoxesBeforeTheServer)
{
    const QString quote = QStringLiteral("ZU'B"), slash = QStringLiteral("ZUB/x");
    // Each row spoils one box of an otherwise valid entry and names the message and the box it
    // concerns. The value 2080 is a proper alias but no database prefix, since that box may not
    // begin with a digit.
    const struct {
        const char *box;
        QString value;
        QString message;
        const char *focus;
    } cases[] = {
        {"TxtServer", QStringLiteral("  "), serversetting::EnterServer, "TxtServer"},
        {"TxtDatabase", QString(), serversetting::DatabaseNotDefined, "TxtDatabase"},
        {"TxtDatabase", quote, serversetting::DatabaseNotIdentifier, "TxtDatabase"},
        {"TxtDatabase", slash, serversetting::DatabaseNotIdentifier, "TxtDatabase"},
        {"TxtDatabase", QStringLiteral("2080"), serversetting::DatabaseNotIdentifier, "TxtDatabase"},
        {"TxtAlias", QStringLiteral("20'81"), serversetting::AliasNotIdentifier, "TxtAlias"},
        {"TxtAlias", QStringLiteral("20/81"), serversetting::AliasNotIdentifier, "TxtAlias"},
    };
    const QStringList names{yearDatabase(QStringLiteral("208081")), quote + QStringLiteral("208081"),
                            slash + QStringLiteral("208081")};
    ServerSettingWindow w;
    w.loadWindow();
    w.show();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.box);
        // Filling again in every round repairs the box that the previous case spoiled, so each
        // message can come from one cause only.
        fill(w);
        const StoredState before = stored({names[0]});
        setText(&w, c.box, c.value);
        // The recorder keeps earlier boxes, so it is emptied just before the click that is being
        // judged.
        boxes().clear();
        click(&w, "CmdTest");
        // Comparing the whole list also rules out a second message after the refusal, such as a
        // success or a connection error.
        EXPECT_EQ(boxes().texts(), QStringList{c.message});
        EXPECT_EQ(boxes().shown().value(0).kind, PromptKind::Info);
        EXPECT_FALSE(child<QPushButton>(&w, "cmdok")->isEnabled());
        // The flag is checked besides the button, because closing the window later depends on
        // whether a test has succeeded.
        EXPECT_FALSE(w.logic().connectionTested);
        EXPECT_EQ(stored({names[0]}), before);
    }
}

TEST_P(ServerSettingTest, SaveRefusesBlankBoxesInOrderAndStoresNothing)
{
    // One box at a time is blanked, so each row ties a box to its own message. The database
    // message differs from the one the connection test gives for the same empty box.
    const struct {
        const char *box;
        QString message;
    } cases[] = {
        {"TxtName", serversetting::EnterOfficeName},     {"TxtAddress", serversetting::EnterOfficeAddress},
        {"TxtPhone", serversetting::EnterPhone},         {"TxtPOBox", serversetting::EnterPostBox},
        {"TxtServer", serversetting::EnterServer},       {"TxtDatabase", serversetting::EnterDatabase},
        {"TxtAlias", serversetting::EnterAlias},
    };
    const QString name = yearDatabase(QStringLiteral("208081"));
    ServerSettingWindow w;
    w.loadWindow();
    w.show();
    fill(w);
    // A passed test unlocks Save first. Without it the clicks below would land on a disabled
    // button and no refusal would appear.
    click(&w, "CmdTest");
    ASSERT_TRUE(child<QPushButton>(&w, "cmdok")->isEnabled());
    const StoredState before = stored({name});
    // A successful connection test alone writes no profile.
    EXPECT_TRUE(before.settings.isEmpty());

    for (const auto &c : cases) {
        SCOPED_TRACE(c.box);
        fill(w);
        // A single space counts as blank, so the check has to trim the text and not merely compare
        // it with an empty string.
        setText(&w, c.box, QStringLiteral(" "));
        boxes().clear();
        click(&w, "cmdok");
        EXPECT_EQ(boxes().texts(PromptKind::Info), QStringList{c.message});
        // The build-up window is the next stage of a save, so its absence shows that the refusal
        // came before any work on the database.
        EXPECT_FALSE(w.buildupWindow()) << "no build-up after a refusal";
        EXPECT_EQ(stored({name}), before) << describe(stored({name}));
    }
    // A database name with a quote never reaches the build-up either.
    fill(w);
    // The earlier test passed with a valid name and Save is still unlocked, so Save has to check
    // the name again itself.
    setText(&w, "TxtDatabase", QStringLiteral("ZUB'x"));
    boxes().clear();
    click(&w, "cmdok");
    EXPECT_EQ(boxes().texts(), QStringList{serversetting::DatabaseNotIdentifier});
    EXPECT_FALSE(w.buildupWindow());
    EXPECT_EQ(stored({name}), before);
}

TEST_P(ServerSettingTest, InvalidFiscalYearIsRefusedByTestAndSave)
{
    const QString name = yearDatabase(QStringLiteral("208081"));
    ServerSettingWindow w;
    w.loadWindow();
    w.show();
    // After 2080 only 81 is accepted. 13 is not the following year, 8 is a single digit, and 80
    // repeats the first year.
    for (const QString &bad : {QStringLiteral("2080\u00F713"), QStringLiteral("2080\u00F78"), QStringLiteral("2080\u00F780")}) {
        SCOPED_TRACE(str(bad));
        fill(w);
        const StoredState before = stored({name});
        setText(&w, "TxtFyear", bad);
        for (const char *button : {"CmdTest", "cmdok"}) {
            boxes().clear();
            // No test has passed in this round, so Save is unlocked by hand. A click on a disabled
            // button does nothing and would leave the check in Save unexercised.
            child<QPushButton>(&w, "cmdok")->setEnabled(true);
            click(&w, button);
            EXPECT_EQ(boxes().texts(PromptKind::Info), QStringList{serversetting::FiscalYearLike}) << button;
            EXPECT_FALSE(w.buildupWindow());
            EXPECT_FALSE(w.logic().connectionTested);
            // The logic records which box needs correcting, so the cursor can be checked without
            // relying on real window focus.
            EXPECT_EQ(w.logic().focus, ServerSettingLogic::Focus::FiscalYear);
        }
        EXPECT_EQ(stored({name}), before) << "nothing reached the server or the settings file";
    }
    // A valid year, and the untouched box, pass.
    fill(w);
    boxes().clear();
    click(&w, "CmdTest");
    EXPECT_TRUE(w.logic().connectionTested) << str(boxes().texts().join(" / "));
    // An empty year box is allowed. Only the absence of the year message is checked here, not the
    // outcome of the connection test.
    setText(&w, "TxtFyear", QString());
    boxes().clear();
    click(&w, "CmdTest");
    EXPECT_FALSE(boxes().saw(PromptKind::Info, serversetting::FiscalYearLike));
}

TEST_P(ServerSettingTest, SaveWritesCompanyAndSettingsWithoutServerPassword)
{
    const QString name = yearDatabase(QStringLiteral("208081"));
    ServerSettingWindow w;
    w.loadWindow();
    w.show();
    fill(w);
    // Only the server engine is given a password. It is typed after fill(), which leaves that box
    // alone.
    if (isPg())
        setText(&w, "TxtPassword", QStringLiteral("Pa:ss"));
    testAndSave(w);

    // Once the profile is stored there is nothing left to cancel, so the caption changes from
    // Cancel to Close.
    EXPECT_EQ(text(&w, "CmdCancel"), QStringLiteral("Close"));
    // Save locks again after a store, so another save needs another connection test.
    EXPECT_FALSE(child<QPushButton>(&w, "cmdok")->isEnabled());

    const auto p = profileInUse();
    ASSERT_TRUE(p);
    // The settings file was empty, so numbering starts at 1.
    EXPECT_EQ(p->cid, 1);
    EXPECT_EQ(p->dbase, name);
    EXPECT_EQ(p->name, QStringLiteral("Shree Ma=lj= O'Neil"));
    EXPECT_EQ(p->serverName, server().sqlServerName);
    EXPECT_EQ(p->userName, server().sqlLogin);
    EXPECT_EQ(p->fyear, QStringLiteral("2080\u00F781"));
    EXPECT_EQ(p->officeCode, QStringLiteral("27001"));
    EXPECT_EQ(p->email, QStringLiteral("deo@example.org"));
    // Checked on both engines: even where a password was typed, the column in the settings file
    // comes back empty.
    EXPECT_EQ(textOr(scalar(configDb(), QStringLiteral("SELECT %1 FROM Settings").arg(qi(QStringLiteral("Password"))))),
              QString());

    QSqlDatabase main = mainDb();
    // The column names Using and Password pass through qi() here as in the other queries. The
    // checks below go by column position, so a change to this list shifts their indexes.
    const auto company = firstRow(main, QStringLiteral("SELECT CID, Name, Dbase, %1, %2, ServerName, UserName, Fyear, "
                                                       "OfficeCode, Email FROM Company")
                                            .arg(qi(QStringLiteral("Using")), qi(QStringLiteral("Password"))));
    ASSERT_TRUE(company);
    EXPECT_EQ(rowCount(main, QStringLiteral("Company")), 1);
    EXPECT_EQ(company->value(0).toInt(), 1);
    EXPECT_EQ(company->value(1).toString(), QStringLiteral("Shree Ma=lj= O'Neil"));
    EXPECT_EQ(company->value(2).toString(), name);
    // Position 3 is the Using column: the saved office is marked as the one in use in the year
    // database too.
    EXPECT_EQ(company->value(3).toInt(), 1);
    EXPECT_EQ(company->value(4).toString(), QString()) << "the server password is never written";
    EXPECT_EQ(company->value(7).toString(), QStringLiteral("2080\u00F781"));
    EXPECT_EQ(company->value(8).toString(), QStringLiteral("27001"));

    if (isPg()) {
        // The password is looked up by server and login together, apart from both tables checked
        // above.
        EXPECT_EQ(storedServerPassword(server().sqlServerName, server().sqlLogin), QStringLiteral("Pa:ss"));
    } else {
        EXPECT_FALSE(QFile::exists(serverPasswordFile())) << "the embedded engine has no password";
    }

    // Loaded again: the stored login shows, the password never does, the context has both.
    resetContext();
    // The context has just been reset, so whatever the second window and ctx() show must come from
    // what was stored.
    ServerSettingWindow again;
    EXPECT_TRUE(again.loadWindow());
    EXPECT_EQ(text(&again, "TxtLogin"), server().sqlLogin);
    EXPECT_EQ(text(&again, "TxtPassword"), QString());
    EXPECT_EQ(ctx().server.sqlLogin, server().sqlLogin);
    // The password reaches the context for connecting, while the box stays empty so that it is
    // never displayed.
    EXPECT_EQ(ctx().server.sqlPassword, isPg() ? QStringLiteral("Pa:ss") : QString());
    EXPECT_EQ(ctx().server.databaseName, name);
    EXPECT_EQ(ctx().server.databasePrefix, prefix());
    EXPECT_EQ(ctx().server.currentCID, 1);
    EXPECT_EQ(ctx().office.officeName, QStringLiteral("Shree Ma=lj= O'Neil"));
    // The line is address, district, a fixed label and the post box number. No district was
    // chosen, which leaves the empty part between the two commas.
    EXPECT_EQ(ctx().office.officeAddressLine, QStringLiteral("Baneshwor, , k|b]z g+= 3"));
    EXPECT_EQ(ctx().office.fYearLabel, QStringLiteral("2080\u00F781"));
    EXPECT_EQ(text(&again, "TxtDatabase"), prefix());
    // The stored name is split again for display: its last six digits become the alias and the
    // rest is the prefix.
    EXPECT_EQ(text(&again, "TxtAlias"), QStringLiteral("208081"));
    // The alias of a loaded profile is locked in this window.
    EXPECT_FALSE(child<QLineEdit>(&again, "TxtAlias")->isEnabled());
}

TEST_P(ServerSettingTest, CompanyRowFoundByDatabaseNameIsUpdatedWhateverItsNumber)
{
    const QString name = yearDatabase(QStringLiteral("208081"));
    ctx().server.databaseName = name;
    createYearDatabase(name);
    {
        QSqlDatabase db = openMain(name);
        // Both rows start marked in use and neither has number 1. The row for this database has 9,
        // so a lookup by the new profile's number would miss it and add a third row.
        exec(db, QStringLiteral("INSERT INTO Company (CID, Name, Dbase, %1) VALUES (9, 'old', ?, 1), (4, 'elsewhere', "
                                "'OTHER', 1)")
                     .arg(qi(QStringLiteral("Using"))),
             name);
    }
    ServerSettingWindow w;
    w.loadWindow();
    w.show();
    fill(w);
    testAndSave(w);

    QSqlDatabase db = mainDb();
    const auto found = rows(db, QStringLiteral("SELECT CID, Name, Dbase, %1 FROM Company ORDER BY Dbase")
                                    .arg(qi(QStringLiteral("Using"))));
    // Still two rows: the save found its row by Dbase and updated it instead of inserting another.
    ASSERT_EQ(found.size(), 2);
    // The order comes from sorting by Dbase, so the positions below hold only while the test
    // prefix sorts after OTHER.
    EXPECT_EQ(found[0].value(2).toString(), QStringLiteral("OTHER"));
    EXPECT_EQ(found[0].value(1).toString(), QStringLiteral("elsewhere"));
    // Saving clears the mark on the other row, which leaves one office in use, but it leaves that
    // row's name alone.
    EXPECT_EQ(found[0].value(3).toInt(), 0);
    EXPECT_EQ(found[1].value(2).toString(), name);
    EXPECT_EQ(found[1].value(1).toString(), QStringLiteral("Shree Ma=lj= O'Neil"));
    EXPECT_EQ(found[1].value(0).toInt(), 1) << "the row carries the profile number";
    EXPECT_EQ(found[1].value(3).toInt(), 1);
}

TEST_P(ServerSettingTest, ChangedDatabaseOfAProfileBecomesANewProfile)
{
    const QString first = yearDatabase(QStringLiteral("207980"));
    const QString second = yearDatabase(QStringLiteral("208081"));
    ServerSettingWindow w;
    w.loadWindow();
    w.show();
    fill(w, QStringLiteral("207980"));
    testAndSave(w);
    // The same window goes on without CmdAdd. The changed year alone must lead to profile 2,
    // because overwriting profile 1 would lose the entry for the first year.
    fill(w, QStringLiteral("208081"));
    testAndSave(w);

    const auto p1 = readProfile(1), p2 = readProfile(2);
    ASSERT_TRUE(p1 && p2);
    EXPECT_EQ(p1->dbase, first);
    // The mark moved to the second profile with its save.
    EXPECT_FALSE(p1->inUse);
    EXPECT_EQ(p2->dbase, second);
    EXPECT_TRUE(p2->inUse);
    EXPECT_EQ(ctx().server.currentCID, 2);
    // MainConn now works in the second year's database. Its only Company row carries 2, the
    // profile's number, although it is the first row there.
    EXPECT_EQ(scalar(mainDb(), QStringLiteral("SELECT CID FROM Company")).toInt(), 2)
        << "Company carries the number of the profile stored with it";
}

TEST_P(ServerSettingTest, ProfileChooserLoadsAnotherProfileWithoutMarkingIt)
{
    yearDatabase(QStringLiteral("207980"));
    yearDatabase(QStringLiteral("208081"));
    {
        // The inner scope destroys this window, so the one below starts from the stored profiles
        // and not from its state.
        ServerSettingWindow w;
        w.loadWindow();
        w.show();
        fill(w, QStringLiteral("207980"));
        // Set after fill(), which would otherwise put the common office name back. The two offices
        // need different names to be told apart later.
        setText(&w, "TxtName", QStringLiteral("First office"));
        testAndSave(w);
        // CmdAdd starts a blank entry under the next free number, with a default prefix and the
        // first four characters of today's BS date as alias.
        click(&w, "CmdAdd");
        EXPECT_EQ(w.logic().form.profileNo, 2);
        EXPECT_EQ(text(&w, "TxtDatabase"), QStringLiteral("ZUB"));
        EXPECT_EQ(text(&w, "TxtAlias"), todayBS().left(4));
        EXPECT_EQ(text(&w, "TxtName"), QString());
        fill(w, QStringLiteral("208081"));
        setText(&w, "TxtName", QStringLiteral("Second office"));
        testAndSave(w);
    }
    ServerSettingWindow w;
    ASSERT_TRUE(w.loadWindow());
    // Loading picks the profile in use, which is the one saved last.
    EXPECT_EQ(text(&w, "TxtName"), QStringLiteral("Second office"));
    auto *list = child<QComboBox>(&w, "TxtComList");
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    // The list is filled when it receives focus. Sending the event directly avoids depending on
    // the desktop to activate the window.
    QCoreApplication::sendEvent(list, &in);
    ASSERT_EQ(list->count(), 2);
    // An item is the profile number padded to three digits, a space and the database name.
    EXPECT_EQ(list->itemText(0), QStringLiteral("001 ") + prefix() + QStringLiteral("207980"));
    list->setCurrentIndex(0);
    // Setting the index from code does not emit activated, which Qt reserves for a user's choice,
    // so the test emits it itself.
    emit list->activated(0);
    EXPECT_EQ(text(&w, "TxtName"), QStringLiteral("First office"));
    // The choice also changes the context, so the rest of the program sees the first office
    // although the second keeps the mark.
    EXPECT_EQ(ctx().office.officeName, QStringLiteral("First office"));
    EXPECT_EQ(profileInUse()->cid, 2) << "the mark moves only with a save";
}

TEST_P(ServerSettingTest, YearBoxesFillTheAlias)
{
    ServerSettingWindow w;
    w.loadWindow();
    w.show();
    setText(&w, "TxtFyear", QStringLiteral("2079\u00F780"));
    leave(&w, "TxtFyear");
    // The separator is dropped: 2079÷80 gives 207980.
    EXPECT_EQ(text(&w, "TxtAlias"), QStringLiteral("207980"));
    // An alias left blank falls back to the first four characters of today's BS date, the same
    // default that CmdAdd offers.
    setText(&w, "TxtAlias", QStringLiteral("  "));
    leave(&w, "TxtAlias");
    EXPECT_EQ(text(&w, "TxtAlias"), todayBS().left(4));

    // 62 does not follow 60, so leaving the box reports it. 2060/61 below passes, which also shows
    // that a slash is accepted as separator.
    setText(&w, "TxtFiYear1", QStringLiteral("2060/62"));
    leave(&w, "TxtFiYear1");
    EXPECT_EQ(boxes().texts(), QStringList{serversetting::FiscalYearLike});
    boxes().clear();
    setText(&w, "TxtFiYear1", QStringLiteral("2060/61"));
    leave(&w, "TxtFiYear1");
    EXPECT_TRUE(boxes().shown().isEmpty());
}

TEST_P(ServerSettingTest, LogoIsStoredWithTheProfile)
{
    yearDatabase(QStringLiteral("208081"));
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QTemporaryFile png, junk;
    ASSERT_TRUE(png.open() && junk.open());
    image.save(&png, "PNG");
    // The window opens the file by its name, so buffered bytes have to be on disk before it reads
    // them.
    png.flush();
    junk.write("no picture in here");
    junk.flush();

    ServerSettingWindow w;
    w.loadWindow();
    w.show();
    fill(w);
    w.pickLogoFile(png.fileName());
    // Kept for two comparisons: with the form after the bad file, and with the stored profile
    // after the save.
    const QByteArray bytes = w.logic().form.logo;
    EXPECT_FALSE(bytes.isEmpty());
    w.pickLogoFile(junk.fileName());
    EXPECT_EQ(w.logic().form.logo, bytes) << "a file that is no picture is ignored";
    testAndSave(w);
    EXPECT_EQ(profileInUse()->logo, bytes);

    // The second save must overwrite the stored logo with nothing. An update that skipped empty
    // values would leave the old picture in place.
    w.findChild<QAction *>(QStringLiteral("UnloadLogo"))->trigger();
    testAndSave(w);
    EXPECT_TRUE(profileInUse()->logo.isEmpty());
}

TEST_P(ServerSettingTest, ClosingDecidesWhatComesNext)
{
    yearDatabase(QStringLiteral("208081"));
    {
        // Each block below is a separate opening of the window, but the settings file carries over
        // from one to the next, so their order matters.
        ServerSettingWindow w;
        w.loadWindow();
        // Nothing is the starting value, so a close that never emits closedWith is told apart from
        // one that emits a decision.
        After next = After::Nothing;
        QObject::connect(&w, &ServerSettingWindow::closedWith, [&](After a) { next = a; });
        w.show();
        click(&w, "CmdCancel");
        EXPECT_EQ(next, After::EndProgram) << "nothing tested at start-up: the program ends";
    }
    {
        ServerSettingWindow w;
        w.loadWindow();
        After next = After::Nothing;
        QObject::connect(&w, &ServerSettingWindow::closedWith, [&](After a) { next = a; });
        w.show();
        fill(w);
        click(&w, "CmdTest");
        // The tested database has no stored profile yet: the user stays to save it.
        boxes().clear();
        click(&w, "CmdCancel");
        // Cancel is refused here because going on to the login would need a profile that is not
        // stored yet.
        EXPECT_EQ(boxes().texts(PromptKind::Info), QStringList{serversetting::ProfileNotSaved});
        EXPECT_EQ(next, After::Nothing);
        EXPECT_TRUE(w.isVisible());
        // The refusal left the window usable, and the same entry can still be tested and saved.
        testAndSave(w);
        click(&w, "CmdCancel");
        EXPECT_EQ(next, After::ShowLogin);
        EXPECT_FALSE(w.isVisible());
    }
    {
        // Another start whose settings file now holds that database's profile.
        ServerSettingWindow w;
        w.loadWindow();
        After next = After::Nothing;
        QObject::connect(&w, &ServerSettingWindow::closedWith, [&](After a) { next = a; });
        w.show();
        fill(w);
        // Tested but not saved this time. The profile stored by the block before is enough to go
        // on.
        click(&w, "CmdTest");
        boxes().clear();
        click(&w, "CmdCancel");
        EXPECT_TRUE(boxes().texts(PromptKind::Info).isEmpty());
        EXPECT_EQ(next, After::ShowLogin) << "a tested database with a stored profile goes to the login";
    }
    {
        // Deleting the profiles and resetting the context brings back a first start, which the
        // save two blocks earlier had ended.
        exec(openConfig(), QStringLiteral("DELETE FROM Settings"));
        resetContext();
        ServerSettingWindow w;
        w.loadWindow();
        // A copy and not a reference, because the connection test changes the context that it is
        // compared with.
        const ServerSettings before = ctx().server;
        After next = After::Nothing;
        QObject::connect(&w, &ServerSettingWindow::closedWith, [&](After a) { next = a; });
        w.show();
        fill(w);
        click(&w, "CmdTest");
        boxes().clear();
        w.close(); // Esc or the close box
        EXPECT_EQ(next, After::EndProgram) << "only Cancel after a test leads to the login";
        EXPECT_EQ(boxes().texts(PromptKind::Info), QStringList{serversetting::ProfileDiscarded});
        EXPECT_EQ(ctx().server.databaseName, before.databaseName) << "the tested settings are not kept";
        EXPECT_EQ(ctx().office.officeName, QString());
    }
    {
        // The flag tells the window that the program is already running. Closing then restarts the
        // strip instead of choosing between login and end.
        ctx().serverSettingFromMenu = true;
        int restarts = 0;
        ServerSettingWindow w;
        w.logic().restartStrip = [&] { ++restarts; };
        w.loadWindow();
        After next = After::Nothing;
        QObject::connect(&w, &ServerSettingWindow::closedWith, [&](After a) { next = a; });
        w.show();
        fill(w);
        click(&w, "CmdTest");
        // No profile is stored at this point either, yet the window closes: opened from the menu,
        // it does not hold the user back to save.
        click(&w, "CmdCancel");
        EXPECT_EQ(next, After::RestartStrip);
        EXPECT_EQ(restarts, 1);
        // Closing uses the flag up, so a later opening has to set it again.
        EXPECT_FALSE(ctx().serverSettingFromMenu);
    }
}

// From the menu a test leaves MainConn where the open windows work; it moves
// when the window closes, once those windows are left, and Save moves it (the
// build-up) only after them too. A window kept keeps everything.
TEST_P(ServerSettingTest, FromTheMenuTheConnectionMovesOnlyAfterTheOpenYearIsLeft)
{
    const QString tested = yearDatabase(QStringLiteral("208485"));
    // Two things must stay put until the year is left: the database name in the context and the
    // database MainConn is open on. Both are noted now and checked at each stage.
    const QString before = ctx().server.databaseName;
    const QString connection = mainDb().databaseName();
    ctx().serverSettingFromMenu = true;
    int restarts = 0, asked = 0;
    // The answer that leaveYear gives, shared by reference so the test can switch from keeping the
    // open windows to leaving them.
    bool leave = false;
    ServerSettingWindow w;
    w.logic().restartStrip = [&] { ++restarts; };
    w.logic().leaveYear = [&] {
        ++asked;
        // Checked inside the callback, because after the click it would be too late to tell
        // whether the question came before the move.
        EXPECT_EQ(mainDb().databaseName(), connection) << "asked before MainConn moves";
        return leave;
    };
    w.loadWindow();
    After next = After::Nothing;
    QObject::connect(&w, &ServerSettingWindow::closedWith, [&](After a) { next = a; });
    w.show();
    fill(w, QStringLiteral("208485"));
    click(&w, "CmdTest");
    ASSERT_TRUE(boxes().saw(PromptKind::Info, serversetting::TestSucceeded)) << str(boxes().texts().join(" / "));
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(mainDb().databaseName(), connection);
    EXPECT_EQ(ctx().server.databaseName, before);
    // The test used a connection of its own, and it must be gone afterwards while MainConn stays
    // untouched.
    EXPECT_FALSE(QSqlDatabase::contains(TestedConn));

    // Kept: Cancel, Esc and Save leave everything as it was.
    click(&w, "CmdCancel");
    w.close();
    click(&w, "cmdok");
    // Cancel, close and Save have each asked exactly once, and each accepted the refusal.
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(w.buildupWindow(), nullptr);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(next, After::Nothing);
    EXPECT_EQ(restarts, 0);
    EXPECT_EQ(mainDb().databaseName(), connection);
    EXPECT_EQ(ctx().server.databaseName, before);
    // The flag survives a refused close, so the next attempt still counts as coming from the menu.
    EXPECT_TRUE(ctx().serverSettingFromMenu);

    leave = true;
    click(&w, "CmdCancel");
    // One more question, this time answered with yes, and only now do the context and MainConn
    // move to the tested database.
    EXPECT_EQ(asked, 4);
    EXPECT_EQ(next, After::RestartStrip);
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(ctx().server.databaseName, tested);
    EXPECT_NE(mainDb().databaseName(), connection);
    EXPECT_TRUE(mainDb().isOpen());

    // Testing the year already open moves nothing: nothing is asked to close.
    ctx().serverSettingFromMenu = true;
    // A copy of QSqlDatabase shares the connection, so reopening MainConn would close this one too
    // and be noticed below.
    QSqlDatabase held = mainDb(); // as an open window holds it
    ServerSettingWindow again;
    again.logic().restartStrip = [&] { ++restarts; };
    again.logic().leaveYear = [&] {
        ++asked;
        return true;
    };
    again.loadWindow();
    again.show();
    fill(again, QStringLiteral("208485"));
    click(&again, "CmdTest");
    click(&again, "CmdCancel");
    // Still 4, so leaveYear was not called for this window, while the strip restarts as after any
    // close from the menu.
    EXPECT_EQ(asked, 4);
    EXPECT_EQ(restarts, 2);
    EXPECT_TRUE(held.isOpen()) << "MainConn was not opened again under it";
    EXPECT_EQ(ctx().server.databaseName, tested);
    // The copy is released before the fixture ends, because Qt warns that a connection is still in
    // use when it is removed while a copy exists.
    held = QSqlDatabase();
}

TEST_P(ServerSettingTest, EscCannotLeaveTheBuildUpBeforeTheProfileIsStored)
{
    const QString name = yearDatabase(QStringLiteral("208081"));
    ServerSettingWindow w;
    w.loadWindow();
    w.show();
    fill(w);
    click(&w, "CmdTest");
    click(&w, "cmdok");
    // A QPointer turns null when the window is deleted, so the test can detect a deletion instead
    // of touching freed memory.
    QPointer<BuildupWindow> b = w.buildupWindow();
    ASSERT_TRUE(b);
    // Escape can arrive at the window itself or at a child that has the focus, so both routes are
    // tried.
    for (QWidget *target : {static_cast<QWidget *>(b.data()), static_cast<QWidget *>(b->buildButton())}) {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &esc);
        // Deferred deletions run here. Without this a window closed with deleteLater would still
        // look alive to the next check.
        flushDeletes();
        ASSERT_TRUE(b);
        EXPECT_TRUE(b->isVisible());
        EXPECT_TRUE(w.isVisible());
    }
    b->close();
    flushDeletes();
    ASSERT_TRUE(b) << "only Close leaves the build-up";
    // The regular way out still works after the refused attempts, and it ends with the profile
    // stored.
    b->buildButton()->click();
    b->closeButton()->click();
    ASSERT_TRUE(profileOfDatabase(name).has_value());
}

TEST_P(ServerSettingTest, ProfileWithTooShortDatabaseNameIsReported)
{
    openConfig();
    // The row is inserted directly because the window would not save such a name. ZUB has three
    // characters, too few for a prefix and six year digits.
    exec(configDb(), QStringLiteral("INSERT INTO Settings (CID, Name, Dbase, %1) VALUES (1, 'x', 'ZUB', 1)")
                         .arg(qi(QStringLiteral("Using"))));
    ServerSettingWindow w;
    EXPECT_FALSE(w.loadWindow()) << "the window stays for correction";
    ASSERT_EQ(boxes().texts(PromptKind::Error).size(), 1);
    EXPECT_TRUE(boxes().texts(PromptKind::Error).first().startsWith(QStringLiteral("5: "))) << str(boxes().last());
    // The name is in the context despite the error, so the user can see and correct what was
    // loaded.
    EXPECT_EQ(ctx().server.databaseName, QStringLiteral("ZUB"));
}

HV_DB_TEST_SUITE(ServerSettingTest);

// Built on UiHomeTest and run with TEST_F, because this case needs no working engine and so runs
// once.
class UnreachableServerTest : public UiHomeTest {};

TEST_F(UnreachableServerTest, ConnectionTestShowsTheErrorBoxAndStoresNothing)
{
    ServerSettings nowhere;
    // A local port where no server is expected to answer, so the attempt fails without depending
    // on a network.
    nowhere.sqlServerName = QStringLiteral("127.0.0.1:1");
    ServerSettingWindow w;
    w.loadWindow();
    w.show();
    setText(&w, "TxtServer", nowhere.sqlServerName);
    setText(&w, "TxtDatabase", QStringLiteral("ZUB"));
    setText(&w, "TxtAlias", QStringLiteral("208081"));
    // Typed so that the last check means something: a password must not be written when the
    // connection it belongs to failed.
    setText(&w, "TxtPassword", QStringLiteral("secret"));
    // Default settings and no database names: there is no year database to look into here.
    const StoredState before = storedState(ServerSettings{}, {});
    click(&w, "CmdTest");
    ASSERT_EQ(boxes().texts(PromptKind::Error).size(), 1) << str(boxes().texts().join(" / "));
    EXPECT_TRUE(boxes().texts(PromptKind::Error).first().startsWith(QStringLiteral("3146: ")));
    EXPECT_FALSE(child<QPushButton>(&w, "cmdok")->isEnabled());
    EXPECT_EQ(storedState(ServerSettings{}, {}), before);
    EXPECT_FALSE(QFile::exists(serverPasswordFile()));
}

} // namespace
} // namespace hv::test
