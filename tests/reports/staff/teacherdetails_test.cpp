/*
 * Follows the teacher details list from database rows to finished cells and export text. The
 * fixture stores offices, posts and staff; a database test may change those rows, then calls
 * details(), which fills the shared list and returns its rows joined with bars, while captions and
 * column count are read from the list itself. The rows cover grouping by post class, monthly
 * amounts, remote allowance, dress amount and yearly cost. The dress box conversion is tested
 * apart, without a database.
 */
#include "reports/staff/liststest.h"

#include "frame/kit/export.h"
#include "reports/common/reportexport.h"
#include "reports/staff/teacherdetails.h"

using namespace hv;
using namespace hv::staffreports;
using namespace hv::test;

namespace {

QString date(const char *ymd)
{
    // Dates are stored and expected with U+00F7 between their parts, not with the slashes typed in
    // the tests.
    return QString::fromLatin1(ymd).replace(QLatin1Char('/'), QStringLiteral("\u00F7"));
}

class TeacherDetailsTest : public StaffListsTest {
protected:
    void SetUp() override
    {
        StaffListsTest::SetUp();
        // A skip or fatal assertion in the base SetUp() ends only that function, so it must be
        // checked here before rows are inserted.
        if (IsSkipped() || HasFatalFailure())
            return;
        // SN 2 goes in before SN 1, so the captions come out as Al1, Al2 only if they are ordered
        // by SN.
        insert("Allowance", {{"SN", 2}, {"Name", "Al2"}});
        insert("Allowance", {{"SN", 1}, {"Name", "Al1"}});
        office(1, QStringLiteral("Adarsha"), 1, {{"RemoteSchool", 1}, {"SchoolCode", "S1"}});
        office(2, QStringLiteral("Bal"), 1, {{"RemoteSchool", 0}});
        // rAll is the whole remote allowance and ForLocal the percentage for local staff: 800 at
        // 50 gives T1 400, while T2, not local, gets 800.
        post(1, QStringLiteral("PT"), ClassPrimary, {{"rAll", 800}, {"ForLocal", 50}});
        post(2, QStringLiteral("LS"), ClassLowerSecondary);
        post(3, QStringLiteral("SEC"), ClassSecondary);
        post(4, QStringLiteral("HS"), ClassHigherSecondary, {{"rAll", 500}});
        post(5, QStringLiteral("OT"), StatusOther);
        staff(1, 1, 1,
              {{"IsLocal", 1},
               {"Salary", 1000},
               {"Grade", 100},
               {"PF", 50},
               {"Ins", 25},
               {"HMValue", 10},
               {"A1", 5},
               {"A2", 3},
               {"A3", 99},
               {"Festival", 1000},
               {"Sex", "dlxnf"},
               {"Adate", date("2065/01/01")},
               {"DOB", date("2030/01/01")},
               {"SID", 1}});
        // Grade, fund and insurance as stored for every status; the remote allowance whole.
        staff(2, 1, 1, {{"Status", StatusTemporary}, {"Salary", 500}, {"Grade", 60}, {"PF", 10}, {"Ins", 5}});
        // Local, but the office is not remote.
        staff(3, 2, 1, {{"IsLocal", 1}, {"Salary", 700}});
        staff(4, 2, 3, {{"Status", StatusRelief}, {"Salary", 300}});
        // T5 is retired and T6 has a post outside the listed classes, so neither may appear; T7,
        // stopped and on leave, still must.
        staff(5, 2, 4, {{"Retire", 1}, {"Salary", 1}});
        staff(6, 2, 5, {{"Salary", 1}});
        staff(7, 2, 4, {{"Stop", 1}, {"Leave", 1}, {"Salary", 100}});
    }

    QStringList details(double dress = 7500)
    {
        // Refills the same list each time; were rows appended, the second fill with 900 would
        // still show the old amount at row 3.
        fillTeacherDetails(db(), dress, last);
        return joined(last);
    }

    reports::ReportList last;
};

QString heading(const QString &codes, int columns)
{
    QStringList c(columns, QStringLiteral(" "));
    c[2] = GroupHeadingBefore + codes + GroupHeadingAfter;
    return c.join(QLatin1Char('|'));
}

} // namespace

