/*
 * Checks the queries that sum release rows per office, pick the headings in use and collect
 * deductions. Each test starts from the same four releases over two offices and narrows or groups
 * them through a filter, so the expected counts and sums can be traced back to the rows added in
 * SetUp().
 */
#include "reports/releasetest.h"

#include "reports/common/releasequery.h"

using namespace hv;
using namespace hv::reports;
using namespace hv::test;

namespace {

class ReleaseQueryTest : public ReleaseTest {
protected:
    void SetUp() override
    {
        ReleaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addHeadings(3);
        // The last number is what the account order sorts by: office 2 with 100 comes before
        // office 1 with 200. The two names differ in letter case and hold pattern characters for
        // the prefix filter cases.
        addOffice(1, QStringLiteral("Ram%_school"), 1, 1, 200);
        addOffice(2, QStringLiteral("ram school"), 2, 2, 100);
        // After the level come the advance, the beruju and the heading they are booked on: here 5
        // and 1 on heading 2.
        addRelease({1, 1, 1, D1, First, {100, 10, 0}, Primary, 5, 1, 2});
        addRelease({2, 2, 1, D1, Second, {50, 0, 0}, Primary, 7, 0, 1});
        addRelease({3, 3, 1, D2, First, {25, 0, 0}});
        // Carries no amounts but an advance of 9, which is what tells the keep modes apart.
        addRelease({4, 4, 2, D1, First, {0, 0, 0}, Secondary, 9, 0, 3, 0.0});
    }

    // Flattens each row to office|date|code|heading sums|total|advance, so that one comparison
    // covers content and order.
    static QStringList keys(const QList<OfficeSums> &rows)
    {
        QStringList out;
        for (const OfficeSums &o : rows) {
            QStringList amounts;
            for (double h : o.headings)
                amounts << QString::number(h);
            out << QStringLiteral("%1|%2|%3|%4|%5|%6").arg(o.sid).arg(o.date, o.status, amounts.join(QLatin1Char(',')))
                       .arg(o.total).arg(o.advance);
        }
        return out;
    }
};

} // namespace

TEST_P(ReleaseQueryTest, OneQuerySumsPerOfficeDateAndCodeInAccountOrder)
{
    SumsQuery q;
    // Office 1 has 100 + 50 + 25 = 175 on heading 1 and 10 on heading 2, total 185, with advances
    // 5 + 7 = 12. Date and code stay empty while the query does not group by them.
    q.headings = {1, 2};
    EXPECT_EQ(keys(officeSums(db(), q)), (QStringList{QStringLiteral("2|||0,0|0|9"), QStringLiteral("1|||175,10|185|12")}));
    q.byDate = q.byStatus = true;
    EXPECT_EQ(keys(officeSums(db(), q)),
              (QStringList{QStringLiteral("2|") + D1 + QStringLiteral("|k|yd|0,0|0|9"),
                           QStringLiteral("1|") + D1 + QStringLiteral("|bf]>f]|50,0|50|7"),
                           QStringLiteral("1|") + D1 + QStringLiteral("|k|yd|100,10|110|5"),
                           QStringLiteral("1|") + D2 + QStringLiteral("|k|yd|25,0|25|0")}));
    // Office 2 totals 0 and is dropped; the next mode brings it back because of its advance.
    q.keep = SumsQuery::Keep::NonZeroTotal;
    EXPECT_EQ(officeSums(db(), q).size(), 3);
    q.keep = SumsQuery::Keep::NonZeroTotalOrAdvance;
    EXPECT_EQ(officeSums(db(), q).size(), 4);
    // This filter removes the zero release before the sums are made, so keeping every group cannot
    // bring it back.
    q.filter.nonZeroRows = true;
    q.keep = SumsQuery::Keep::Every;
    EXPECT_EQ(officeSums(db(), q).size(), 3);
}

TEST_P(ReleaseQueryTest, EveryFilterNarrowsTheRows)
{
    struct Case {
        const char *what;
        std::function<void(ReleaseFilter &)> set;
        int rows;
    };
    // An empty date is a condition of its own that matches no release; it is not the same as
    // leaving the date unset.
    const std::vector<Case> cases{
        {"date", [](ReleaseFilter &f) { f.date = D2; }, 1},
        {"empty date", [](ReleaseFilter &f) { f.date = QString(); }, 0},
        {"range", [](ReleaseFilter &f) { f.dateFrom = D1; f.dateTo = D1; }, 3},
        {"level", [](ReleaseFilter &f) { f.level = Secondary; }, 1},
        {"type", [](ReleaseFilter &f) { f.status = Second; }, 1},
        {"local levels", [](ReleaseFilter &f) { f.rids = {2, 3}; }, 1},
        {"release", [](ReleaseFilter &f) { f.tranId = 3; }, 1},
        {"bank", [](ReleaseFilter &f) { f.bid = 1; }, 3},
        {"offices", [](ReleaseFilter &f) { f.sids = {2}; }, 1},
        // Letter case counts, and "%" and "_" stand for themselves.
        {"name", [](ReleaseFilter &f) { f.namePrefix = QStringLiteral("Ram%_"); }, 3},
        {"name case", [](ReleaseFilter &f) { f.namePrefix = QStringLiteral("ram%"); }, 0},
        {"name pattern", [](ReleaseFilter &f) { f.namePrefix = QStringLiteral("ram_"); }, 0},
    };
    for (const Case &c : cases) {
        SumsQuery q;
        c.set(q.filter);
        // No two of the four releases share office, date and code, so grouped this way the number
        // of rows equals the number of releases that pass the filter.
        q.byDate = q.byStatus = true;
        EXPECT_EQ(officeSums(db(), q).size(), c.rows) << c.what;
    }
}

TEST_P(ReleaseQueryTest, HeadingsCountWhenTheirSumIsNotZeroAndNoneWithoutRows)
{
    // Offsets the 10 that release 1 has on heading 2 the same day. The two belong to different
    // offices, so the check is on the sum over all offices.
    addRelease({5, 5, 2, D1, First, {0, -10, 0}});
    ReleaseFilter f;
    f.date = D1;
    // Heading 2 cancels out on the date; heading 3 carries nothing.
    EXPECT_EQ(nonZeroHeadings(db(), f, {1, 2, 3}), QList<int>{1});
    f.date = D2;
    EXPECT_EQ(nonZeroHeadings(db(), f, {1, 2, 3}), QList<int>{1});
    f.date = QStringLiteral("2099\u00F701\u00F701");
    EXPECT_TRUE(nonZeroHeadings(db(), f, {1, 2, 3}).isEmpty());
    EXPECT_TRUE(nonZeroHeadings(db(), {}, {}).isEmpty());
}

TEST_P(ReleaseQueryTest, DeductionsArePerOfficeDateCodeAndHeading)
{
    const DeductionSums all = deductionsByHeading(db(), {});
    // Four releases give three entries, as release 3 has no deductions.
    EXPECT_EQ(all.size(), 3);
    EXPECT_EQ(all.at(1, D1, First, 2).advance, 5);
    EXPECT_EQ(all.at(1, D1, First, 2).beruju, 1);
    EXPECT_EQ(all.at(1, D1, Second, 1).advance, 7);
    // A combination without an entry reads as zero.
    EXPECT_EQ(all.at(1, D1, First, 1).advance, 0);
    EXPECT_EQ(all.at(2, D1, First, 3).advance, 9);
    ReleaseFilter f;
    f.level = Secondary;
    EXPECT_EQ(deductionsByHeading(db(), f).size(), 1);
}

HV_DB_TEST_SUITE(ReleaseQueryTest);
