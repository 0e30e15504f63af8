// The bulk fills of the release grid: who gets an amount, the marks, the checks,
// and the frames of the window's "Help" menu.
#include "savetest.h"

#include "district/statementcounter.h"
#include "release/deductions.h"
#include "release/fills.h"

#include <QListWidget>

namespace {

using namespace hv;
using namespace hv::test;
using release::ReleaseDraft;
namespace fills = release::fills;

const QString Primary = release::legacy::kPrimary.toString();
const QString SecondaryLevel = release::legacy::kSecondary.toString();
const QString Permanent = release::legacy::kPermanent.toString();
const QString Relief = release::legacy::kRelief.toString();
constexpr int Col = 3;

class FillsTest : public EntryWindowFixture {
protected:
    void SetUp() override
    {
        EntryWindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addLevel(1, QStringLiteral("One"));
        addOffice(1, QStringLiteral("Amar"), 1, 10);
        addOffice(2, QStringLiteral("Bal"), 1, 20);
        addOffice(3, QStringLiteral("Chandra"), 1, 30, 0, true);
        addOffice(4, QStringLiteral("Deep"), 1, 40);
        for (const auto &[sid, level] : {std::pair{1, Primary}, {2, SecondaryLevel}, {3, Primary}, {4, Primary}})
            exec(db(), QStringLiteral("UPDATE School SET %1 = ? WHERE SID = ?").arg(qi(QStringLiteral("Level"))),
                 QVariantList{level, sid});
        // Posts: 1 sanctioned primary, 2 unsanctioned primary, 3 sanctioned secondary.
        addPost(1, Primary, 1);
        addPost(2, Primary, 0);
        addPost(3, SecondaryLevel, 1);
        addStaff(11, 1, 1, Permanent, 500);
        addStaff(12, 1, 2, Relief);
        addStaff(13, 1, 1, Relief);
        addStaff(14, 1, 1, Permanent, 0, 1); // stopped
        addStaff(21, 2, 3, Permanent, 300);
        addStaff(22, 2, 3, Permanent, 0, 0, 1); // on leave
        addStaff(31, 3, 1, Permanent, 100);
        addHeadings(2);
        addLetter(1);
        // Centres: Amar's open, Bal's locked, Chandra's open in a locked office.
        exec(db(), "INSERT INTO BalBikash_Centre (SID, Male, Female, Rokka) VALUES (1, 5, 6, 0), (2, 3, 4, 1), (3, 1, 1, 0)");
        exec(db(), "INSERT INTO BalBikash_Teacher (TID, SID, Salary, Rokka) VALUES (1, 1, 1000, 0), (2, 1, 500, 1), "
                   "(3, 2, 800, 0)");
    }

    void addPost(int sn, const QString &level, int sanctioned)
    {
        exec(db(), QStringLiteral("INSERT INTO TLevel (SN, Name, %1, Darbandi) VALUES (?, ?, ?, ?)")
                       .arg(qi(QStringLiteral("Level"))),
             QVariantList{sn, QStringLiteral("Post %1").arg(sn), level, sanctioned});
    }

    void addStaff(int tid, int sid, int post, const QString &status, double hm = 0, int stop = 0, int leave = 0)
    {
        exec(db(), QStringLiteral("INSERT INTO TeacherInfo (TID, SID, %1, Status, HMValue, Stop, %2, Retire) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, 0)")
                       .arg(qi(QStringLiteral("Level")), qi(QStringLiteral("Leave"))),
             QVariantList{tid, sid, post, status, hm, stop, leave});
    }

