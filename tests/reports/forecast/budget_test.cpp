/*
 * Checks the yearly budget estimate: the forecast of grade steps, the choice between adding and
 * deducting it, and the rows loadBudget builds from a seeded staff register. The pure functions
 * are tested without a database; the fixture's seed then supplies staff who differ in status,
 * office, retirement and appointment date. loadBudget groups them by class, then by post and
 * status, and closes with a total for each class and a grand total. The finished list goes on to
 * budgetRecords, which must keep those figures and drop the separators. Monthly amounts count
 * twelve times and the festival amount once, which makes each expected row checkable by hand.
 */
#include "reports/forecast/budget.h"

#include "calendar/error.h"
#include "layouts/recordset.h"
#include "reports/forecast/legacy_strings.h"

#include "reports/forecast/forecastseed.h"

using namespace hv;
using namespace hv::forecast;
using namespace hv::test;
using hv::reports::LineKind;

namespace {

// Takes both ends inclusively, hence the + 1, so a test can name the first and last column it
// means.
QString cells(const reports::ReportLine &l, int from, int to)
{
    return l.cells.mid(from, to - from + 1).join(QLatin1Char('|'));
}

class BudgetTest : public ForecastTest {
protected:
    void seed()
    {
        addOffice(1, QStringLiteral("Remote"), true);
        addOffice(2, QStringLiteral("Town"), false);
        addPost(1, QStringLiteral("lzIfs"), QStringLiteral("k|f=lj="));
        addPost(2, QStringLiteral(";xfos"), QStringLiteral("df=lj="), 10, 33.33);
        addPost(3, QStringLiteral("sd{rf/L"), QStringLiteral("k|f=lj="));
        // One Staff object is reused for all six rows, so a field set for one person stays set for
        // the next unless it is assigned again. Local, for instance, stays false from staff 3 to
        // staff 5 and is turned on again for staff 6. Inserting or moving a block here changes the
        // people after it.
        Staff s;
        s.tid = 1;
        s.perGrade = 10; // appointed 2079: its step counts
        addStaff(s);
        s.tid = 2;
        s.sid = 2;
        s.perGrade = 7;
        s.adate = QStringLiteral("2040÷01÷01"); // appointed before the forecast date
        addStaff(s);
        s.tid = 3;
        s.sid = 1;
        s.status = staff::StatusTemporary;
        s.local = false;
        s.perGrade = 5;
        s.adate = QStringLiteral("2079÷04÷01"); // temporary: no forecast
        s.stop = 1;                              // stopped staff are counted
        addStaff(s);
        s.tid = 4;
        s.status = staff::StatusPermanent;
        s.retire = 1; // retired: neither counted nor forecast nor remote
        s.perGrade = 3;
        addStaff(s);
        s.tid = 5;
        s.sid = 2;
        s.level = 3;
        s.retire = 0;
        s.stop = 0;
        s.status = staff::StatusTemporary;
        addStaff(s); // a post of temporary staff only
        s.tid = 6;
        s.sid = 1;
        s.level = 2;
        s.status = staff::StatusPermanent;
        s.local = true;
        s.perGrade = 0;
        // A null differs from the 0 used elsewhere: this person must still be counted, and is the
        // single one in the row for post 2.
        s.retire = QVariant(); // Null: not retired
        addStaff(s);
    }
};

} // namespace

TEST(BudgetForecast, MonthsAndTheStepRule)
{
    // Deducting: a step of 10 plus its tenth is 11, times 9 months is 99, plus one more step of 10
    // makes 109. Adding: 11 times 3 months makes 33. A step of 0 gives 0.
    EXPECT_DOUBLE_EQ(gradeForecast(10, true), 109);
    EXPECT_DOUBLE_EQ(gradeForecast(10, false), 33);
    EXPECT_DOUBLE_EQ(gradeForecast(0, true), 0);
    // Months 1 to 3 deduct; 4, 12 and also month 00 add. The caption of the forecast column has to
    // follow the same choice.
    EXPECT_TRUE(deductMode(QStringLiteral("2080÷03÷15")));
    EXPECT_TRUE(deductMode(QStringLiteral("2080÷01÷15")));
    EXPECT_FALSE(deductMode(QStringLiteral("2080÷04÷01")));
    EXPECT_FALSE(deductMode(QStringLiteral("2080÷00÷00")));
    EXPECT_FALSE(deductMode(QStringLiteral("2080÷12÷01")));
    EXPECT_EQ(budgetColumns(QStringLiteral("2080÷03÷15")).columns[BForecast].caption, BudgetForecastDeduct);
    EXPECT_EQ(budgetColumns(QStringLiteral("2080÷00÷00")).columns[BForecast].caption, BudgetForecastAdd);
    EXPECT_EQ(budgetColumns(QStringLiteral("2080÷04÷00")).columnCount(), 14);
    // A month with a blank in it must throw and not be read as 0, since 00 is accepted above and
    // would quietly select the adding mode.
    for (const char *bad : {"2080÷__÷01", "2080÷0_÷01", ""}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(effectiveMonth(QString::fromUtf8(bad)), AppError);
    }
}

