// Allowance headings and the global rates: the second and third tabs.
#include "fixture.h"
#include "payrules/allowances.h"
#include "payrules/rates.h"

namespace {

using namespace payrules_test;
using hv::payrules::AllowanceTab;
using hv::payrules::RatesTab;
namespace pr = hv::payrules;

// Though empty, this separate fixture type keeps the heading tests in a suite apart from
// GlobalRatesTest.
class AllowanceTabTest : public PayRulesTest {};

TEST_P(AllowanceTabTest, TheFirstHeadingCanBeAddedAndOnlyEditedAfterwards)
{
    AllowanceTab tab;
    tab.load();
    EXPECT_TRUE(tab.items.isEmpty());

    tab.add();
    // An assertion that stops the test: if adding were refused, third() below would not be a save.
    ASSERT_TRUE(tab.buttons.adding());
    EXPECT_EQ(tab.key, 1);
    tab.name = QStringLiteral("d=eQf");
    tab.third();
    auto r = hv::firstRow(db(), "SELECT SN, Name, Status FROM Allowance");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->value(0).toInt(), 1);
    EXPECT_EQ(r->value(1).toString(), "d=eQf");
    // A heading without the head-teacher tick is stored with an empty Status, not Null.
    EXPECT_FALSE(r->value(2).isNull());
    EXPECT_EQ(r->value(2).toString(), "");
    EXPECT_EQ(tab.items, QStringList{"001 d=eQf"});
    EXPECT_TRUE(tab.buttons.browsing());

    // With one heading, Add and Delete refuse; Edit still works.
    tab.add();
    EXPECT_EQ(criticals(), QStringList{"Allowance topic already Exists."});
    EXPECT_TRUE(tab.buttons.browsing());
    // Choosing a heading makes the third button a delete; with a single heading left it must
    // refuse and keep the row.
    tab.choose(0);
    tab.third();
    EXPECT_EQ(criticals().last(), "At least one record must be here.\n\nRecord will not be deleted.");
    EXPECT_EQ(count("Allowance"), 1);

    tab.choose(0);
    EXPECT_EQ(tab.name, "d=eQf");
    EXPECT_FALSE(tab.headTeacher);
    tab.edit();
    tab.name = QStringLiteral("k|=c= eQf");
    // The tick is stored as the text "HM" in Status, and choosing the heading again turns that
    // text back into the tick.
    tab.headTeacher = true;
    tab.third();
    r = hv::firstRow(db(), "SELECT Name, Status FROM Allowance WHERE SN = 1");
    EXPECT_EQ(r->value(0).toString(), "k|=c= eQf");
    EXPECT_EQ(r->value(1).toString(), "HM");
    tab.choose(0);
    EXPECT_TRUE(tab.headTeacher);
    // Headings write no audit row.
    EXPECT_TRUE(auditRows().isEmpty());
}

TEST_P(AllowanceTabTest, ASecondHeadingCanBeDeletedAfterTheQuestion)
{
    // Two headings are needed, because a lone one cannot be deleted. Their Status values cover
    // Null and "HM".
    hv::exec(db(), "INSERT INTO Allowance (SN, Name, Status) VALUES (1, 'a', NULL), (2, 'b', 'HM')");
    AllowanceTab tab;
    tab.load();
    tab.choose(0);
    EXPECT_FALSE(tab.headTeacher); // Null status: not ticked
    tab.choose(1);
    EXPECT_TRUE(tab.headTeacher);

    // The answer must be queued before third(), which puts its question during the call.
    prompts.queueAnswer(false);
    tab.third();
    EXPECT_EQ(count("Allowance"), 2);
    // A declined delete also disables the third button, so the heading is chosen again before the
    // second try.
    EXPECT_FALSE(tab.buttons.thirdEnabled);

    tab.choose(1);
    prompts.queueAnswer(true);
    tab.third();
    EXPECT_EQ(tab.items, QStringList{"001 a"});
    EXPECT_EQ(questions(), (QStringList{"Are you sure to delete the record?", "Are you sure to delete the record?"}));
}

TEST_P(AllowanceTabTest, RightsAreAskedBeforeAnythingElse)
{
    // With headings present, add() would otherwise say that the topic already exists, and with two
    // of them the last-record rule cannot stop the delete. Getting just the three authority texts
    // shows that the right is checked first.
    hv::exec(db(), "INSERT INTO Allowance (SN, Name) VALUES (1, 'a'), (2, 'b')");
    addUser(2, QStringLiteral("clerk"), false, false, false);
    login(2);
    AllowanceTab tab;
    tab.load();
    tab.add();
    tab.choose(1);
    tab.edit();
    tab.third();
    EXPECT_EQ(criticals(), (QStringList{"No Authority to add record(s).", "No Authority to Edit record(s).",
                                        "No Authority to delete record(s)."}));
    EXPECT_EQ(count("Allowance"), 2);
    EXPECT_TRUE(questions().isEmpty());
}

HV_DB_TEST_SUITE(AllowanceTabTest);

class GlobalRatesTest : public PayRulesTest {};

