/*
 * Checks the four-month requisition, the annual listing and the choice of posts by class against
 * amounts worked out by hand, and that the number of SQL statements doesn't grow with the data. A
 * test adds offices and staff to the allowances and posts that SetUp has stored, makes a choice
 * with all(), loads a list and compares the text of its cells. Most amounts start from a default
 * Staff, the "worked example", with single fields changed, so a new default there moves the
 * expected figures in several tests. The printed records are made from a loaded requisition list,
 * not from the database.
 */
#include "reports/forecast/requisition.h"

#include "district/statementcounter.h"
#include "layouts/recordset.h"
#include "reports/forecast/budget.h"
#include "reports/forecast/legacy_strings.h"

#include "reports/forecast/forecastseed.h"

using namespace hv;
using namespace hv::forecast;
using namespace hv::test;
using hv::reports::LineKind;

namespace {

const QString Perm = staff::StatusPermanent;
const QString Temp = staff::StatusTemporary;
const QString Relief = staff::StatusRelief;

// Cells from..to of a line joined by "|".
QString cells(const reports::ReportLine &l, int from, int to)
{
    return l.cells.mid(from, to - from + 1).join(QLatin1Char('|'));
}

class RequisitionTest : public ForecastTest {
protected:
    void SetUp() override
    {
        ForecastTest::SetUp();
        // The base SetUp can end in a skip or a fatal failure and still return here; the inserts
        // below need the database it prepares.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Number 2 goes in before number 1 on purpose: the first test expects the caption of
        // number 1, so taking the first one inserted would show up.
        addAllowance(2, QStringLiteral("dx+uL"));
        addAllowance(1, QStringLiteral("cGo eQf"));
        addAllowance(3, QStringLiteral("t];|f]"));
        addPost(1, QStringLiteral("lzIfs"), QStringLiteral("k|f=lj="));
        // The last two figures are the remote-area amount and the percentage of it that local
        // staff get: 10 x 33.33 % = 3.333, a value that doesn't fit two decimals.
        addPost(2, QStringLiteral(";xfos"), QStringLiteral("df=lj="), 10, 33.33);
    }

    // Both posts of SetUp and the three statuses above, with the festival amount left at its
    // default, which the expected totals include. Tests that add another post or status don't get
    // it through this choice.
    RequisitionChoice all(QList<int> offices) const
    {
        RequisitionChoice c;
        // Decides which field names the offices: the list when set, the single office when not.
        c.several = true;
        c.offices = offices;
        c.posts = {1, 2};
        c.statuses = {Perm, Temp, Relief};
        return c;
    }
};

} // namespace

