/*
 * Checks the report that sets the pay due to each office's teachers against the money released to
 * it. The fixture fills levels, offices, teachers and releases, and input() gives a valid request
 * for the tests to vary. analysisReport turns a request into lines or refuses it with a message,
 * and joined() flattens the result so that whole reports compare as text. The last test feeds the
 * same values in through the window's controls.
 */
#include "reports/releasetest.h"

#include "reports/disbursement/analysisreport.h"
#include "reports/disbursement/analysisreportwindow.h"
#include "reports/disbursement/texts.h"
#include "frame/kit/checklist.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

using namespace hv;
using namespace hv::disbursement;
using namespace hv::test;

namespace {

// A ruled line as seven joined cells, one for each report column; it stands above and below the
// total.
const QString Sep = QStringLiteral("===|===========|==========================================|===========|"
                                   "=================|=================|=================");

class AnalysisReportTest : public ReleaseTest {
protected:
    void SetUp() override
    {
        ReleaseTest::SetUp();
        // A skip or fatal failure in the base SetUp ends that function alone, so it is tested here
        // before the database is touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        addHeadings(2);
        exec(db(), "INSERT INTO TLevel (SN, Name, Level) VALUES (1, 'PT1', ?), (2, 'LS1', ?), (3, 'S1', ?), (4, 'PT2', ?)",
             QVariantList{Primary, QStringLiteral("lg=df=lj="), Secondary, Primary});
        addOffice(1, QStringLiteral("Adarsha"), 1);
        addOffice(2, QStringLiteral("Bal Kalyan"), 1);
        addOffice(3, QStringLiteral("Chandra"), 2);
        addStaff(1, 1, 1, StatusPermanent, 1000);
        addStaff(2, 1, 4, StatusTemporary, 500, 0, 1); // stopped: still counted
        addStaff(3, 1, 1, StatusPermanent, 900, 1);    // retired
        addStaff(4, 2, 3, StatusPermanent, 2000);
        addStaff(5, 2, 2, StatusPermanent, 1500);
        addRelease({1, 1, 1, D1, First, {1000, 100}});
        addRelease({2, 2, 1, D2, Second, {500, 0}});
        addRelease({3, 3, 3, D2, First, {300, 50}});
        addRelease({4, 4, 2, D1, First, {0, 700}});
    }

    void addStaff(int tid, int sid, int level, const QString &status, double gtotal, int retire = 0, int stop = 0)
    {
        exec(db(),
             "INSERT INTO TeacherInfo (TID, Name, SID, " + qi(QStringLiteral("Level")) +
                 ", Status, Retire, Stop, Leave, Gtotal) VALUES (?, ?, ?, ?, ?, ?, ?, 0, ?)",
             QVariantList{tid, QStringLiteral("T%1").arg(tid), sid, level, status, retire, stop, gtotal});
    }

    // The level numbers are looked up from the group at this point. A test that changes group
    // afterwards keeps the old numbers.
    AnalysisInput input(const QString &group = Primary)
    {
        AnalysisInput in;
        in.group = group;
        in.postLevels = postLevelsOf(db(), group);
        in.status = JointPermanentStatus;
        in.months = 2;
        in.headings = {1};
        return in;
    }

    static QStringList joined(const std::optional<reports::ReportList> &l)
    {
        QStringList out;
        if (!l)
            return {QStringLiteral("refused")};
        for (const reports::ReportLine &line : l->lines)
            out << line.cells.join(QLatin1Char('|'));
        return out;
    }
};

} // namespace

TEST_P(AnalysisReportTest, EveryOfficeWithItsStaffRequirementAndRelease)
{
    EXPECT_EQ(postLevelsOf(db(), Primary), (QList<int>{1, 4}));
    EXPECT_EQ(postLevelsOf(db(), JointSecondaryGroup), (QList<int>{2, 3}));
    // "===;a}===": every office, one without staff showing minus its release; no date: every release.
    EXPECT_EQ(joined(analysisReport(db(), input())),
              (QStringList{QStringLiteral("1|1001|Adarsha|2|3000.00|1500.00|1500.00"),
                           QStringLiteral("2|1002|Bal Kalyan|0|0.00|0.00|0.00"),
                           QStringLiteral("3|1003|Chandra|0|0.00|300.00|-300.00"), Sep,
                           QStringLiteral(" | |   hDdf|2|3000.00|1800.00|1200.00"), Sep}));
}

TEST_P(AnalysisReportTest, AnEmptyRetireCountsAsServing)
{
    // Office 3 gets two members with no retirement mark at all, and one retired.
    exec(db(), "INSERT INTO TeacherInfo (TID, Name, SID, " + qi(QStringLiteral("Level")) +
                   ", Status, Retire, Stop, Leave, Gtotal) VALUES (6, 'T6', 3, 1, ?, NULL, 0, 0, 400), "
                   "(7, 'T7', 3, 4, ?, NULL, NULL, NULL, 600), (8, 'T8', 3, 1, ?, 1, 0, 0, 800)",
         QVariantList{StatusPermanent, StatusTemporary, StatusPermanent});
    // Teachers 6 and 7 count, 8 does not: (400 + 600) * 2 = 2000, less 300 released, leaves 1700.
    EXPECT_EQ(joined(analysisReport(db(), input())).at(2), QStringLiteral("3|1003|Chandra|2|2000.00|300.00|1700.00"));
}

