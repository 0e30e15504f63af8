// Moving the running program to another fiscal year (the server settings from
// the menu, the database switch): the windows of the old year close first, a
// window in the middle of a record asks, and "No" keeps the year.
#include "uitest.h"

#include "frame/connections.h"
#include "frame/context.h"
#include "frame/sql.h"
#include "frame/ui/dbswitchwindow.h"
#include "frame/ui/openers.h"
#include "frame/ui/serversettingwindow.h"
#include "frame/ui/settingsfile.h"
#include "frame/windowopeners.h"
#include "shell/frameservices.h"
#include "shell/mdiform.h"
#include "shell/strip.h"
#include "schema/table.h"
#include "staff/teacherwindow.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QSqlDatabase>
#include <gtest/gtest.h>

namespace hv::test {
namespace {

// A window that keeps a handle on the year's connection while it is open, as the
// release entry and the report windows do.
class HoldsYear : public QWidget {
public:
    // Copied when the widget is built and released with it. Qt counts such copies, and removing a
    // connection while one is alive logs a "still in use" warning.
    QSqlDatabase db = mainDb();
};

// Every Qt message while it lives.
class Warnings {
public:
    // Starts from an empty list, since the texts are static and would otherwise carry over from an
    // earlier object.
    Warnings()
    {
        seen().clear();
        previous_ = qInstallMessageHandler(&Warnings::record);
    }
    ~Warnings() { qInstallMessageHandler(previous_); }
    // Static because Qt takes a plain function pointer as its handler, so the recorder has no
    // object to write to. For the same reason two of these alive at once would share one list.
    static QStringList &seen()
    {
        static QStringList texts;
        return texts;
    }

private:
    static void record(QtMsgType, const QMessageLogContext &, const QString &text) { seen() << text; }
    QtMessageHandler previous_ = nullptr;
};

class YearMoveTest : public UiDbTest {
protected:
    void SetUp() override
    {
        UiDbTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be tested here before anything uses the database.
        if (IsSkipped() || HasFatalFailure())
            return;
        ctx().currentUID = 1;
        ctx().currentUserName = QStringLiteral("Administrator");
        // Replaced by an empty function, so a call to it during a test does not end the test run.
        frameServices().endProgram = [] {};
        frame = new MDIForm1;
        frame->show();
        frame->loadStrip();
        // The year and the connection as they stand before any move; expectOldYear compares
        // against these two values.
        oldYear = ctx().server.databaseName;
        oldConnection = mainDb().databaseName();
    }

    void TearDown() override
    {
        // The frame goes first, with the windows inside it, while the services and the database of
        // the base fixture still exist. After a skipped SetUp the pointer is null and the delete
        // does nothing.
        delete frame;
        flushDeletes();
        frameServices() = FrameServices{};
        UiDbTest::TearDown();
    }

    // Opens a staff window inside the frame. With adding set it presses CmdAdd, which must turn
    // the "entering" property on; without it the window only browses and the property must stay
    // off.
    staff::TeacherWindow *openStaff(bool adding)
    {
        auto *w = new staff::TeacherWindow;
        w->loadWindow();
        showInFrame(w, frame->mdiArea());
        if (adding)
            w->findChild<QPushButton *>(QStringLiteral("CmdAdd"))->click();
        EXPECT_EQ(w->property("entering").toBool(), adding);
        return w;
    }

    // Tools > Server Setting > Add New, a new year typed, Test Connection.
    ServerSettingWindow *testNewYear(const QString &digits)
    {
        yearDatabase(digits);
        ctx().reLoginMode = true;
        ctx().serverSettingFromMenu = true;
        // The callback may run after the frame is gone, so it holds a QPointer and does nothing
        // once that has turned null.
        QPointer<MDIForm1> f(frame);
        showServerSettingsOverFrame(frame, [f] {
            if (f)
                f->rerunStripStartUp();
        });
        auto *w = frame->findChild<ServerSettingWindow *>();
        EXPECT_NE(w, nullptr);
        // A gtest assert cannot be used in a function that returns a value, so the null is handed
        // back and the caller asserts on it.
        if (!w)
            return nullptr;
        click(w, "CmdAdd");
        setText(w, "TxtServer", server().sqlServerName);
        setText(w, "TxtLogin", server().sqlLogin);
        // The database field gets only the prefix and the alias gets the digits. The tests expect
        // the two joined as the name of the new year, for example prefix() followed by 208485.
        setText(w, "TxtDatabase", prefix());
        setText(w, "TxtAlias", digits);
        click(w, "CmdTest");
        EXPECT_TRUE(boxes().saw(PromptKind::Info, serversetting::TestSucceeded)) << str(boxes().texts().join(" / "));
        // Drops the success message, so that later checks see only the prompts raised by the move
        // itself.
        boxes().clear();
        return w;
    }