// A month is the sum of pay, allowance, head-teacher and remote-area amounts, and the requirement
// is four months plus festival. For the worked example 62 + 4 + 2 + 4 = 72, then 4 x 72 = 288 and
// 288 + 50 = 338.
TEST_P(RequisitionTest, FourMonthlyRowsPerOfficeWithTheirTotals)
{
    addOffice(1, QStringLiteral("Remote school"), true);
    addOffice(2, QStringLiteral("Town school"), false, {}, {}, QString());
    Staff s;
    s.tid = 1;
    addStaff(s); // the worked example
    s.tid = 2;
    s.status = Temp;
    addStaff(s);
    s.tid = 3;
    s.status = Relief;
    s.hm = false;
    s.hmValue = 500;
    s.tech = true;
    s.name = QStringLiteral("Hari M Sharma");
    addStaff(s);
    Staff gone;
    gone.sid = 1;
    // The flags are set anew in each round, so each of the three has exactly one of them and must
    // be left out for that reason alone.
    for (int tid : {4, 5, 6}) {
        gone.tid = tid;
        gone.stop = tid == 4;
        gone.leave = tid == 5;
        gone.retire = tid == 6;
        addStaff(gone); // stopped, on leave, retired: none is listed
    }
    Staff town;
    town.tid = 7;
    town.sid = 2;
    town.local = false;
    town.retire = QVariant(); // a Null retirement flag is not retired
    addStaff(town);
    Staff other;
    other.tid = 8;
    other.sid = 2;
    other.status = QStringLiteral("s/f/");
    addStaff(other); // a status not chosen

    // The offices are given as 2, 1 and come back as 1, 2: the order of the list doesn't follow
    // the order of the choice.
    const reports::ReportList list = loadDemand(db(), all({2, 1}));
    ASSERT_EQ(list.columnCount(), int(DemandColumnCount));
    EXPECT_EQ(list.columns[DAllowance].caption, QStringLiteral("cGo eQf"));
    // Kind and staff id of each line in one string, so that a wrong order, a missing line or a
    // staff member who should be left out shows in a single comparison.
    QStringList shape;
    for (const auto &l : list.lines)
        shape << QString::number(int(l.kind)) + QLatin1Char(':') + l.cells[DTid];
    const QString head = QString::number(int(LineKind::GroupHeading)), data = QString::number(int(LineKind::Data)),
                  total = QString::number(int(LineKind::Subtotal));
    EXPECT_EQ(shape, (QStringList{head + ": ", data + ":1", data + ":2", data + ":3", total + ": ", head + ": ",
                                  data + ":7", total + ": "}));
    EXPECT_EQ(list.lines[0].cells[DName], QStringLiteral("Remote school -AC1_"));
    EXPECT_EQ(list.lines[5].cells[DName], QStringLiteral("Town school -%}g_"));
    // The worked example: permanent head teacher, local, remote office.
    EXPECT_EQ(cells(list.lines[1], DName, DTotal),
              QStringLiteral("M Ram|lzIfs|:yfoL|2079÷04÷01|50.00|5.00|55.00|5.00|2.00|62.00|4.00|2.00|4.00|6.00|72.00|"
                             "288.00|50.00|338.00"));
    // Temporary and relief staff: no grade, fund or insurance; no head-teacher
    // allowance without the mark, whatever HMValue holds.
    EXPECT_EQ(cells(list.lines[2], DSalary, DTotal),
              QStringLiteral("50.00|0.00|50.00|0.00|0.00|50.00|4.00|2.00|4.00|6.00|60.00|240.00|50.00|290.00"));
    EXPECT_EQ(cells(list.lines[3], DName, DName), QStringLiteral("M Hari M Sharma -k|fljlws_"));
    EXPECT_EQ(cells(list.lines[3], DSalary, DTotal),
              QStringLiteral("50.00|0.00|50.00|0.00|0.00|50.00|4.00|0.00|4.00|4.00|58.00|232.00|50.00|282.00"));
    // The total row adds the three staff rows column by column: 72 + 60 + 58 = 190 for the month
    // and 338 + 290 + 282 = 910 for the requirement.
    EXPECT_EQ(cells(list.lines[4], DTid, DTotal),
              QStringLiteral(" |         hDdfM | | | |150.00|5.00|155.00|5.00|2.00|162.00|12.00|4.00|12.00|16.00|"
                             "190.00|760.00|150.00|910.00"));
    // The next office is not remote: no remote-area allowance.
    EXPECT_EQ(cells(list.lines[6], DRemote, DRemote), QStringLiteral("0.00"));
    // The worked example without the remote-area 4.00: 72 - 4 = 68, and 4 x 68 + 50 = 322.
    EXPECT_EQ(cells(list.lines[7], DTotal, DTotal), QStringLiteral("322.00"));

    // Without festival the requirement is four months alone.
    RequisitionChoice one = all({});
    // With several off, the empty list of offices passed to all() has no effect and office 1 is
    // read from the single field.
    one.several = false;
    one.office = 1;
    one.withFestival = false;
    const reports::ReportList single = loadDemand(db(), one);
    ASSERT_EQ(single.lines.size(), 5);
    EXPECT_EQ(cells(single.lines[1], DFour, DTotal), QStringLiteral("288.00|0.00|288.00"));

    // An office that matches nothing: one total row of zeros and an empty row.
    one.office = 0;
    const reports::ReportList none = loadDemand(db(), one);
    ASSERT_EQ(none.lines.size(), 2);
    EXPECT_EQ(none.lines[0].cells[DName], OfficeTotalLabel);
    EXPECT_EQ(none.lines[0].cells[DTotal], QStringLiteral("0.00"));
    EXPECT_EQ(none.lines[1].kind, LineKind::Blank);

    // The printed records: grid positions on staff rows, "/" dates, "M " gone everywhere.
    const report::RecordSet rs = demandRecords(list);
    ASSERT_EQ(rs.rowCount(), list.lines.size());
    ASSERT_EQ(rs.fieldCount(), 19);
    QStringList numbers;
    for (int r = 0; r < rs.rowCount(); ++r)
        numbers << rs.value(r, 0).toString();
    EXPECT_EQ(numbers, (QStringList{"", "2", "3", "4", "", "", "7", ""}));
    EXPECT_EQ(rs.value(1, QStringLiteral("F2")).toString(), QStringLiteral("Ram"));
    // Both places are removed, the one in front and the one inside the name. The total label ends
    // in the same two characters and loses them too, as the check of row 4 shows.
    EXPECT_EQ(rs.value(3, QStringLiteral("F2")).toString(), QStringLiteral("Hari Sharma -k|fljlws_"));
    EXPECT_EQ(rs.value(1, QStringLiteral("F5")).toString(), QStringLiteral("2079/04/01"));
    EXPECT_EQ(rs.value(4, QStringLiteral("F2")).toString(), QStringLiteral("         hDdf"));
    EXPECT_EQ(rs.value(4, QStringLiteral("F19")).toString(), QStringLiteral("910.00"));
}