    // The four offices' cells after writing the amounts into a fresh listing.
    QStringList filled(const std::optional<fills::OfficeAmounts> &amounts, bool writeMarked = false)
    {
        ReleaseDraft d(db());
        d.listOffices(0, {});
        if (!amounts)
            return {};
        d.fillColumn(Col, *amounts, writeMarked, {BasicGroup, FirstInstalment, 0});
        QStringList out;
        for (int r = 0; r < d.rowCount(); ++r)
            out << d.cellText(r, Col);
        return out;
    }
};

TEST_P(FillsTest, ColumnValueGoesToUnlockedOfficesWithStaffOfTheLevel)
{
    EXPECT_EQ(filled(fills::columnValueAmounts(db(), 100, Primary)), (QStringList{"100.00", "0.00", "0.00", "0.00"}));
    EXPECT_EQ(filled(fills::columnValueAmounts(db(), 100, release::legacy::kAll.toString())),
              (QStringList{"100.00", "100.00", "0.00", "0.00"}));
    EXPECT_EQ(filled(fills::columnValueAmounts(db(), 0, Primary)), (QStringList{"0.00", "0.00", "0.00", "0.00"}));
}

TEST_P(FillsTest, DressCountsServingStaffOfTheTickedStatusesAndGroups)
{
    const auto dress = [&](const QStringList &statuses, bool basic, bool secondary, bool locked) {
        return filled(fills::dressAmounts(db(), statuses, basic, secondary, locked, 10), true);
    };
    // Sanctioned primary posts; the stopped member does not count; the locked office gets 0.00.
    EXPECT_EQ(dress({Permanent}, true, false, false), (QStringList{"10.00", "0.00", "0.00", "0.00"}));
    // Locked only: the locked office alone.
    EXPECT_EQ(dress({Permanent}, true, false, true), (QStringList{"0.00", "0.00", "10.00", "0.00"}));
    // Relief staff alone stand in every post of the group.
    EXPECT_EQ(dress({Relief}, true, false, false), (QStringList{"20.00", "0.00", "0.00", "0.00"}));
    // With another status both are held to sanctioned posts.
    EXPECT_EQ(dress({Permanent, Relief}, true, false, false), (QStringList{"20.00", "0.00", "0.00", "0.00"}));
    // Both groups; staff on leave do not count.
    EXPECT_EQ(dress({Permanent}, true, true, false), (QStringList{"10.00", "10.00", "0.00", "0.00"}));
    EXPECT_EQ(fills::postsOf(db(), fills::basicGroup(), {Relief}), (QList<int>{1, 2}));

    // The checks, in their order.
    EXPECT_EQ(dress({}, true, false, false), QStringList{});
    EXPECT_EQ(dress({Permanent}, false, false, false), QStringList{});
    EXPECT_EQ(shown(), (QStringList{"C:" + fills::StatusOfTeacherMsg, "C:" + fills::SchoolLevelMsg}));
}

TEST_P(FillsTest, CentreHeadmasterAndOtherAllowanceFills)
{
    // Salary: open teacher rows times months; a locked centre stops its office.
    EXPECT_EQ(filled(fills::centreSalaryAmounts(db(), 2)), (QStringList{"2000.00", "0.00", "0.00", "0.00"}));
    // Stationery: children of open centre rows of unlocked offices.
    EXPECT_EQ(filled(fills::stationeryAmounts(db(), 10)), (QStringList{"110.00", "0.00", "0.00", "0.00"}));
    EXPECT_EQ(filled(fills::headmasterAmounts(db(), 3)), (QStringList{"1500.00", "900.00", "0.00", "0.00"}));
    EXPECT_EQ(filled(fills::headmasterAmounts(db(), 0)), (QStringList{"0.00", "0.00", "0.00", "0.00"}));
    // Other allowance: staff not stopped nor retired, leave counted.
    EXPECT_EQ(filled(fills::otherAllowanceAmounts(db(), {1}, 100, 2)),
              (QStringList{"400.00", "0.00", "0.00", "0.00"}));
    EXPECT_EQ(filled(fills::otherAllowanceAmounts(db(), {3}, 100, 2)),
              (QStringList{"0.00", "400.00", "0.00", "0.00"}));
    EXPECT_EQ(filled(fills::otherAllowanceAmounts(db(), {}, 100, 2)), QStringList{});
    EXPECT_EQ(shown(), QStringList{"C:" + fills::TeacherLevelMsg});
}

TEST_P(FillsTest, MarkedCellsGetNothingButTheDressAmount)
{
    addSaved({1, 1, 1, {75, 0}});
    EXPECT_EQ(filled(fills::columnValueAmounts(db(), 100, release::legacy::kAll.toString())),
              (QStringList{"0.00", "100.00", "0.00", "0.00"}));
    EXPECT_EQ(filled(fills::dressAmounts(db(), {Permanent}, true, false, false, 10), true),
              (QStringList{"10.00", "0.00", "0.00", "0.00"}));
}

TEST_P(FillsTest, TheFramesFillTheColumnLastClicked)
{
    openWindow();
    addNew();
    ASSERT_EQ(w->draft().rowCount(), 4);
    w->MnuDress->trigger();
    EXPECT_TRUE(w->Frame3->isVisible());
    w->MnuAdd->trigger();
    EXPECT_TRUE(w->Frame2->isVisible());
    EXPECT_FALSE(w->Frame3->isVisible());
    w->MnuDress->trigger();
    EXPECT_FALSE(w->Frame2->isVisible());

    // The office column chosen: the fill does nothing.
    click(0, 1);
    w->List1->item(0)->setCheckState(Qt::Checked);
    w->TxtValueDress->setText(QStringLiteral("10"));
    w->CmdDress->click();
    settle();
    EXPECT_EQ(text(0, Col), "");

    click(0, Col);
    w->CmdDress->click();
    settle();
    EXPECT_EQ(text(0, Col), "10.00");
    EXPECT_EQ(text(1, Col), "0.00");
    EXPECT_EQ(w->TxtAmount->text(), "10.00");
    // Each row's cell became current in turn: the last row's stays.
    EXPECT_EQ(w->MSFlexGrid1->currentIndex(), w->model()->index(w->draft().rowCount() - 1, Col));
    EXPECT_TRUE(w->Frame3->isVisible()); // a submit leaves its frame open

    // The other-allowance list holds the posts, read back by their id.
    w->MnuOtherAllowance->trigger();
    ASSERT_EQ(w->List3->count(), 3);
    EXPECT_EQ(w->List3->item(2)->text(), "003M Post 3");
    w->List3->item(2)->setCheckState(Qt::Checked);
    w->TxtOAmount->setText(QStringLiteral("50"));
    w->TxtOMonth->setText(QStringLiteral("1"));
    w->CmdOtherSubmit->click();
    settle();
    EXPECT_EQ(text(0, Col), "0.00");
    EXPECT_EQ(text(1, Col), "100.00");
    w->OsenXPButton2->click();
    EXPECT_FALSE(w->Frame8->isVisible());

    // The remote frame collects its values and applies nothing.
    w->MnuRemote->trigger();
    EXPECT_TRUE(w->Frame4->isVisible());
    EXPECT_FALSE(w->Frame3->isVisible());
    w->CmdAClose->click();
    EXPECT_FALSE(w->Frame4->isVisible());
}

// Whatever the number of offices, a fill reads once and a deduction Show is one query.
TEST_P(FillsTest, AFillIsOneQuery)
{
    for (int i = 0; i < 30; ++i)
        addOffice(100 + i, QStringLiteral("More %1").arg(i), 1, 100 + i, 2);
    hv::district::SqliteStatementCounter counter(db());
    if (!counter.available())
        GTEST_SKIP() << "statements are counted on SQLite";
    const QList<std::function<void()>> fills{
        [&] { fills::columnValueAmounts(db(), 5, release::legacy::kAll.toString()); },
        [&] { fills::dressAmounts(db(), {Permanent}, true, true, false, 5); }, // the posts, then the counts
        [&] { fills::centreSalaryAmounts(db(), 1); },
        [&] { fills::stationeryAmounts(db(), 1); },
        [&] { fills::headmasterAmounts(db(), 1); },
        [&] { fills::otherAllowanceAmounts(db(), {1, 2}, 5, 1); }};
    const QList<int> expected{1, 2, 1, 1, 1, 1};
    for (int i = 0; i < fills.size(); ++i) {
        counter.reset();
        fills[i]();
        EXPECT_EQ(counter.count(), expected[i]) << "fill " << i;
    }
    addSaved({1, 1, 1, {75, 0}});
    release::DeductionSheet sheet(db());
    sheet.headingItems();
    release::DeductionFilter f;
    f.allLevels = true;
    f.level = BasicGroup;
    f.status = FirstInstalment;
    f.date = QStringLiteral("2081\u00F704\u00F720");
    f.headingId = 1;
    counter.reset();
    ASSERT_TRUE(sheet.show(f));
    EXPECT_EQ(sheet.rowCount(), 1);
    EXPECT_EQ(counter.count(), 1);
}

HV_DB_TEST_SUITE(FillsTest);

} // namespace
