/*
 * Seeds nine staff members in five offices and compares the relief contribution list, in its
 * office form and its detailed form, with expected rows written out as text. A contribution is
 * salary × days / 30, rounded to a whole rupee for each person before anything is added up, so
 * office and grand totals are sums of rounded figures. Later tests change only the days or the
 * choices passed to reliefList(), to reach half rupees, an empty or overlong days box and the
 * refusals.
 */
#include "staffingtest.h"

#include "reports/staff/reliefcontribution.h"
#include "reports/staff/legacy_strings.h"

#include <algorithm>

using namespace hv;
using namespace hv::staffreports;
using namespace hv::test;

namespace {

// A rule row as joined() would print it: cells of 8, 46, 20 and 15 signs, then three of 20. The
// total row stands between two of these.
const QString Sep = QStringLiteral("========|") + QString(46, QLatin1Char('=')) + QLatin1Char('|') +
                    QString(20, QLatin1Char('=')) + QLatin1Char('|') + QString(15, QLatin1Char('=')) +
                    QString(QStringLiteral("|") + QString(20, QLatin1Char('='))).repeated(3);
const QString Word = QStringLiteral("dflj\u00F7lgdflj tkm{");

// Seven cells, like every other row, with the two sums in the last two.
QString total(const QString &salary, const QString &contribution)
{
    return QStringLiteral(" |hDdf /sd| | | |") + salary + QLatin1Char('|') + contribution;
}

class ReliefTest : public StaffingTest {
protected:
    void SetUp() override
    {
        StaffingTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addPost(1, QStringLiteral("PT1"), ClassPrimary);
        addPost(2, QStringLiteral("S1"), ClassSecondary);
        addPost(3, QStringLiteral("LS1"), ClassLowerSecondary);
        // The account numbers order offices 3, 1 and 5 as 50, 200, 400, which is neither id order
        // nor name order, so the expected rows prove the sorting. Office 4 has only a stopped and
        // a retired member and therefore stays out of the lists.
        addSchool(1, QStringLiteral("Adarsha"), 1, 1, 200.0, ClassPrimary, QStringLiteral("B1"));
        addSchool(2, QStringLiteral("Bhanu"), 2, 1, 100.0, staff::ClassOffice, QStringLiteral("B2"));
        addSchool(3, QStringLiteral("Chandra"), 3, 2, 50.0, ClassSecondary, QStringLiteral("B3"));
        addSchool(4, QStringLiteral("Deurali"), 1, 2, 300.0, ClassPrimary, QStringLiteral("B4"));
        addSchool(5, QStringLiteral("Everest"), 2, 2, 400.0, ClassPrimary, QStringLiteral("B5"));
        addStaff({1, 1, 1, StatusPermanent, 0.0, 345});
        addStaff({2, 1, 2, StatusRelief, 0.0, 355, 0, 0, {}, 0, 1}); // on leave: gives
        addStaff({3, 1, 3, StatusPermanent, 0.0, 999});               // post not chosen
        addStaff({4, 2, 1, StatusPermanent, 0.0, 1000});              // office of class "cGo"
        addStaff({5, 3, 1, StatusTemporary, 0.0, 345});
        addStaff({6, 3, 1, StatusPermanent, 0.0, 345});
        addStaff({7, 4, 1, StatusPermanent, 0.0, 500, 0, 1});         // stopped
        addStaff({8, 4, 2, StatusPermanent, 0.0, 600, 1});            // retired
        addStaff({9, 5, 1, StatusPermanent, 0.0, -100});              // a salary total below 0
    }

    // Chooses posts 1 and 2 but not 3. The days go in as text, just as a box would hold them, so
    // empty and overlong entries can be tried.
    ReliefInput input(bool details, const QString &days = QStringLiteral("3"))
    {
        return ReliefInput{QStringLiteral("Basic"), {1, 2}, days, details};
    }
};

} // namespace

TEST_P(ReliefTest, OfficeListTotalsTheRoundedContributions)
{
    // Chandra has two salaries of 345. Each gives 345 × 3 / 30 = 34.5, rounded to 34, hence 68 and
    // not the 69 that 690 × 3 / 30 would give. The grand total is 68 + 70 - 10 = 128.
    EXPECT_EQ(joined(reliefList(db(), input(false)).list),
              (QStringList{QStringLiteral("1|Chandra|B3|50|") + Word + QStringLiteral("|690.00|68.00"),
                           QStringLiteral("2|Adarsha|B1|200|") + Word + QStringLiteral("|700.00|70.00"),
                           // An office whose salaries total below 0 is listed here ("not 0").
                           QStringLiteral("3|Everest|B5|400|") + Word + QStringLiteral("|-100.00|-10.00"), Sep,
                           total(QStringLiteral("1290.00"), QStringLiteral("128.00")), Sep}));
    // 34.5 and 35.5 both lie halfway and go to their even neighbours, 34 and 36.
    EXPECT_EQ(reliefContribution(345, 3), 34);
    EXPECT_EQ(reliefContribution(355, 3), 36);
    EXPECT_EQ(reliefSql(input(false)).size(), 2);
}