TEST_P(RequisitionTest, TheClassOtherListsThePostsStoredAsOther)
{
    // Office-helper posts carry the post code "cGo="; the list offers the class as "cGo".
    addPost(3, QStringLiteral("sfof{no ;xfos"), QStringLiteral("cGo="));
    addPost(4, QStringLiteral("kLpg"), QStringLiteral("cGo="));
    // Pins the spelling that is offered, because the lookup has to turn just this class into the
    // stored "cGo="; a change of the offered text would leave the keys below empty.
    ASSERT_EQ(OfferedGroups.last(), QStringLiteral("cGo"));
    const auto keys = [&](const QStringList &groups) {
        QList<int> out;
        for (const Keyed &p : postsOfGroups(db(), groups))
            out << p.key;
        return out;
    };
    EXPECT_EQ(keys({QStringLiteral("cGo")}), (QList<int>{3, 4}));
    // Several classes give the posts of all of them in one list, here without post 2, whose class
    // was not asked for.
    EXPECT_EQ(keys({QStringLiteral("k|f=lj="), QStringLiteral("cGo")}), (QList<int>{1, 3, 4}));
    EXPECT_EQ(keys({QStringLiteral("df=lj=")}), (QList<int>{2}));
}

// Rows are cut to two decimals before anything is added: three times 3.33 makes 9.99, whereas 3 x
// 3.333 = 9.999 would print as 10.00 under rows that don't add up to it. The month follows the
// same way, 62 + 4 + 2 + 3.33 = 71.33.
TEST_P(RequisitionTest, ALocalShareOfAFractionAddsUpAsShown)
{
    addOffice(1, QStringLiteral("Remote"), true);
    Staff s;
    s.level = 2; // rAll 10, ForLocal 33.33: 3.333 each
    for (int tid : {1, 2, 3}) {
        s.tid = tid;
        addStaff(s);
    }
    RequisitionChoice c = all({1});
    const reports::ReportList demand = loadDemand(db(), c);
    ASSERT_EQ(demand.lines.size(), 5);
    EXPECT_EQ(demand.lines[1].cells[DRemote], QStringLiteral("3.33"));
    EXPECT_EQ(demand.lines[4].cells[DRemote], QStringLiteral("9.99"));
    EXPECT_EQ(demand.lines[1].cells[DMonth], QStringLiteral("71.33"));
    EXPECT_EQ(demand.lines[4].cells[DFour], QStringLiteral("855.96")); // 3 x 285.32
    const reports::ReportList annual = loadAnnual(db(), c);
    // Three staff members, three lines: the annual list has no heading or total lines, and the
    // office total is a cell of the office's last row.
    ASSERT_EQ(annual.lines.size(), 3);
    EXPECT_EQ(annual.lines[0].cells[ATotal], QStringLiteral("905.96")); // 12 x 71.33 + 50
    EXPECT_EQ(annual.lines[2].cells[AOfficeTotal], QStringLiteral("2717.88"));
}

