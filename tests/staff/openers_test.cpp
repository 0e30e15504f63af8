// The staff library's windows reached by action, as the shell's menus, the
// register's "Create Teacher Profile" and the strip's record count reach them.
#include "eventfixture.h"

#include "staff/apupdatewindow.h"
#include "staff/eventlogwindow.h"
#include "staff/gradesetupwindow.h"
#include "staff/gradeupdatewindow.h"
#include "staff/newgradewindow.h"
#include "staff/openers.h"
#include "staff/personalinfowindow.h"
#include "staff/profilewindow.h"
#include "staff/salaryassignwindow.h"
#include "staff/stafflistmodel.h"
#include "staff/teacherwindow.h"

#include "frame/windowopeners.h"

#include <QAction>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <map>

namespace {

using namespace hv;
using namespace hv::staff;
using namespace hv::test;

// Fixture that keeps the registered openers in a map and installs a runner and a probe over it, so
// runAction() in a test reaches the same opener functions the shell would. Windows land in an MDI
// area inside a main window, where opened() finds them by type.
class OpenersTest : public EventTest {
protected:
    void SetUp() override
    {
        EventTest::SetUp();
        // A skipped or failed base set-up returns here, before anything is registered.
        if (IsSkipped() || HasFatalFailure())
            return;
        registerStaffWindows([this](const QString &action, FrameOpener opener) { openers[action] = opener; });
        // An unknown action answers false; a known one runs its opener with the caller's widget as
        // parent, which is the MDI area in these tests.
        setActionRunner([this](const QString &action, QWidget *parent) {
            const auto found = openers.find(action);
            if (found == openers.end())
                return false;
            found->second(parent);
            return true;
        });
        setActionProbe([this](const QString &action) { return openers.count(action) > 0; });
        // The main window takes ownership of the area, and whatever is opened inside it becomes a
        // descendant of the frame.
        frame.setCentralWidget(area);
    }
    void TearDown() override
    {
        // Both hooks capture this fixture, so they are emptied before it is destroyed; a later
        // runAction() would otherwise call into a dead object.
        setActionProbe({});
        setActionRunner({});
        EventTest::TearDown();
    }
    // Returns the first sub-window whose inner widget is a W, or null when there is none. A window
    // opened outside the area is not found this way.
    template <class W>
    W *opened() const
    {
        for (QMdiSubWindow *sub : area->subWindowList())
            if (auto *w = qobject_cast<W *>(sub->widget()))
                return w;
        return nullptr;
    }

    std::map<QString, FrameOpener> openers;
    QMainWindow frame;
    QMdiArea *area = new QMdiArea;
};

TEST_P(OpenersTest, EveryWindowOpensByItsAction)
{
    for (const char *action : {"PProfile", "MsgShow", "PInfo", "ApUpdate"})
        EXPECT_TRUE(openers.count(QString::fromLatin1(action))) << action;
    EXPECT_TRUE(runAction("MsgShow", area)); // the menu item and the strip's record count
    ASSERT_NE(opened<EventLogWindow>(), nullptr);
    EXPECT_TRUE(runAction("PInfo", area));
    EXPECT_NE(opened<PersonalInfoWindow>(), nullptr);
    EXPECT_TRUE(runAction("ApUpdate", area));
    EXPECT_NE(opened<AppointmentWindow>(), nullptr);
}

TEST_P(OpenersTest, ThePayToolsOpenByTheirActions)
{
    // The menu's gates stand before these openers; the windows open as children,
    // the grade setting as a dialog of its own kept above the others.
    EXPECT_TRUE(runAction("SalaryDetails", area));
    EXPECT_NE(opened<SalaryAssignWindow>(), nullptr);
    EXPECT_TRUE(runAction("GradeUpdate", area));
    EXPECT_NE(opened<GradeUpdateWindow>(), nullptr);
    EXPECT_TRUE(runAction("NewGrade", area));
    EXPECT_NE(opened<NewGradeWindow>(), nullptr);
    EXPECT_TRUE(runAction("OpeningBal", area));
    // Searched from the frame, since this dialog is a window of its own and not a sub-window of
    // the area.
    GradeSetupWindow *setup = frame.findChild<GradeSetupWindow *>();
    ASSERT_NE(setup, nullptr);
    EXPECT_TRUE(setup->isWindow());
    EXPECT_TRUE(setup->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(setup->windowTitle(), "Grade Setup");
    setup->close();
}

TEST_P(OpenersTest, TheRegisterOpensTheEventWindowOnItsStaffMember)
{
    auto *teacher = qobject_cast<TeacherWindow *>(openTeacher(area));
    ASSERT_NE(teacher, nullptr);
    teacher->search();
    int row = 0;
    // Stops at Sita's row or at the row count; the assertion below turns the second case into a
    // failure before rowClicked() gets a row out of range.
    while (row < teacher->model().rowCount() && teacher->model().tidAt(row) != Sita)
        ++row;
    ASSERT_LT(row, teacher->model().rowCount());
    teacher->rowClicked(row);
    QAction *profile = teacher->findChild<QAction *>("MnuProfile");
    ASSERT_NE(profile, nullptr);
    EXPECT_TRUE(profile->isEnabled());
    profile->trigger();
    ProfileWindow *w = opened<ProfileWindow>();
    ASSERT_NE(w, nullptr);
    // The window must hold the person of the clicked row, checked by id and by the name it shows.
    EXPECT_EQ(w->logic().staff(), int(Sita));
    EXPECT_EQ(w->findChild<QLineEdit *>("Txtname")->text(), "Sita Kumari");
}

HV_DB_TEST_SUITE(OpenersTest);

} // namespace