TEST_P(BudgetTest, ClassesPostsAndStatusesWithTheirForecastAndTotals)
{
    seed();
    BudgetInput in{QStringLiteral("2080÷04÷01"), QStringLiteral("100"), {}};
    reports::ReportList list = loadBudget(db(), in);
    // Serial and post cells together show the whole layout: serials restart in each class and run
    // on across posts, and permanent staff precede temporary staff of the same post.
    QStringList firsts;
    for (const auto &l : list.lines)
        firsts << l.cells[BSerial] + QLatin1Char('|') + l.cells[BPost];
    const QString sep = SeparatorMark + QLatin1Char('|') + QString(21, QLatin1Char('='));
    EXPECT_EQ(firsts, (QStringList{"©©|df=lj= txM", sep, "1|;xfos -:yfoL_", sep, " |       hDdfM", sep,
                                   "©©|k|f=lj= txM", sep, "1|lzIfs -:yfoL_", "2|lzIfs -c:yfoL_", "3|sd{rf/L -c:yfoL_",
                                   sep, "©©|      hDdfM", sep, sep, " |      sÒn hDdfM", sep}));
    // Two permanent staff, one appointed before the forecast date: Q = 10, +33.
    EXPECT_EQ(cells(list.lines[8], BCount, BTotal),
              QStringLiteral("2|1200.00|120.00|120.00|48.00|48.00|96.00|48.00|0.00|100.00|33.00|1813.00"));
    // Temporary staff: no grade, fund, insurance or forecast; the whole rAll outside the local share.
    EXPECT_EQ(cells(list.lines[9], BCount, BTotal),
              QStringLiteral("1|600.00|0.00|0.00|0.00|24.00|48.00|96.00|0.00|50.00|0.00|818.00"));
    // The same temporary pay as the row before, but at an office that is not remote: the 96.00
    // falls away and 818.00 becomes 722.00.
    EXPECT_EQ(cells(list.lines[10], BCount, BTotal),
              QStringLiteral("1|600.00|0.00|0.00|0.00|24.00|48.00|0.00|0.00|50.00|0.00|722.00"));
    // A local share of 3.333 a month shows 3.33 a month, 39.96 a year, and adds up so.
    EXPECT_EQ(cells(list.lines[2], BRemote, BTotal), QStringLiteral("39.96|0.00|50.00|0.00|905.96"));
    // The monthly share is rounded before it is multiplied: 3.33 x 12 = 39.96, whereas 3.333 x 12
    // would show 40.00. With one person in this class, its total repeats the post row.
    EXPECT_EQ(cells(list.lines[4], BCount, BTotal),
              QStringLiteral("1|600.00|60.00|60.00|24.00|24.00|48.00|39.96|0.00|50.00|0.00|905.96"));
    // Sums the three post rows above it: 1813.00 + 818.00 + 722.00 = 3353.00, for 2 + 1 + 1
    // people.
    EXPECT_EQ(cells(list.lines[12], BCount, BTotal),
              QStringLiteral("4|2400.00|120.00|120.00|48.00|96.00|192.00|144.00|0.00|200.00|33.00|3353.00"));
    // Adds the two class totals, 905.96 + 3353.00 = 4258.96, so post rows must not be counted a
    // second time.
    EXPECT_EQ(cells(list.lines[15], BCount, BTotal),
              QStringLiteral("5|3000.00|180.00|180.00|72.00|120.00|240.00|183.96|0.00|250.00|33.00|4258.96"));
    EXPECT_EQ(list.lines[0].colour, QColor(255, 0, 255));
    EXPECT_EQ(list.lines[15].colour, QColor(0, 0, 255));

    // Deduct mode and the dress allowance for the ticked status alone.
    in.date = QStringLiteral("2080÷03÷01");
    in.dressStatuses = {staff::StatusPermanent};
    list = loadBudget(db(), in);
    EXPECT_EQ(list.columns[BForecast].caption, BudgetForecastDeduct);
    // Two permanent staff at 100 each bring 200.00, and the forecast turns from +33 into -109:
    // 1813 - 33 + 200 - 109 = 1871.00. Over all classes three permanent staff bring 300.00, which
    // gives 4416.96.
    EXPECT_EQ(cells(list.lines[8], BDress, BTotal), QStringLiteral("200.00|100.00|-109.00|1871.00"));
    EXPECT_EQ(cells(list.lines[9], BDress, BTotal), QStringLiteral("0.00|50.00|0.00|818.00"));
    EXPECT_EQ(cells(list.lines[15], BDress, BTotal), QStringLiteral("300.00|250.00|-109.00|4416.96"));

    // The printout leaves the separators out.
    const report::RecordSet rs = budgetRecords(list);
    ASSERT_EQ(rs.fieldCount(), 14);
    // Eight of the 17 list lines are separators, so nine records remain and the grand total is the
    // one at index 8. Record fields are named from F1, one above the column index.
    ASSERT_EQ(rs.rowCount(), 9);
    EXPECT_EQ(rs.value(8, QStringLiteral("F2")).toString(), GrandTotalLabel);
    EXPECT_EQ(rs.value(8, QStringLiteral("F14")).toString(), QStringLiteral("4416.96"));
}

TEST_P(BudgetTest, AnEmptyRegisterGivesTheGrandTotalBlockAlone)
{
    // Without staff no class block appears, but the grand total is still written with zeros
    // between its two separators, so a printout has one record.
    const reports::ReportList list = loadBudget(db(), {QStringLiteral("2080÷04÷01"), QString(), {}});
    ASSERT_EQ(list.lines.size(), 3);
    EXPECT_EQ(list.lines[0].kind, LineKind::Separator);
    EXPECT_EQ(cells(list.lines[1], BSerial, BTotal),
              QStringLiteral(" |      sÒn hDdfM|0|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00"));
    EXPECT_EQ(budgetRecords(list).rowCount(), 1);
}

HV_DB_TEST_SUITE(BudgetTest);