TEST_P(GlobalRatesTest, GradeAndProvidentFundApplyTheirRateByType)
{
    // Before a rate is set, both functions give 0 whatever the amount passed in.
    EXPECT_EQ(pr::GetGrade(15000), 0);
    EXPECT_EQ(pr::GetPF(15500), 0);
    struct Case {
        double grade;
        const char *gtype;
        double pf;
        const char *pfType;
        // Grade is worked out on the salary alone, the provident fund on salary plus gradeStep. In
        // the first case that is 10% of 15000 = 1500 and 10% of 15500 = 1550. With type "Value"
        // the base plays no part: 300 stays 300 on a salary of 99999.
        double salary, gradeStep;
        double wantGrade, wantPF;
    } cases[] = {
        {10, "Percent", 10, "Percent", 15000, 500, 1500, 1550},
        {10, "Value", 10, "Percent", 15000, 500, 10, 1550},
        {10, "Value", 300, "Value", 99999, 0, 10, 300},
        {10, "percent", 10, "PERCENT", 15000, 0, 10, 10}, // only "Percent" exactly is a percentage
        {10, "", 10, "", 15000, 0, 10, 10},
        // A rate of a base is an amount, to the paisa on the exact value.
        {2.5, "Percent", 10, "Percent", 12345.67, 0, 308.64, 1234.57},
        {15, "Percent", 15, "Percent", 32768.70, 0, 4915.31, 4915.31}, // 4915.305
        {15, "Percent", 10, "Percent", 32768.70, 0.05, 4915.31, 3276.88}, // 3276.875
    };
    // The last two cases sit on exact halves of a paisa, which round up: 15% of 32768.70 is
    // 4915.305 and gives 4915.31; 10% of 32768.75 is 3276.875 and gives 3276.88. Rounding a binary
    // product that falls just below the half would lose a paisa.
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 / %3 %4").arg(c.grade).arg(c.gtype).arg(c.pf).arg(c.pfType).toStdString());
        // setRates() replaces the stored row, so no case sees the rates of the one before.
        setRates(c.grade, c.gtype, c.pf, c.pfType);
        EXPECT_NEAR(pr::GetGrade(c.salary), c.wantGrade, 1e-9);
        EXPECT_NEAR(pr::GetPF(c.salary + c.gradeStep), c.wantPF, 1e-9);
    }
}

TEST_P(GlobalRatesTest, TheTabShowsDefaultsThenKeepsWhatIsSaved)
{
    RatesTab tab;
    tab.load();
    EXPECT_EQ(tab.gradeText, "0.00");
    EXPECT_EQ(tab.pfText, "0.00");
    EXPECT_EQ(tab.insText, "0.00");
    EXPECT_EQ(tab.gradeType, "Percent");
    EXPECT_EQ(tab.pfType, "Percent");
    EXPECT_EQ(tab.insType, "Percent");
    EXPECT_EQ(tab.raiseText, "0");
    EXPECT_EQ(tab.raiseType, "Days");

    tab.gradeText = QStringLiteral("10");
    tab.gradeType = QStringLiteral("Value");
    tab.pfText = QStringLiteral("10");
    tab.insText = QStringLiteral("1.5");
    // leaveRate() rewrites the given text in place with two decimals, so "1.5" becomes "1.50".
    RatesTab::leaveRate(tab.insText);
    EXPECT_EQ(tab.insText, "1.50");
    tab.raiseText = QString(); // an empty period stores 0
    tab.raiseType = QStringLiteral("Months");
    tab.save();
    auto r = hv::firstRow(db(), "SELECT Grade, Gtype, PF, PFType, Ins, InsType, \"raise\", RaiseType FROM OtherSetting");
    ASSERT_TRUE(r);
    EXPECT_DOUBLE_EQ(r->value(0).toDouble(), 10);
    EXPECT_EQ(r->value(1).toString(), "Value");
    EXPECT_DOUBLE_EQ(r->value(2).toDouble(), 10);
    EXPECT_EQ(r->value(3).toString(), "Percent");
    EXPECT_DOUBLE_EQ(r->value(4).toDouble(), 1.5);
    EXPECT_FALSE(r->value(6).isNull());
    EXPECT_DOUBLE_EQ(r->value(6).toDouble(), 0);
    EXPECT_EQ(r->value(7).toString(), "Months");
    // After saving, the boxes show the stored values in their display form: the typed "10" reads
    // "10.00" and the empty period reads "0".
    EXPECT_EQ(tab.gradeText, "10.00");
    EXPECT_EQ(tab.raiseText, "0");

    // Saved again: still one row; the period shows as stored.
    tab.raiseText = QStringLiteral("365");
    tab.save();
    EXPECT_EQ(count("OtherSetting"), 1);
    EXPECT_EQ(tab.raiseText, "365");
    EXPECT_TRUE(auditRows().isEmpty());
    EXPECT_TRUE(prompts.empty());
}

TEST_P(GlobalRatesTest, AFailedInsertKeepsTheOldRates)
{
    setRates(10, "Percent", 10, "Percent");
    // The failure hits the insert of the new row, so whatever save() did to the old row before
    // that must be undone.
    injectFailure("OtherSetting", "INSERT");
    RatesTab tab;
    tab.load();
    tab.gradeText = QStringLiteral("99");
    EXPECT_THROW(tab.save(), hv::AppError);
    EXPECT_EQ(count("OtherSetting"), 1);
    // 10% of 1000 is 100, so the old rate still applies; the typed 99 would have given 990.
    EXPECT_DOUBLE_EQ(pr::GetGrade(1000), 100);
    EXPECT_EQ(tab.gradeText, "99"); // what was typed stays
}

// TEST_P bodies run only for an instantiated suite, so both fixtures in this file have a line of
// their own.
HV_DB_TEST_SUITE(GlobalRatesTest);

// applyRate() gets the rate, type and base as arguments, so a plain TEST without a database is
// enough. The leading space in " Percent" already makes the 10 an amount and not a percentage.
TEST(RateRule, PercentOnlyWhenTheTypeIsExactlyPercent)
{
    EXPECT_DOUBLE_EQ(pr::applyRate(10, "Percent", 15000), 1500);
    EXPECT_DOUBLE_EQ(pr::applyRate(10, "Value", 15000), 10);
    EXPECT_DOUBLE_EQ(pr::applyRate(10, " Percent", 15000), 10);
}

} // namespace
