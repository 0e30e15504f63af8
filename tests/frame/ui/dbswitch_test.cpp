// The database-switch window: its list, the office profile it shows, its
// refusals and the switch itself.
#include "uitest.h"

#include "frame/connections.h"
#include "frame/context.h"
#include "frame/sql.h"
#include "frame/ui/dbswitchwindow.h"
#include "frame/ui/settingsfile.h"
#include "frame/ui/yeardb.h"
#include "schema/table.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace hv::test {
namespace {

// Runs the database-switch window against real scratch databases and checks both what it shows and
// what it stores. SetUp makes two databases the list accepts and one it must leave out, and gives
// only the first a profile, so a test that wants a completed switch writes a profile for the
// second one beforehand. A test then loads the window, picks a name with choose(), clicks the
// apply button and compares the message boxes, the working context, the settings and the Company
// table. The hooks in logic() stand for the rest of the frame and show at which moment the switch
// calls it.
class DatabaseSwitchTest : public UiDbTest {
protected:
    void SetUp() override
    {
        UiDbTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so this one
        // has to stop by itself before it touches a server that may not be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The list shows names beginning with "ZUB" whatever the settings' prefix.
        zubOld_ = createScratchYearDatabase(QStringLiteral("ZUBa"));
        zubNew_ = createScratchYearDatabase(QStringLiteral("ZUBb"));
        other_ = createScratchYearDatabase(QStringLiteral("XZUB"));
        for (const QString &name : {zubOld_, zubNew_}) {
            QSqlDatabase year = dbServer()->open(QStringLiteral("hv_test_complete"), name);
            completeYearDatabase(year);
            year.close();
        }
        // Qt wants no QSqlDatabase copy alive when a connection is removed. Each turn of the loop
        // has ended the life of its own handle by now.
        QSqlDatabase::removeDatabase(QStringLiteral("hv_test_complete"));
        ctx().server.databaseName = zubOld_;
        openMain();
        openConfig();
        // SN 4 is the did that office() puts into each profile. This row is therefore where the
        // "Kathmandu" in the window and in the address line comes from.
        exec(configDb(), QStringLiteral("INSERT INTO District (SN, %1) VALUES (4, 'Kathmandu')").arg(qi(QStringLiteral("District"))));
        OfficeProfile oldOffice = office(1, zubOld_, QStringLiteral("Old office"), QStringLiteral("111"));
        // Only zubOld_ gets a profile and a Company row here. zubNew_ is listed but has neither,
        // which is the state the refusal test needs.
        writeProfileInUse(oldOffice);
        company(zubOld_, oldOffice);
    }

    // Builds a profile in which only the id, the database, the name and the code vary. The fixed
    // values come back in the checks: "Baneshwor" and post box "3" in the address line, did 4 as
    // the district, the e-mail address in Company.
    static OfficeProfile office(int cid, const QString &dbase, const QString &name, const QString &code)
    {
        OfficeProfile p;
        p.cid = cid;
        p.name = name;
        p.address = QStringLiteral("Baneshwor");
        p.phoneNo = QStringLiteral("01-4");
        p.postBox = QStringLiteral("3");
        // Must not surface anywhere: after a switch, Company.ServerName is expected to hold the
        // real server's name and not this text.
        p.serverName = QStringLiteral("ignored");
        p.userName = QStringLiteral("ignored");
        p.dbase = dbase;
        p.did = 4;
        p.fyear = QStringLiteral("2080\u00F781");
        p.officeCode = code;
        p.email = QStringLiteral("office@example.org");
        return p;
    }

    // Writes the row through a connection of its own, so it also works for a database that is not
    // the one in use.
    void company(const QString &dbName, const OfficeProfile &p)
    {
        QSqlDatabase year = dbServer()->open(QStringLiteral("hv_test_company"), dbName);
        exec(year, QStringLiteral("INSERT INTO Company (CID, Name, Dbase, OfficeCode) VALUES (?, ?, ?, ?)"), p.cid, p.name,
             dbName, p.officeCode);
        year.close();
        // The handle is still in scope here, unlike in the loop of SetUp, so it is emptied by hand
        // before its connection is removed.
        year = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("hv_test_company"));
    }

    // Picks a name the way a user does. A name that is not listed fails the test, but the
    // assertion returns only from this helper and the caller goes on.
    void choose(DatabaseSwitchWindow &w, const QString &name)
    {
        const int i = w.databaseList()->findText(name);
        ASSERT_GE(i, 0) << str(name);
        w.databaseList()->setCurrentIndex(i);
        // Setting the index in code does not emit activated(), which Qt keeps for a choice made by
        // the user, so the signal is sent by hand.
        emit w.databaseList()->activated(i);
    }