TEST_P(AnalysisReportTest, AmountPerPersonWinsAndTheDateBoundsTheReleases)
{
    AnalysisInput in = input();
    // The amount per person replaces salary times months. Teacher 2 is temporary and 3 retired, so
    // one person gives 100. Headings 2 and 1 of the first release give 1100; the 500 of D2 falls
    // after the date, leaving -1000.
    in.perPerson = 100;
    in.status = StatusPermanent;
    in.headings = {2, 1};
    // A typed date between the listed ones: releases up to that text.
    in.date = QStringLiteral("2081\u00F704\u00F720");
    EXPECT_EQ(joined(analysisReport(db(), in)).at(0), QStringLiteral("1|1001|Adarsha|1|100.00|1100.00|-1000.00"));

    AnalysisInput second = input(JointSecondaryGroup);
    second.rid = 1;
    // Office 2 needs (2000 + 1500) * 1.5 = 5250. Office 3 belongs to local level 2, so rid 1
    // leaves it out of the lines and of the total.
    second.months = 1.5;
    EXPECT_EQ(joined(analysisReport(db(), second)),
              (QStringList{QStringLiteral("1|1001|Adarsha|0|0.00|1500.00|-1500.00"),
                           QStringLiteral("2|1002|Bal Kalyan|2|5250.00|0.00|5250.00"), Sep,
                           QStringLiteral(" | |   hDdf|2|5250.00|1500.00|3750.00"), Sep}));
}

TEST_P(AnalysisReportTest, TheFourRefusalsInTheirOrder)
{
    AnalysisInput noGroup = input();
    noGroup.group.clear();
    // This group has a name but no levels, so postLevels is empty and the message is the same as
    // for no group.
    AnalysisInput emptyGroup = input(QStringLiteral("p=df=lj="));
    AnalysisInput noStatus = input();
    noStatus.status.clear();
    AnalysisInput noMonths = input();
    noMonths.months = 0;
    AnalysisInput noHeading = input();
    noHeading.headings.clear();
    for (const AnalysisInput &in : {noGroup, emptyGroup, noStatus, noMonths, noHeading})
        EXPECT_EQ(joined(analysisReport(db(), in)), QStringList{QStringLiteral("refused")});
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("C:Select Teacher Level from the list."),
                                    QStringLiteral("C:Select Teacher Level from the list."),
                                    QStringLiteral("C:Select Teacher Status from the list."),
                                    QStringLiteral("C:Enter number of month for verification."),
                                    QStringLiteral("C:Select Nikasa heading heading.")}));
}

TEST_P(AnalysisReportTest, WindowKeepsTheLocalLevelWithItsItem)
{
    // A date whose releases sum to 0 and a release to no office are not offered.
    addRelease({5, 5, 1, QStringLiteral("2081\u00F703\u00F701"), First, {0, 0}});
    addRelease({6, 6, 99, QStringLiteral("2081\u00F703\u00F702"), First, {10, 0}});
    AnalysisReportWindow w;
    EXPECT_EQ(w.LstDate->count(), 2);
    EXPECT_EQ(w.LstDate->itemText(0), D1);
    ASSERT_EQ(w.LstResurce->count(), 4);
    EXPECT_EQ(w.LstResurce->itemText(0), AllLocalLevels);
    EXPECT_EQ(w.LstResurce->itemText(2), QStringLiteral("02 Annapurna"));
    EXPECT_EQ(w.LblLevel->text(), QStringLiteral("0"));
    w.TxtLevel->setCurrentIndex(0);
    // The label holds the chosen group's level numbers: 0 before a choice, then 1,4 as
    // postLevelsOf gives for Primary.
    w.chooseGroup();
    EXPECT_EQ(w.LblLevel->text(), QStringLiteral("1,4"));
    w.TxtStatus->setCurrentIndex(3);
    w.TxtMonth->setText(QStringLiteral("2"));
    w.List1->list()->setTicked(0, true);
    // Item 2 is the local level of office 3 alone, hence one data line; item 0 stands for all of
    // them and brings back three.
    w.LstResurce->setCurrentIndex(2);
    w.showReport();
    EXPECT_EQ(w.shown().dataCount(), 1);
    EXPECT_EQ(w.shown().lines.at(0).cells.at(2), QStringLiteral("Chandra"));
    w.LstResurce->setCurrentIndex(0);
    w.showReport();
    EXPECT_EQ(w.shown().dataCount(), 3);
}

HV_DB_TEST_SUITE(AnalysisReportTest);