// 10006.20 for 25 days is 8338.50 exactly: half a rupee, to the even 8338.
TEST_P(ReliefTest, AContributionOfHalfARupeeGoesToTheEvenRupee)
{
    addSchool(6, QStringLiteral("Fulbari"), 1, 1, 500.0, ClassPrimary, QStringLiteral("B6"));
    addStaff({10, 6, 1, StatusPermanent, 0.0, 10006.20});
    EXPECT_EQ(reliefContribution(10006.20, 25), 8338);
    // The list has to agree with the direct call above. The row is looked up by office name
    // because the other offices are listed as well.
    const QStringList lines = joined(reliefList(db(), input(false, QStringLiteral("25"))).list);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const QString &l) {
        return l.contains(QStringLiteral("|Fulbari|")) && l.endsWith(QStringLiteral("|10006.20|8338.00"));
    })) << lines.join('\n').toStdString();
}

TEST_P(ReliefTest, DetailsListTheStaffUnderOfficesAboveZero)
{
    // A row of seven blank cells precedes each office heading, and the serial numbers below the
    // heading start again at 1.
    const QString blanks = QStringList(7, QStringLiteral(" ")).join(QLatin1Char('|'));
    const reports::ReportList list = reliefList(db(), input(true)).list;
    // Everest is left out here since its salaries total -100, so the sums are 1290 + 100 = 1390
    // and 128 + 10 = 138.
    EXPECT_EQ(joined(list),
              (QStringList{blanks, QStringLiteral("MMM|Chandra|B3|50|") + Word + QStringLiteral("|690.00|68.00"),
                           QStringLiteral("1|T5 MM 3 lbg| | |PT1|345.00|34.00"),
                           QStringLiteral("2|T6 MM 3 lbg| | |PT1|345.00|34.00"), blanks,
                           QStringLiteral("MMM|Adarsha|B1|200|") + Word + QStringLiteral("|700.00|70.00"),
                           QStringLiteral("1|T1 MM 3 lbg| | |PT1|345.00|34.00"),
                           QStringLiteral("2|T2 MM 3 lbg| | |S1|355.00|36.00"), Sep,
                           total(QStringLiteral("1390.00"), QStringLiteral("138.00")), Sep}));
    const report::RecordSet rs = reliefRecords(list);
    EXPECT_EQ(rs.fields(), (QStringList{"F1", "F2", "F3", "F4", "F5", "F6", "F7"}));
    // Record 0 is the blank row, which is carried over too, so the first office is record 1.
    EXPECT_EQ(rs.value(1, QStringLiteral("F2")).toString(), QStringLiteral("Chandra"));
}

TEST_P(ReliefTest, AnEmptyDaysBoxGivesNothingButListsTheOffices)
{
    // Index 2 is the first staff row, after the blank row and the office heading.
    EXPECT_EQ(joined(reliefList(db(), input(true, QString())).list).at(2),
              QStringLiteral("1|T5 MM 0 lbg| | |PT1|345.00|0.00"));
    EXPECT_EQ(joined(reliefList(db(), input(false, QString())).list),
              (QStringList{QStringLiteral("1|Chandra|B3|50|") + Word + QStringLiteral("|690.00|0.00"),
                           QStringLiteral("2|Adarsha|B1|200|") + Word + QStringLiteral("|700.00|0.00"),
                           QStringLiteral("3|Everest|B5|400|") + Word + QStringLiteral("|-100.00|0.00"), Sep,
                           total(QStringLiteral("1290.00"), QStringLiteral("0.00")), Sep}));
}

TEST_P(ReliefTest, TooManyDaysNeverTurnTheContributionsNegative)
{
    // Ten digits and more count as the most the box holds.
    for (const QString &days : {QStringLiteral("9999999999"), QStringLiteral("99999999999999999999")}) {
        SCOPED_TRACE(days.toStdString());
        const QStringList lines = joined(reliefList(db(), input(true, days)).list);
        // 345 × 999999999 / 30 is 11499999988.5, which goes to the even 11499999988, far beyond
        // what a 32-bit integer holds.
        EXPECT_EQ(lines.at(2), QStringLiteral("1|T5 MM 999999999 lbg| | |PT1|345.00|11499999988.00"));
    }
    // The sum of 11499999988 for salary 345 and 11833333322 for salary 355.
    EXPECT_EQ(joined(reliefList(db(), input(false, QStringLiteral("999999999"))).list).at(1),
              QStringLiteral("2|Adarsha|B1|200|") + Word + QStringLiteral("|700.00|23333333310.00"));
}

TEST_P(ReliefTest, RefusalsComeInOrderAndAnEmptyListHasNoRecord)
{
    // Both choices are missing here, yet only the school level is reported: that check comes first
    // and ends the call.
    ReliefInput noLevel = input(false);
    noLevel.schoolLevel.clear();
    noLevel.posts.clear();
    ReliefInput noPost = input(false);
    noPost.posts.clear();
    EXPECT_EQ(reliefList(db(), noLevel).result, ReliefOutcome::Result::NoSchoolLevel);
    EXPECT_EQ(reliefList(db(), noPost).result, ReliefOutcome::Result::NoPost);
    EXPECT_EQ(say->texts(PromptKind::Critical), (QStringList{QStringLiteral("Select School Level from the list."),
                                                             QStringLiteral("Select Levels from the list")}));
    EXPECT_TRUE(reliefRecords(reports::ReportList{reliefColumns(), {}}).isEmpty());
}

HV_DB_TEST_SUITE(ReliefTest);