    QString zubOld_, zubNew_, other_;
};

TEST_P(DatabaseSwitchTest, OpensOnTheDatabaseInUseWithItsProfile)
{
    DatabaseSwitchWindow w;
    ASSERT_TRUE(w.loadWindow());
    QStringList listed;
    for (int i = 0; i < w.databaseList()->count(); ++i)
        listed << w.databaseList()->itemText(i);
    // Tested by containment and by prefix instead of against an exact list, so further ZUB
    // databases on the same server do not disturb the result.
    EXPECT_TRUE(listed.contains(zubOld_) && listed.contains(zubNew_));
    EXPECT_FALSE(listed.contains(other_));
    for (const QString &name : listed)
        EXPECT_TRUE(name.startsWith(QStringLiteral("ZUB"))) << str(name);
    EXPECT_EQ(child<QLabel>(&w, "LblDatabase")->text(), zubOld_);
    EXPECT_EQ(text(&w, "txtName"), QStringLiteral("Old office"));
    EXPECT_EQ(text(&w, "TxtDistrict"), QStringLiteral("Kathmandu"));
    EXPECT_EQ(text(&w, "TxtOfficeCode"), QStringLiteral("111"));
}

TEST_P(DatabaseSwitchTest, RefusesAnEmptyChoiceAndADatabaseWithoutProfile)
{
    const QStringList names{zubOld_, zubNew_};
    DatabaseSwitchWindow w;
    ASSERT_TRUE(w.loadWindow());
    int switched = 0;
    QObject::connect(&w, &DatabaseSwitchWindow::switched, [&] { ++switched; });
    // Taken after loading, so the comparison at the end covers the effect of the two refused
    // clicks alone.
    const StoredState before = storedState(server(), names);
    // A copy, not a reference: a reference would follow a change in the context and the comparison
    // below would prove nothing.
    const WorkingContext saved = ctx();

    // Loading alone counts as no choice, even though the label already names the database in use.
    w.applyButton()->click();
    EXPECT_EQ(boxes().texts(), QStringList{dbswitch::NoDatabase});

    boxes().clear();
    choose(w, zubNew_);
    EXPECT_EQ(text(&w, "txtName"), QStringLiteral("Old office")) << "no profile: the boxes keep what they show";
    w.applyButton()->click();
    EXPECT_EQ(boxes().texts(), QStringList{dbswitch::NoProfile});

    EXPECT_EQ(switched, 0);
    EXPECT_EQ(storedState(server(), names), before) << describe(storedState(server(), names));
    EXPECT_EQ(ctx().server.databaseName, saved.server.databaseName);
    EXPECT_EQ(ctx().office.officeName, saved.office.officeName);
}

TEST_P(DatabaseSwitchTest, SwitchCarriesTheProfileIntoContextSettingsAndCompany)
{
    openConfig();
    OfficeProfile newOffice = office(2, zubNew_, QStringLiteral("New office"), QStringLiteral("222"));
    writeProfileInUse(newOffice);
    // Writing a profile also makes it the one in use. The mark goes back to the old database so
    // that the switch itself has to move it.
    markDatabaseInUse(zubOld_);
    // A leftover row with other values in all its columns but the database name. The switch has to
    // replace it, not add a second one beside it.
    company(zubNew_, office(7, zubNew_, QStringLiteral("stale"), QStringLiteral("9")));

    int restarts = 0, switched = 0;
    DatabaseSwitchWindow w;
    // The check inside the hook fixes the order: the context must already name the new database
    // when the strip restarts.
    w.logic().restartStrip = [&] {
        ++restarts;
        EXPECT_EQ(ctx().server.databaseName, zubNew_) << "the strip restarts on the new database";
    };
    QObject::connect(&w, &DatabaseSwitchWindow::switched, [&] { ++switched; });
    ASSERT_TRUE(w.loadWindow());
    choose(w, zubNew_);
    EXPECT_EQ(text(&w, "txtName"), QStringLiteral("New office"));
    w.applyButton()->click();

    // The administrator named in the message is looked for in the new database; with no one marked
    // as such, the message is left out, as the last test shows.
    EXPECT_EQ(boxes().texts(PromptKind::Info),
              QStringList{QStringLiteral("Database Information successfully changed.\n\nAdmin User: Administrator")});
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(switched, 1);
    EXPECT_EQ(child<QLabel>(&w, "LblDatabase")->text(), zubNew_);

    const OfficeIdentity &o = ctx().office;
    EXPECT_EQ(ctx().server.databaseName, zubNew_);
    EXPECT_EQ(o.officeName, QStringLiteral("New office"));
    EXPECT_EQ(o.districtName, QStringLiteral("Kathmandu"));
    // Put together from the profile's address, the district found through did, and the post box
    // number.
    EXPECT_EQ(o.officeAddressLine, QStringLiteral("Baneshwor, Kathmandu, k|b]z g+= 3"));
    EXPECT_EQ(o.currentOfficeCode, QStringLiteral("222"));
    EXPECT_EQ(profileInUse()->cid, 2);

    const auto rowsNow = rows(mainDb(), QStringLiteral("SELECT CID, Name, Dbase, OfficeCode, Email, %1, %2, ServerName FROM Company")
                                            .arg(qi(QStringLiteral("Using")), qi(QStringLiteral("Password"))));
    // A single row with CID 1, although the profile has cid 2 and the leftover row had 7: Company
    // is numbered independently of the profiles.
    ASSERT_EQ(rowsNow.size(), 1);
    EXPECT_EQ(rowsNow[0].value(0).toInt(), 1);
    EXPECT_EQ(rowsNow[0].value(1).toString(), QStringLiteral("New office"));
    EXPECT_EQ(rowsNow[0].value(2).toString(), zubNew_);
    EXPECT_EQ(rowsNow[0].value(3).toString(), QStringLiteral("222"));
    EXPECT_EQ(rowsNow[0].value(4).toString(), QStringLiteral("office@example.org"));
    EXPECT_EQ(rowsNow[0].value(5).toInt(), 1);
    // QString() compares equal to an empty text too, so the column may be null or empty, but no
    // password may be stored in it.
    EXPECT_EQ(rowsNow[0].value(6).toString(), QString());
    EXPECT_EQ(rowsNow[0].value(7).toString(), server().sqlServerName);
}

