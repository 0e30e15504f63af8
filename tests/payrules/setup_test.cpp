// From an empty database to a post level with its scales, the rates and the
// tax slabs, through the pay-rules logic as the windows drive it.
#include "fixture.h"
#include "payrules/salarysettingmodel.h"
#include "payrules/taxslabs.h"

namespace {

using namespace payrules_test;
using hv::payrules::ScaleGrid;
using hv::payrules::SalarySettingModel;
namespace pr = hv::payrules;

class PayRulesSetupTest : public PayRulesTest {};

TEST_P(PayRulesSetupTest, AClerkSetsUpThePayRulesOfANewYear)
{
    addUser(2, QStringLiteral("clerk"), true, true, false);
    login(2);
    SalarySettingModel m;
    m.open();
    EXPECT_TRUE(m.levels.items.isEmpty());

    // Two post levels.
    m.levels.add();
    m.levels.name = QStringLiteral("k|f=c=");
    m.levels.group = pr::PostGroups.at(0);
    m.levels.autoC = true;
    m.levels.darbandi = true;
    m.levels.third();
    m.levels.add();
    m.levels.name = QStringLiteral("df=lj= lzIfs");
    m.levels.group = pr::PostGroups.at(2);
    m.levels.rAllText = QStringLiteral("2000");
    m.levels.forLocalText = QStringLiteral("50");
    m.levels.third();
    EXPECT_EQ(m.levels.items, (QStringList{"001 k|f=c=", "002 df=lj= lzIfs"}));

    // The allowance heading and the rates.
    m.switchTo(SalarySettingModel::AllowancesTab);
    m.allowances.add();
    m.allowances.name = QStringLiteral("d=eQf");
    m.allowances.third();
    m.switchTo(SalarySettingModel::RatesTabIndex);
    m.rates.gradeText = QStringLiteral("10");
    m.rates.pfText = QStringLiteral("10");
    m.rates.save();

    // The new scale of the second level, the worked example.
    m.switchTo(SalarySettingModel::NewScaleTab);
    ASSERT_EQ(m.newScale.levelItems.size(), 2);
    m.newScale.pick(1);
    ASSERT_EQ(m.newScale.key, 2);
    m.newScale.editorEntered();
    m.newScale.commit(ScaleGrid::SalaryColumn, "15000");
    m.newScale.commit(ScaleGrid::FirstAllowanceColumn, "2000");
    m.newScale.editorLeft();
    ASSERT_TRUE(m.newScale.updateEnabled);
    EXPECT_EQ(m.newScale.total, "20150.00");
    m.newScale.save();

    // The old scale of the same level.
    m.switchTo(SalarySettingModel::OldScaleTab);
    m.oldScale.pick(1);
    m.oldScale.commit(ScaleGrid::SalaryColumn, "12000");
    m.oldScale.save();

    // The tax slabs, as the window starts them.
    pr::TaxSlabModel tax;
    tax.load();
    for (int i = 0; i < pr::TaxFigureCount; ++i)
        tax.boxes[size_t(i)] = pr::TaxSlabModel::initialTexts()[size_t(i)];
    prompts.queueAnswer(true);
    tax.save();

    EXPECT_TRUE(criticals().isEmpty()) << criticals().join('\n').toStdString();
    EXPECT_EQ(count("TLevel"), 2);
    EXPECT_EQ(count("TLevel", "SN = 2 AND rAll = 2000 AND ForLocal = 50 AND uid = 2"), 1);
    EXPECT_EQ(count("Allowance"), 1);
    EXPECT_EQ(count("OtherSetting", "Grade = 10 AND PF = 10 AND Gtype = 'Percent' AND PFType = 'Percent'"), 1);
    EXPECT_EQ(count("SalarySheet", "LID = 2 AND Salary = 15000 AND Grade = 1500 AND PF = 1650 AND A1 = 2000 AND "
                                   "Festival = 16500 AND UID = 2"),
              1);
    EXPECT_EQ(count("SalarySheet1", "LID = 2 AND Salary = 12000 AND Grade = 1200 AND PF = 1320"), 1);
    EXPECT_EQ(count("TaxRate", "SN = 1 AND SST = 1 AND SSTLimitS = 400000 AND SSTLimitC = 450000 AND TDS3 = 30"), 1);
    EXPECT_EQ(auditRows(), (QStringList{"Salary Setting|1|&Save|" + Today + "|2",
                                        "Salary Setting|2|&Save|" + Today + "|2",
                                        "Salary Setting|2|&Update|" + Today + "|2"}));
    // What the rest of the system reads back.
    EXPECT_EQ(pr::readScale(pr::ScaleKind::New, 2)->grade, 1500);
    EXPECT_EQ(pr::readLevel(1)->group, "k|f=lj=");
}

HV_DB_TEST_SUITE(PayRulesSetupTest);

} // namespace