// Unlike the requisition, this list keeps staff who are stopped or on leave and drops just the
// retired one. Its head-teacher amount is HMValue as stored, so 500.00 appears for staff member 4
// without the mark.
TEST_P(RequisitionTest, AnnualRowsRunOnAcrossOfficesWithEachTotalOnItsLastRow)
{
    addOffice(1, QStringLiteral("Remote"), true, QStringLiteral("007"));
    addOffice(2, QStringLiteral("Ten"), false, QStringLiteral("10"));
    addOffice(3, QStringLiteral("Seven"), false, QStringLiteral("7"));
    Staff s;
    s.tid = 1;
    addStaff(s); // the worked example
    s.tid = 2;
    s.local = false;
    s.stop = 1; // stopped staff are listed here
    addStaff(s);
    s.tid = 3;
    s.retire = 1;
    addStaff(s); // retired: left out
    Staff t;
    t.tid = 4;
    t.sid = 2;
    t.status = Temp;
    t.hm = false;
    t.hmValue = 500;
    addStaff(t);
    t.tid = 5;
    t.sid = 3;
    t.status = Perm;
    t.hmValue = 2;
    t.leave = 1;
    addStaff(t);

    reports::ReportList list = loadAnnual(db(), all({1, 2, 3}));
    ASSERT_EQ(list.columnCount(), int(AnnualColumnCount));
    ASSERT_EQ(list.lines.size(), 4);
    QStringList order;
    for (const auto &l : list.lines)
        order << cells(l, ACode, ASerial) + QLatin1Char('|') + l.cells[AOfficeTotal];
    // The serial runs from 1 to 4 across the offices, and the office total stays blank until the
    // office's last row: 914 + 962 = 1876. Codes compare as text: as numbers, "007" and "7" would
    // be the same and "10" would come after both.
    EXPECT_EQ(order, (QStringList{"007|Remote|1| ", "007|Remote|2|1876.00", "10|Ten|3|6698.00", "7|Seven|4|866.00"}));
    EXPECT_EQ(cells(list.lines[0], AName, ATotal),
              QStringLiteral("Ram|kÚ?if|Kaski|lzIfs|2040÷01÷01|2079÷04÷01|:yfoL|2090÷04÷01|50.00|5.00|55.00|5.00|2.00|"
                             "62.00|4.00|2.00|4.00|10.00|72.00|864.00|50.00|914.00"));
    // Staff who are not local get the full remote-area 8.00 against 4.00 for a local one: 62 + 14
    // = 76, 12 x 76 = 912, and 962 with festival.
    EXPECT_EQ(cells(list.lines[1], ARemote, ATotal), QStringLiteral("8.00|14.00|76.00|912.00|50.00|962.00"));
    // Temporary: no grade, fund or insurance, no retirement date; H for a non-head teacher.
    EXPECT_EQ(cells(list.lines[2], ARetire, ATotal),
              QStringLiteral(" |50.00|0.00|50.00|0.00|0.00|50.00|4.00|500.00|0.00|504.00|554.00|6648.00|50.00|6698.00"));

    RequisitionChoice c = all({3});
    c.withFestival = false;
    list = loadAnnual(db(), c);
    ASSERT_EQ(list.lines.size(), 1);
    EXPECT_EQ(cells(list.lines[0], AYear, AOfficeTotal), QStringLiteral("816.00|0.00|816.00|816.00"));

    // Nobody in office 3 holds post 2. An empty annual list is one blank line, where the
    // requisition shows a total row of zeros before it.
    c.posts = {2};
    list = loadAnnual(db(), c);
    ASSERT_EQ(list.lines.size(), 1);
    EXPECT_EQ(list.lines[0].kind, LineKind::Blank);
}