// T1's month is 1000 + 100 + 50 + 10 + 25 + 5 + 3 + 400 = 1593, and the year 1593 x 12 + 1000
// festival + 7500 dress = 27616. Temporary T2 and relief T4 get no dress amount, so T2's year is
// 1375 x 12 = 16500. The first number restarts under each heading; the fourth counts within the
// office.
TEST_P(TeacherDetailsTest, GroupsWithPayRemoteAllowanceDressAndAnnualCost)
{
    EXPECT_EQ(
        details(),
        (QStringList{heading(ClassPrimary, 22),
                     // Local in a remote office: half of 800.
                     QStringLiteral("1|S1|Adarsha|1|T1|dlxnf|") + date("2065/01/01") + "|" + date("2030/01/01") +
                         QStringLiteral("|PT|:yfoL|1000.00|100.00|50.00|10.00|25.00|5.00|3.00|400.00|1593.00|1000.00|"
                                        "7500.00|27616.00"),
                     QStringLiteral("2|S1|Adarsha|2|T2| | | |PT|c:yfoL|500.00|60.00|10.00|0.00|5.00|0.00|0.00|800.00|"
                                    "1375.00|0.00|0.00|16500.00"),
                     QStringLiteral("3|0|Bal|1|T3| | | |PT|:yfoL|700.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|700.00|0.00|"
                                    "7500.00|15900.00"),
                     // Groups 2 and 3 have nobody; the office serial runs on across the heading.
                     heading(ClassSecondary + ClassHigherSecondary, 22),
                     QStringLiteral("1|0|Bal|2|T4| | | |SEC|/fxt|300.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|300.00|0.00|"
                                    "0.00|3600.00"),
                     QStringLiteral("2|0|Bal|3|T7| | | |HS|:yfoL|100.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|100.00|0.00|"
                                    "7500.00|8700.00")}));
    const QStringList captions = last.captions();
    EXPECT_EQ(captions.mid(14, 4), (QStringList{QStringLiteral("aLdf"), QStringLiteral("Al1"), QStringLiteral("Al2"),
                                                QStringLiteral("b\u00DAu{d eQf")}));

    // Another dress amount shows at the next fill.
    EXPECT_TRUE(details(900).at(3).endsWith(QStringLiteral("|900.00|9300.00")));
}

// Allowance columns stop at eight: 20 columns with none, 28 with nine table rows. The total takes
// in only amounts that have a column, so T1 has 1585 with none and 1692 once the 99 in A3 gets a
// heading.
TEST_P(TeacherDetailsTest, AllowanceHeadingsFromNoneToMoreThanEight)
{
    exec(db(), "DELETE FROM Allowance");
    QStringList rows = details();
    EXPECT_EQ(last.columnCount(), 20);
    EXPECT_EQ(last.captions().at(15), QStringLiteral("b\u00DAu{d eQf"));
    EXPECT_TRUE(rows.at(1).endsWith(QStringLiteral("|25.00|400.00|1585.00|1000.00|7500.00|27520.00")));

    for (int sn = 1; sn <= 9; ++sn)
        insert("Allowance", {{"SN", sn}, {"Name", QStringLiteral("H%1").arg(sn)}});
    rows = details();
    EXPECT_EQ(last.columnCount(), 28);
    EXPECT_EQ(last.captions().at(22), QStringLiteral("H8"));
    EXPECT_EQ(last.captions().at(23), QStringLiteral("b\u00DAu{d eQf"));
    EXPECT_TRUE(rows.at(1).contains(QStringLiteral("|5.00|3.00|99.00|0.00|0.00|0.00|0.00|0.00|400.00|1692.00|")));
}

TEST_P(TeacherDetailsTest, NobodyKeepsTheHeadingsAndTheEmptyRow)
{
    exec(db(), "UPDATE TeacherInfo SET Retire = 1");
    // One row of 22 empty cells, hence 21 separators.
    EXPECT_EQ(details(), QStringList{QString(21, QLatin1Char('|'))});
    EXPECT_EQ(teacherDetailsHeadings({}).columnCount(), 20);
}

TEST_P(TeacherDetailsTest, GridExportHasTheTitleLines)
{
    exec(db(), "DELETE FROM TeacherInfo WHERE TID <> 4");
    details();
    const QStringList lines = gridExportText(reports::gridData(last), ctx().office).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines.at(2), QStringLiteral("cf=j= 2081\u00F782 sf] tnaL k|ltj]bg"));
    EXPECT_EQ(lines.at(3).split(QLatin1Char('\t')).size(), 22);
    EXPECT_EQ(lines.at(4).split(QLatin1Char('\t')).at(2),
              GroupHeadingBefore + ClassSecondary + ClassHigherSecondary + GroupHeadingAfter);
    EXPECT_TRUE(lines.at(5).startsWith(QStringLiteral("1\t0\tBal\t1\tT4\t")));
}

// Only the leading number counts, so 12ab gives 12, and empty text gives 0.
TEST(TeacherDetailsDress, BoxTextBecomesItsNumber)
{
    struct Case {
        const char *typed, *shown;
        double amount;
    } cases[] = {{"900", "900.00", 900}, {"7500.00", "7500.00", 7500}, {"", "0.00", 0}, {"12ab", "12.00", 12}};
    for (const Case &c : cases) {
        EXPECT_EQ(dressText(QString::fromLatin1(c.typed)), QString::fromLatin1(c.shown));
        EXPECT_EQ(dressAmount(QString::fromLatin1(c.typed)), c.amount);
    }
}

HV_DB_TEST_SUITE(TeacherDetailsTest);
