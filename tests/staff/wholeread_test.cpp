// A Show that fails part-way (a stored amount too large to show, as an old row
// may hold) leaves the pay tools' grids as they were, and their Update or Apply
// then writes nothing and says so.
#include "fixture.h"

#include "staff/gradeupdatewindow.h"
#include "staff/gradesetupwindow.h"
#include "staff/newgrade.h"
#include "staff/paytools.h"
#include "staff/salaryassignwindow.h"

#include "calendar/error.h"
#include "frame/kit/wholeread.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

using namespace hv;
using namespace hv::staff;
using namespace hv::test;

constexpr double TooLarge = 1e300;

class WholeReadTest : public StaffTest {
protected:
    enum Person { Asha = 11, Bina = 12 };

    void SetUp() override
    {
        StaffTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec(db(), "UPDATE UserProfile SET GAdd = 1, GEdit = 1 WHERE UID = ?", int(Clerk));
        exec(db(), "UPDATE SalarySheet SET Limits = 21200 WHERE LID = ?", int(Primary));
        exec(db(), "INSERT INTO OtherSetting (PF, PFType) VALUES (10, 'Percent')");
        for (auto [tid, name] : {std::pair{Asha, "Asha"}, std::pair{Bina, "Bina"}}) {
            Staff s;
            s.tid = tid;
            s.name = name;
            s.grade = 1000;
            s.salary = 1;
            addStaff(s);
        }
    }

    void setGrade(int tid, double grade) { exec(db(), "UPDATE TeacherInfo SET Grade = ? WHERE TID = ?", {grade, tid}); }
    double stored(const char *column, int tid) const { return value(column, tid).toDouble(); }
    int batchRows() const { return count("SELECT COUNT(*) FROM GradeTemp"); }

    // The failed Show said why, and the refused save said that nothing is saved.
    void expectRefusedAfterOverflow(const QString &done)
    {
        EXPECT_EQ(texts(Kind::Error), QStringList{"6: Overflow"});
        EXPECT_EQ(texts(Kind::Critical), QStringList{NotReadWholeMsg});
        EXPECT_FALSE(texts(Kind::Info).contains(done));
        EXPECT_TRUE(auditRows().isEmpty());
    }
};

// Fresh or after a listing read whole: the failed Show leaves the grid as it
// was, and Update writes neither the rows read before the failure nor those shown.
TEST_P(WholeReadTest, SalaryAssignmentWritesNothingAfterAFailedShow)
{
    // Another post than an automatic one: the grade is proposed as stored.
    exec(db(), QStringLiteral("UPDATE TeacherInfo SET %1 = ? WHERE TID = ?").arg(qi("Level")), {int(Helper), int(Bina)});
    for (const bool listedBefore : {false, true}) {
        SCOPED_TRACE(listedBefore ? "after a listing" : "fresh");
        prompts.clear();
        setGrade(Bina, 1000);
        SalaryAssignWindow w;
        w.show();
        if (listedBefore) {
            w.showClicked();
            ASSERT_EQ(w.logic().table().rowCount(), 2);
            ASSERT_TRUE(prompts.empty());
        }
        const QList<QStringList> before = w.logic().table().cells;
        setGrade(Bina, TooLarge);
        w.showClicked();
        EXPECT_EQ(w.logic().table().cells, before);
        w.findChild<QPushButton *>("CmdUpdate")->click();
        expectRefusedAfterOverflow(MsgAssignDone);
        EXPECT_EQ(stored("Grade", Bina), TooLarge);
        EXPECT_EQ(stored("Grade", Asha), 1000);
        EXPECT_EQ(stored("Salary", Asha), 1);

        // A Show that succeeds makes the grid saveable again.
        setGrade(Bina, 1000);
        w.showClicked();
        prompts.clear();
        w.updateClicked();
        EXPECT_EQ(texts(Kind::Info), QStringList{MsgAssignDone});
        EXPECT_EQ(stored("Salary", Asha), 20000);
        exec(db(), "DELETE FROM UserRecord");
        exec(db(), "UPDATE TeacherInfo SET Salary = 1, Grade = 1000");
    }
}

TEST_P(WholeReadTest, GradeIncreaseAppliesNothingAfterAFailedShow)
{
    GradeUpdateWindow w;
    w.showClicked();
    auto *apply = w.findChild<QPushButton *>("CmdUpdate");
    ASSERT_TRUE(apply->isEnabled());
    const QList<QStringList> before = w.logic().table().cells;
    setGrade(Bina, TooLarge);
    prompts.clear();
    w.showClicked();
    EXPECT_EQ(w.logic().table().cells, before);
    w.findChild<QAction *>("MnuLock")->trigger();
    prompts.queueAnswer(true);
    apply->click();
    expectRefusedAfterOverflow(MsgGradePosted);
    EXPECT_EQ(stored("Grade", Asha), 1000);
    EXPECT_EQ(stored("Grade", Bina), TooLarge);
    EXPECT_EQ(batchRows(), 0);
}

// The window's Apply is disabled once its list is empty; the re-basing itself
// refuses too, so the history is never emptied from a part of the staff.
TEST_P(WholeReadTest, ReBasingAppliesNothingAfterAFailedShow)
{
    exec(db(), "INSERT INTO GradeHistry (TID, OldGrade, OldPerGrade, NewPerGrade, NewGrade) VALUES (99, 5, 5, 5, 5)");
    GradeRebasing r;
    r.load();
    ASSERT_EQ(r.staffCount(), 2);
    const QList<QStringList> before = r.lines();
    exec(db(), "UPDATE TeacherInfo SET PerGrade = ? WHERE TID = ?", {TooLarge, int(Bina)});
    EXPECT_THROW(r.load(), AppError);
    EXPECT_EQ(r.lines(), before);
    EXPECT_THROW(r.apply(), InputRefused);
    EXPECT_EQ(count("SELECT COUNT(*) FROM GradeHistry"), 1);
    EXPECT_EQ(count("SELECT TID FROM GradeHistry"), 99);
}

// A person whose record cannot be shown is never written from the boxes of the
// person shown before.
TEST_P(WholeReadTest, GradeSetupUpdatesNothingAfterAFailedPick)
{
    exec(db(), "UPDATE TeacherInfo SET SID = ? WHERE TID = ?", {int(Beta), int(Bina)});
    setGrade(Asha, TooLarge);
    GradeSetupWindow w;
    auto *names = w.findChild<QListWidget *>("LstName");
    ASSERT_EQ(names->count(), 2);
    w.personChosen(1); // Bina
    ASSERT_EQ(w.findChild<QLineEdit *>("TxtVal")->text(), "1000.00");
    w.personChosen(0); // Asha
    w.findChild<QPushButton *>("CmdUpdate")->click();
    expectRefusedAfterOverflow(QString());
    EXPECT_EQ(stored("Grade", Asha), TooLarge);
    EXPECT_EQ(value("SID", Asha).toInt(), int(Alpha));
}

HV_DB_TEST_SUITE(WholeReadTest);

} // namespace
