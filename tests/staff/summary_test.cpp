// The pay summary panel: an office's serving staff for four months split into
// sanctioned, relief and remote lines, and the pay items of the person shown.
#include "window_fixture.h"

#include "staff/paysummary.h"

namespace {

using namespace hv::test;
using namespace hv::staff;

class PaySummaryTest : public StaffWindowTest {
protected:
    void SetUp() override
    {
        StaffWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Alpha is remote; Primary pays 1000 remote allowance (50 % to a local person), Helper 600.
        addStaff({.tid = 1, .name = "A", .sid = Alpha, .level = Primary, .salary = 20000, .grade = 1000, .pf = 2100,
                  .ins = 400, .a1 = 1000, .hmValue = 200});
        addStaff({.tid = 2, .name = "B", .sid = Alpha, .level = Primary, .status = StatusRelief, .isLocal = 1,
                  .salary = 20000, .grade = 500, .a1 = 1000});
        addStaff({.tid = 3, .name = "C", .sid = Alpha, .level = Helper, .status = StatusTemporary, .salary = 15000,
                  .grade = 700, .pf = 1500, .ins = 300, .a1 = 800});
        addStaff({.tid = 4, .name = "D", .sid = Alpha, .level = Primary, .retire = 1, .salary = 99999});
        addStaff({.tid = 5, .name = "E", .sid = Alpha, .level = Primary, .stop = 1, .salary = 99999});
        addStaff({.tid = 6, .name = "F", .sid = Beta, .level = Secondary, .salary = 25000.555});
    }
};

// 75 % of a remote allowance of 1024.62 is 768.465: the paisa half goes up,
// for the person and in the office's remote line.
TEST_P(PaySummaryTest, TheLocalShareOfTheRemoteAllowanceRoundsOnce)
{
    hv::exec(db(), "UPDATE TLevel SET rAll = 1024.62, ForLocal = 75 WHERE SN = ?", int(Primary));
    EXPECT_DOUBLE_EQ(GetRA(Primary, Alpha, true), 768.47);
    const PaySummary b = LoadSalaryInfo(Alpha, 2, ClassOption::All);
    EXPECT_DOUBLE_EQ(b.remote, 768.47);
}

TEST_P(PaySummaryTest, OfficeAndPerson)
{
    const PaySummary p = LoadSalaryInfo(Alpha, 1, ClassOption::All);
    // Sanctioned: A (24700) and the temporary C, whose post earns no grade (17600).
    EXPECT_EQ(p.sanctionedCount, 2);
    EXPECT_DOUBLE_EQ(p.sanctionedAmount, 4 * (24700 + 17600));
    // Relief: B alone.
    EXPECT_EQ(p.reliefCount, 1);
    EXPECT_DOUBLE_EQ(p.reliefAmount, 4 * 21500);
    // Remote: 1000, the local half of 1000, and 600.
    EXPECT_EQ(p.remoteCount, 3);
    EXPECT_DOUBLE_EQ(p.remoteAmount, 4 * 2100);
    EXPECT_EQ(p.totalCount, 3);
    EXPECT_DOUBLE_EQ(p.totalAmount, 4 * (24700 + 17600) + 4 * 21500 + 4 * 2100);

    EXPECT_TRUE(p.personFound);
    EXPECT_DOUBLE_EQ(p.scale, 20000);
    EXPECT_DOUBLE_EQ(p.grade, 1000);
    EXPECT_DOUBLE_EQ(p.pf, 2100);
    EXPECT_DOUBLE_EQ(p.ins, 400);
    EXPECT_DOUBLE_EQ(p.hmValue, 200);
    EXPECT_DOUBLE_EQ(p.allowance, 1000);
    EXPECT_DOUBLE_EQ(p.remote, 1000);
    EXPECT_DOUBLE_EQ(p.monthly, 25700);
    EXPECT_DOUBLE_EQ(p.quarterly, 102800);

    const PaySummary c = LoadSalaryInfo(Alpha, 3, ClassOption::All);
    EXPECT_DOUBLE_EQ(c.grade, 0); // no automatic grade on the post
    EXPECT_DOUBLE_EQ(c.monthly, 15000 + 1500 + 300 + 800 + 600);

    // A retired person is not among the rows: the personal block stays empty.
    const PaySummary d = LoadSalaryInfo(Alpha, 4, ClassOption::All);
    EXPECT_FALSE(d.personFound);
    EXPECT_DOUBLE_EQ(d.monthly, 0);

    // An office that is not remote has no remote line; amounts are to the paisa.
    const PaySummary f = LoadSalaryInfo(Beta, 6, ClassOption::All);
    EXPECT_EQ(f.remoteCount, 0);
    EXPECT_DOUBLE_EQ(f.remoteAmount, 0);
    EXPECT_DOUBLE_EQ(f.remote, 0);
    EXPECT_DOUBLE_EQ(f.scale, 25000.56);
    EXPECT_DOUBLE_EQ(f.sanctionedAmount, 100002.24);

    EXPECT_DOUBLE_EQ(GetRA(Primary, Alpha, true), 500);
    EXPECT_DOUBLE_EQ(GetRA(Primary, Alpha, false), 1000);
    EXPECT_DOUBLE_EQ(GetRA(Secondary, Beta, false), 0);

    // The classes of the option: only the higher secondary posts for "HL".
    const PaySummary hl = LoadSalaryInfo(Alpha, 1, ClassOption::HL);
    EXPECT_EQ(hl.totalCount, 0);
    EXPECT_FALSE(hl.personFound);
    EXPECT_EQ(summaryClassCaption(ClassOption::HL), "HL>> ");
}

TEST_P(PaySummaryTest, PanelOfTheWindow)
{
    open();
    auto *panel = child<QGroupBox>("FrmSalary");
    EXPECT_TRUE(panel->isHidden());
    tick("ChSalary")->setChecked(true);
    EXPECT_FALSE(panel->isHidden());
    // Before any row the design values show.
    EXPECT_EQ(label("LblSD")->text(), "0");
    EXPECT_EQ(label("LblMonthly")->text(), "0.00");

    showStaff(1);
    EXPECT_EQ(label("LblCAT")->text(), "All>> ");
    EXPECT_EQ(label("LblSD")->text(), "2");
    EXPECT_EQ(label("LblRD")->text(), "1");
    EXPECT_EQ(label("LblRemotecount")->text(), "3");
    EXPECT_EQ(label("LblTotal")->text(), "3");
    EXPECT_EQ(label("LblSalary")->text(), "169200.00");
    EXPECT_EQ(label("LblSTotal")->text(), "263600.00");
    EXPECT_EQ(label("LblRemote")->text(), "1000.00");
    EXPECT_EQ(label("LblQuarterly")->text(), "102800.00");

    // A retired person shown after A: the personal block is cleared, not A's.
    showStaff(4);
    EXPECT_EQ(label("LblScale")->text(), "0.00");
    EXPECT_EQ(label("LblMonthly")->text(), "0.00");
    EXPECT_EQ(label("LblSD")->text(), "2");

    // The option of the search row chooses the classes and the caption.
    child<QRadioButton>("OpHL")->click();
    tick("ChSalary")->setChecked(false);
    window->loadValue(1);
    EXPECT_EQ(label("LblCAT")->text(), "All>> "); // not refilled while hidden
    tick("ChSalary")->setChecked(true);
    window->loadValue(1);
    EXPECT_EQ(label("LblCAT")->text(), "HL>> ");
    EXPECT_EQ(label("LblTotal")->text(), "0");
}

HV_DB_TEST_SUITE(PaySummaryTest);

} // namespace