    // The year shows in three places that must agree: the server settings in the context, the open
    // connection and the fourth panel of the frame. A move that stops halfway would leave them
    // different.
    void expectOldYear()
    {
        EXPECT_EQ(ctx().server.databaseName, oldYear);
        EXPECT_EQ(mainDb().databaseName(), oldConnection) << "the connection stays where it was";
        EXPECT_TRUE(mainDb().isOpen());
        EXPECT_EQ(frame->panelText(3), ConnectPanelPrefix + oldYear);
    }

    // Counts through a connection of its own, so the result does not depend on which year the
    // program has open.
    int staffRows(const QString &yearDb)
    {
        QSqlDatabase year = dbServer()->open(QStringLiteral("hv_test_year"), yearDb);
        const int n = rowCount(year, QStringLiteral("TeacherInfo"));
        year.close();
        // The handle must be emptied before removeDatabase. A live copy would make Qt log the very
        // "still in use" warning that the first test searches for.
        year = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("hv_test_year"));
        return n;
    }

    MDIForm1 *frame = nullptr;
    QString oldYear, oldConnection;
};

// The staff window and the holder are watched through QPointers, which turn null when the widget
// is destroyed. That proves the windows are really gone and not merely hidden.
TEST_P(YearMoveTest, ATestedYearIsOpenedOnlyOnceTheOldYearsWindowsAreClosed)
{
    QPointer<staff::TeacherWindow> staff = openStaff(false);
    QPointer<HoldsYear> holder = new HoldsYear;
    showInFrame(holder, frame->mdiArea());
    QPointer<ServerSettingWindow> w = testNewYear(QStringLiteral("208485"));
    ASSERT_TRUE(w);
    // The test alone moves nothing: the open windows still work on their year.
    expectOldYear();
    EXPECT_TRUE(staff && holder);

    // Recording starts just before the move, so messages from opening the windows and testing the
    // connection are left out.
    Warnings warnings;
    // Leaving the settings window is what starts the move; the successful test before it only made
    // the new year available.
    click(w, "CmdCancel");
    flushDeletes();
    const QString newYear = prefix() + QStringLiteral("208485");
    EXPECT_FALSE(staff) << "the staff window of the old year is closed";
    EXPECT_FALSE(holder);
    EXPECT_TRUE(frame->mdiArea()->subWindowList().isEmpty());
    EXPECT_TRUE(frame->strip() && frame->strip()->isVisible()) << "the strip stays";
    EXPECT_FALSE(w && w->isVisible());
    EXPECT_TRUE(boxes().texts(PromptKind::Question).isEmpty()) << "nobody was entering anything";
    EXPECT_EQ(ctx().server.databaseName, newYear);
    EXPECT_NE(mainDb().databaseName(), oldConnection);
    EXPECT_EQ(frame->panelText(3), ConnectPanelPrefix + newYear);
    EXPECT_EQ(staffRows(newYear), 0);
    // The holder's copy of the connection must be destroyed before the old connection is removed.
    // The wrong order would show up here as a Qt warning, even though the year itself had changed.
    EXPECT_FALSE(Warnings::seen().join(QStringLiteral("\n")).contains(QStringLiteral("still in use")))
        << str(Warnings::seen().join(QStringLiteral("\n")));
}

TEST_P(YearMoveTest, AWindowInTheMiddleOfARecordAsksAndNoKeepsTheYear)
{
    QPointer<staff::TeacherWindow> staff = openStaff(true);
    openStaff(false); // browsing: closes without a word, but only with the other
    QPointer<ServerSettingWindow> w = testNewYear(QStringLiteral("208586"));
    ASSERT_TRUE(w);
    // Built while the staff window exists, because the same text is needed after the window has
    // been destroyed.
    const QString question = CloseEnteringQuestion.arg(staff->windowTitle());

    // Cancel, then Esc: each asks, and "No" keeps every window, the year and this window.
    for (const bool byEsc : {false, true}) {
        SCOPED_TRACE(byEsc ? "Esc" : "Cancel");
        boxes().clear();
        boxes().answer(false);
        // Closing the window directly stands for Esc, so both ways out are held to the same rule.
        if (byEsc)
            w->close();
        else
            click(w, "CmdCancel");
        flushDeletes();
        // Exactly one question for two open windows: the browsing one adds none.
        EXPECT_EQ(boxes().texts(PromptKind::Question), QStringList{question});
        ASSERT_TRUE(staff);
        EXPECT_TRUE(staff->property("entering").toBool()) << "the record under way is kept";
        // The browsing window is still there as well, so a "No" must take effect before any window
        // has been closed.
        EXPECT_EQ(frame->mdiArea()->subWindowList().size(), 2);
        EXPECT_TRUE(w && w->isVisible());
        expectOldYear();
    }

    // After two refusals the same window can still complete the move, so a "No" leaves the tested
    // year ready for another try.
    boxes().clear();
    boxes().answer(true);
    click(w, "CmdCancel");
    flushDeletes();
    EXPECT_EQ(boxes().texts(PromptKind::Question), QStringList{question});
    EXPECT_FALSE(staff);
    EXPECT_TRUE(frame->mdiArea()->subWindowList().isEmpty());
    EXPECT_EQ(ctx().server.databaseName, prefix() + QStringLiteral("208586"));
    EXPECT_EQ(frame->panelText(3), ConnectPanelPrefix + ctx().server.databaseName);
}

TEST_P(YearMoveTest, TheDatabaseSwitchClosesTheOldYearsWindowsFirstAndNoKeepsTheYear)
{
    const QString newYear = createScratchYearDatabase(QStringLiteral("ZUBn"));
    openConfig();
    OfficeProfile p;
    p.cid = 2;
    p.name = QStringLiteral("New office");
    p.address = QStringLiteral("Baneshwor");
    p.dbase = newYear;
    p.fyear = QStringLiteral("2085\u00F786");
    writeProfileInUse(p);
    // Clears the mark on the profile just written, so that the later check on profileInUse can
    // tell whether a refused switch set it.
    exec(configDb(), QStringLiteral("UPDATE Settings SET %1 = 0").arg(qi(QStringLiteral("Using"))));

    QPointer<staff::TeacherWindow> staff = openStaff(true);
    QPointer<HoldsYear> holder = new HoldsYear;
    showInFrame(holder, frame->mdiArea());
    QPointer<MDIForm1> f(frame);
    showDatabaseSwitchOverFrame(frame, [f] {
        if (f)
            f->rerunStripStartUp();
    });
    QPointer<DatabaseSwitchWindow> w = frame->findChild<DatabaseSwitchWindow *>();
    ASSERT_TRUE(w);
    boxes().clear();

    boxes().answer(false);
    // Called on the logic directly, with no row picked in the window. A false result means that
    // nothing was switched.
    EXPECT_FALSE(w->logic().apply(newYear));
    EXPECT_EQ(boxes().texts(PromptKind::Question), QStringList{CloseEnteringQuestion.arg(staff->windowTitle())});
    EXPECT_TRUE(staff && holder);
    expectOldYear();
    EXPECT_FALSE(profileInUse().has_value()) << "no profile marked in use";

    boxes().clear();
    boxes().answer(true);
    // Created only after the refused attempt, so the list covers just the switch that goes through
    // while the holder still has its copy of the connection.
    Warnings warnings;
    EXPECT_TRUE(w->logic().apply(newYear));
    flushDeletes();
    EXPECT_FALSE(staff);
    EXPECT_FALSE(holder);
    // Unlike the server settings window, this one does not close as part of the move, so the test
    // closes it at the end.
    EXPECT_TRUE(w) << "the switch window stays open";
    EXPECT_EQ(ctx().server.databaseName, newYear);
    EXPECT_EQ(frame->panelText(3), ConnectPanelPrefix + newYear);
    EXPECT_FALSE(Warnings::seen().join(QStringLiteral("\n")).contains(QStringLiteral("still in use")))
        << str(Warnings::seen().join(QStringLiteral("\n")));
    if (w)
        w->close();
}

// Tests written with TEST_P run only once their suite is instantiated with parameters, so each
// such fixture needs this line.
HV_DB_TEST_SUITE(YearMoveTest);

} // namespace
} // namespace hv::test