// The open year's windows are left before anything moves: one kept keeps the
// context, the settings file, Company and the connection as they were.
TEST_P(DatabaseSwitchTest, AWindowOfTheOpenYearKeptKeepsTheYear)
{
    openConfig();
    writeProfileInUse(office(2, zubNew_, QStringLiteral("New office"), QStringLiteral("222")));
    markDatabaseInUse(zubOld_);
    const QStringList names{zubOld_, zubNew_};
    // Taken before the window exists, so loading it must leave the stored state alone as well.
    const StoredState before = storedState(server(), names);
    const QString connection = mainDb().databaseName();
    const QString officeBefore = ctx().office.officeName;
    int asked = 0, restarts = 0;
    bool leave = false;
    DatabaseSwitchWindow w;
    w.logic().restartStrip = [&] { ++restarts; };
    // Returning false has to stop the switch. The hook reads leave by reference, so one hook can
    // refuse the first click and agree to the second.
    w.logic().leaveYear = [&] {
        ++asked;
        EXPECT_EQ(ctx().server.databaseName, zubOld_) << "asked before anything moves";
        EXPECT_EQ(mainDb().databaseName(), connection);
        return leave;
    };
    ASSERT_TRUE(w.loadWindow());
    choose(w, zubNew_);
    w.applyButton()->click();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(restarts, 0);
    EXPECT_EQ(storedState(server(), names), before) << describe(storedState(server(), names));
    EXPECT_EQ(ctx().server.databaseName, zubOld_);
    EXPECT_EQ(ctx().office.officeName, officeBefore);
    EXPECT_EQ(mainDb().databaseName(), connection);
    EXPECT_EQ(child<QLabel>(&w, "LblDatabase")->text(), zubOld_);

    // The refused try must leave the choice standing: the second click completes the switch
    // without choosing again.
    leave = true;
    w.applyButton()->click();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(ctx().server.databaseName, zubNew_);
}

TEST_P(DatabaseSwitchTest, DatabaseWithoutAdministratorSwitchesSilently)
{
    openConfig();
    writeProfileInUse(office(2, zubNew_, QStringLiteral("New office"), QStringLiteral("222")));
    {
        QSqlDatabase year = dbServer()->open(QStringLiteral("hv_test_admin_off"), zubNew_);
        // Without a WHERE clause this takes the mark from every user, so the database has no
        // administrator left to name.
        exec(year, QStringLiteral("UPDATE UserProfile SET %1 = 0").arg(qi(QStringLiteral("Admin"))));
        year.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("hv_test_admin_off"));
    DatabaseSwitchWindow w;
    ASSERT_TRUE(w.loadWindow());
    choose(w, zubNew_);
    w.applyButton()->click();
    EXPECT_TRUE(boxes().shown().isEmpty()) << str(boxes().texts().join(" / "));
    EXPECT_EQ(ctx().server.databaseName, zubNew_);
}

HV_DB_TEST_SUITE(DatabaseSwitchTest);

} // namespace
} // namespace hv::test