// An office code is a code: printed as stored, a leading zero and every digit
// kept, however long; an office without one shows "0".
TEST_P(RequisitionTest, TheOfficeCodeIsPrintedAsStored)
{
    addOffice(1, QStringLiteral("Leading"), false, QStringLiteral("0430010001"));
    // Twenty-one digits are more than a 64-bit integer can hold, and a double would lose the last
    // ones, so a number on the way would change this code.
    addOffice(2, QStringLiteral("Long"), false, QStringLiteral("123456789012345678901"));
    addOffice(3, QStringLiteral("None"), false);
    for (int sid : {1, 2, 3}) {
        Staff s;
        s.tid = sid;
        s.sid = sid;
        addStaff(s);
    }
    const reports::ReportList list = loadAnnual(db(), all({1, 2, 3}));
    QStringList codes;
    for (const auto &l : list.lines)
        codes << cells(l, ACode, AOffice);
    // Sorted so that the test rests on the codes and not on the order of the list. As text
    // "0430010001|" comes before "0|", because the digit 4 sorts before the bar.
    codes.sort();
    EXPECT_EQ(codes, (QStringList{"0430010001|Leading", "0|None", "123456789012345678901|Long"}));
}

TEST_P(RequisitionTest, EachListingSendsTheSameStatementsWhateverTheOfficesAndStaff)
{
    if (isPg())
        GTEST_SKIP() << "statements are counted on SQLite";
    // The counter is created just before the run and read right after it, so the inserts that
    // prepare the data are not counted.
    const auto statements = [&](const std::function<void()> &run) {
        district::SqliteStatementCounter counter(db());
        run();
        return counter.count();
    };
    // Offices 2 to 4 are chosen before they exist, so the same choice serves both measurements and
    // just the data differs.
    const RequisitionChoice c = all({1, 2, 3, 4});
    const BudgetInput budget{QStringLiteral("2080÷03÷01"), QStringLiteral("100"), {Perm}};
    const auto demand = [&] { loadDemand(db(), c); };
    const auto annual = [&] { loadAnnual(db(), c); };
    const auto forecast = [&] { loadBudget(db(), budget); };
    addOffice(1, QStringLiteral("Remote"), true);
    Staff s;
    s.tid = 1;
    addStaff(s);
    // Baseline with one office and one staff member, taken before the larger data goes in.
    const int demandFew = statements(demand), annualFew = statements(annual), budgetFew = statements(forecast);
    // Thirty more staff members over four offices, two posts and three statuses.
    for (int sid = 2; sid <= 4; ++sid)
        addOffice(sid, QStringLiteral("Office %1").arg(sid), sid % 2 == 0);
    // The remainders spread the staff over offices, posts and statuses: number 2 goes to office 3
    // with post 1 and the relief status, number 3 to office 4 with post 2 and the permanent one.
    for (int tid = 2; tid <= 31; ++tid) {
        s.tid = tid;
        s.sid = 1 + tid % 4;
        s.level = 1 + tid % 2;
        s.status = QStringList{Perm, Temp, Relief}.at(tid % 3);
        s.local = tid % 5 == 0;
        s.perGrade = 10;
        addStaff(s);
    }
    // A statement sent per office, post, status or staff member would make these counts higher
    // than the baseline.
    EXPECT_EQ(statements(demand), demandFew);
    EXPECT_EQ(statements(annual), annualFew);
    EXPECT_EQ(statements(forecast), budgetFew);
    // Guards the equalities above, which would also hold if the counter saw nothing and gave 0
    // both times.
    EXPECT_GT(demandFew, 0);
    EXPECT_LE(demandFew, 2);
    EXPECT_LE(annualFew, 2);
    EXPECT_LE(budgetFew, 3);
}

HV_DB_TEST_SUITE(RequisitionTest);
