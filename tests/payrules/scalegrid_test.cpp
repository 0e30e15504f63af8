// The salary scales: the one-row grid of the new and old scale tabs.
#include "fixture.h"
#include "payrules/salarysettingmodel.h"
#include "payrules/scalegrid.h"

#include <vector>

namespace {

using namespace payrules_test;
using hv::payrules::ScaleGrid;
using hv::payrules::ScaleKind;
namespace pr = hv::payrules;

// A test here stores levels, allowance headings and rates first, since the grid takes its list,
// columns and proposed amounts from those tables. It then picks a level, types amounts and
// compares the cells or the stored row. The helpers read the tables directly rather than through
// the grid, so an error shared by loading and saving would still show.
class ScaleGridTest : public PayRulesTest {
protected:
    // Keys run from 1 to n without a gap, so in a list ordered by SN level k sits at index k - 1;
    // tests calling pick(0) for level 1 rely on this.
    void addLevels(int n)
    {
        for (int i = 1; i <= n; ++i)
            hv::exec(db(), "INSERT INTO TLevel (SN, Name) VALUES (?, ?)", i, QStringLiteral("L%1").arg(i));
    }

    // A grid whose list holds the stored levels, with level `lid` picked.
    void pickLevel(ScaleGrid &g, int lid)
    {
        QStringList items;
        for (const QSqlRecord &r : hv::rows(db(), "SELECT SN, Name FROM TLevel ORDER BY SN"))
            items << pr::keyedItem(r.value(0).toInt(), r.value(1).toString());
        g.setLevelItems(items);
        // The item is found by the key at its front, not by position, so the helper still works
        // when keys and indexes differ.
        for (int i = 0; i < items.size(); ++i)
            if (pr::leadingKey(items.at(i)) == lid)
                g.pick(i);
        // A fatal assertion in a void helper returns only from the helper. The calling test goes
        // on, so its later failures may just follow from this one.
        ASSERT_EQ(g.key, lid);
    }

    // One column of the level's row; -1 when the level has no row.
    double stored(const QString &table, int lid, const QString &column)
    {
        // A NULL in an existing row also reads as -1. A test expecting 0 therefore proves that a
        // real zero was written, not that the column was left empty.
        const QVariant v = hv::scalar(db(), QStringLiteral("SELECT %1 FROM %2 WHERE LID = ?").arg(column, table), lid);
        return v.isNull() ? -1 : v.toDouble();
    }

    std::optional<QSqlRecord> storedRow(const QString &table, int lid)
    {
        // Callers read the fields by index, so the column order is part of the contract: 0 is
        // Salary, 4 and 5 are A1 and A2, 6 is Festival, 10 is UID and 11 is SN.
        return hv::firstRow(db(),
                            QStringLiteral("SELECT Salary, Grade, PF, Ins, A1, A2, Festival, Limits, HMValue, Poshak, "
                                           "UID, SN FROM %1 WHERE LID = ?")
                                .arg(table),
                            lid);
    }
};

TEST_P(ScaleGridTest, ComputedCellsFollowTheRulesAndReadTheRoundedAmounts)
{
    // In the first case 10 percent of 15000 gives the grade 1500, and 10 percent of the sum 16500
    // gives a fund share of 1650. The pay total is 16500 + 1650 = 18150, and the allowance of 2000
    // lifts the grand total to 20150. Insurance joins the pay total and the head-teacher amount
    // joins the allowance total: in the third case 20010 + 300 + 100 = 20410 and 500 + 100 + 200 =
    // 800.
    struct Case {
        const char *what;
        ScaleKind kind;
        int headings;
        bool hasRates;
        double grade;
        const char *gtype;
        double pf;
        const char *pfType;
        // typed: salary, grade, ins, head-teacher, festival, allowances
        const char *salary, *gradeStep, *ins, *hm, *festival;
        std::vector<const char *> allowances;
        // wanted: grade, salary + grade, PF, pay total, allowance total, grand total, festival
        const char *wGrade, *wSalaryGrade, *wPF, *wPayTotal, *wAllowTotal, *wGrand, *wFestival;
    } cases[] = {
        {"the worked example", ScaleKind::New, 1, true, 10, "Percent", 10, "Percent",
         "15000.00", "", "", "", "", {"2000.00"},
         "1500.00", "16500.00", "1650.00", "18150.00", "2000.00", "20150.00", "16500.00"},
        {"a grade step already set is kept", ScaleKind::New, 1, true, 10, "Percent", 10, "Percent",
         "15000.00", "500.00", "", "", "", {""},
         "500.00", "15500.00", "1550.00", "17050.00", "0.00", "17050.00", "15500.00"},
        {"fixed amounts, insurance, head-teacher and two allowances", ScaleKind::New, 2, true, 10, "Value", 300,
         "Value", "20000.00", "0.00", "100.00", "500.00", "", {"100.00", "200.00"},
         "10.00", "20010.00", "300.00", "20410.00", "800.00", "21210.00", "20010.00"},
        {"no rates row", ScaleKind::New, 0, false, 0, "", 0, "",
         "15000.00", "", "", "", "", {},
         "0.00", "15000.00", "0.00", "15000.00", "0.00", "15000.00", "15000.00"},
        {"the rounded grade step feeds the provident fund", ScaleKind::New, 0, true, 10, "Percent", 100, "Percent",
         "0.05", "", "", "", "", {},
         "0.01", "0.06", "0.06", "0.12", "0.00", "0.12", "0.06"},
        {"half a paisa goes away from zero", ScaleKind::New, 0, true, 10, "Percent", 0, "Percent",
         "26.75", "", "", "", "", {},
         "2.68", "29.43", "0.00", "29.43", "0.00", "29.43", "29.43"},
        {"the old scale keeps its festival cell", ScaleKind::Old, 1, true, 10, "Percent", 10, "Percent",
         "15000.00", "", "", "", "999.00", {"2000.00"},
         "1500.00", "16500.00", "1650.00", "18150.00", "2000.00", "20150.00", "999.00"},
        {"the new scale overwrites a typed festival", ScaleKind::New, 1, true, 10, "Percent", 10, "Percent",
         "15000.00", "", "", "", "999.00", {"2000.00"},
         "1500.00", "16500.00", "1650.00", "18150.00", "2000.00", "20150.00", "16500.00"},
    };
    // The rounding case with salary 0.05 shows its point in the pay total. The grade 0.005 becomes
    // 0.01, so the sum and the fund are 0.06 each and the total is 0.12; carrying the unrounded
    // 0.055 forward would give 0.11. In the next case 2.675 has no exact binary form and lies
    // slightly below the half, yet 2.68 is wanted.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one database within the test, so the headings and rates of the case
        // before must go first or they would change the column count and the amounts.
        hv::exec(db(), "DELETE FROM Allowance");
        addHeadings(c.headings);
        hv::exec(db(), "DELETE FROM OtherSetting");
        // Without this call the rates table stays empty, and the "no rates row" case then expects
        // a grade and fund of 0.00 instead of an error.
        if (c.hasRates)
            setRates(c.grade, c.gtype, c.pf, c.pfType);

        ScaleGrid g(c.kind);
        g.build();
        ASSERT_EQ(g.columnCount(), c.headings + 12);
        g.setCell(ScaleGrid::SalaryColumn, c.salary);
        g.setCell(ScaleGrid::GradeColumn, c.gradeStep);
        g.setCell(ScaleGrid::InsColumn, c.ins);
        g.setCell(ScaleGrid::HMColumn, c.hm);
        // The festival cell is filled before recompute() in both kinds of grid, which is what
        // tells them apart: from a typed 999.00 the new scale goes to 16500.00 and the old one
        // stays.
        g.setCell(g.festivalColumn(), c.festival);
        for (size_t n = 0; n < c.allowances.size(); ++n)
            g.setCell(ScaleGrid::FirstAllowanceColumn + int(n), c.allowances[n]);
        g.recompute();

        EXPECT_EQ(g.cell(ScaleGrid::GradeColumn), c.wGrade);
        EXPECT_EQ(g.cell(ScaleGrid::SalaryGradeColumn), c.wSalaryGrade);
        EXPECT_EQ(g.cell(ScaleGrid::PFColumn), c.wPF);
        EXPECT_EQ(g.cell(ScaleGrid::PayTotalColumn), c.wPayTotal);
        EXPECT_EQ(g.cell(g.allowanceTotalColumn()), c.wAllowTotal);
        EXPECT_EQ(g.cell(g.grandTotalColumn()), c.wGrand);
        EXPECT_EQ(g.total, c.wGrand);
        EXPECT_EQ(g.cell(g.festivalColumn()), c.wFestival);
    }
}

TEST_P(ScaleGridTest, TheGridIsLaidOutByTheNumberOfHeadings)
{
    // Seven fixed columns come first, then one column per heading, then five more: allowance
    // total, grand total, festival, dress and ceiling. With no headings the festival column is
    // therefore 9, and with two it is 11.
    ScaleGrid g(ScaleKind::New);
    g.build();
    EXPECT_EQ(g.columnCount(), 12);
    EXPECT_EQ(g.festivalColumn(), 9);
    EXPECT_EQ(g.dressColumn(), 10);
    EXPECT_EQ(g.ceilingColumn(), 11);
    EXPECT_EQ(g.headers(), (QStringList{"tna", "u|]*", "hDdf", ";=sf]if", "aLdf", "hDdf", "k|=c=eQf", "hDdf eQf",
                                        "s\u00DAn hDdf", "kj{ vr{", "kf]zfs", "clGtd tna"}));
    std::vector<int> computed;
    // The festival column is not among the computed ones, even though recompute() overwrites it in
    // the new scale. Computed here means closed to the editor.
    for (int c = 0; c < g.columnCount(); ++c)
        if (g.isComputed(c))
            computed.push_back(c);
    EXPECT_EQ(computed, (std::vector<int>{2, 3, 5, 7, 8}));

    // Two headings push the trailing columns right by two, so the totals move from 7 and 8 to 9
    // and 10, while 7 becomes an allowance that can be edited.
    addHeadings(2);
    g.build();
    EXPECT_EQ(g.columnCount(), 14);
    EXPECT_EQ(g.headers().mid(7, 2), (QStringList{"h1", "h2"}));
    EXPECT_EQ(g.headers().at(13), "clGtd tna");
    EXPECT_TRUE(g.isComputed(9));
    EXPECT_TRUE(g.isComputed(10));
    EXPECT_FALSE(g.isComputed(7));
    EXPECT_EQ(g.columnWidth(0), 1000);
    EXPECT_EQ(g.columnWidth(1), 800);
    EXPECT_EQ(g.columnWidth(12), 1000);
    // Column 6, the head-teacher amount, has no width but still takes part in the sums.
    EXPECT_EQ(g.columnWidth(6), 0);

    // Nine headings exceed the eight allowance columns.
    hv::exec(db(), "DELETE FROM Allowance");
    addHeadings(9);
    EXPECT_THROW(g.build(), hv::AppError);
    // The refused build must leave the previous layout of 14 columns standing, so the limit has to
    // be checked before the columns are replaced.
    EXPECT_EQ(g.columnCount(), 14);
}

TEST_P(ScaleGridTest, PickingALevelShowsItsRowOrZeros)
{
    addLevels(2);
    addHeadings(1);
    // A fixed grade rate does not depend on the salary, so a level without a row still gets 25.00
    // proposed; a percentage of a zero salary would give 0.00.
    setRates(25, "Value", 10, "Percent");
    hv::exec(db(), "INSERT INTO SalarySheet (SN, LID, Salary, Grade, PF, Ins, A1, A2, Festival, Limits, HMValue, Poshak) "
                   "VALUES (1, 2, 20000, 600, 1, 150, 1000, 77, 5, 30000, NULL, 2500)");
    ScaleGrid g(ScaleKind::New);

    pickLevel(g, 1);
    // No row: zeros, and the grade step proposed at once by the fixed grade rate.
    EXPECT_EQ(g.cell(0), "0.00");
    EXPECT_EQ(g.cell(1), "25.00");
    EXPECT_EQ(g.cell(4), "0.00");
    EXPECT_EQ(g.cell(6), "0.00");
    EXPECT_EQ(g.cell(7), "0.00");
    EXPECT_EQ(g.cell(g.dressColumn()), "0.00");
    EXPECT_EQ(g.cell(g.ceilingColumn()), "0.00");

    // The stored grade 600 is kept, while the fund is worked out anew as 10 percent of 20600. The
    // total is 20600 + 2060 + 150 + 1000 = 23810; the 77 in A2 stays out because only one heading
    // exists. The NULL in HMValue reads as 0.00.
    pickLevel(g, 2);
    EXPECT_EQ(g.cell(0), "20000.00");
    EXPECT_EQ(g.cell(1), "600.00");
    EXPECT_EQ(g.cell(3), "2060.00"); // recomputed, not the stored 1
    EXPECT_EQ(g.cell(4), "150.00");
    EXPECT_EQ(g.cell(6), "0.00");
    EXPECT_EQ(g.cell(7), "1000.00");
    EXPECT_EQ(g.cell(g.festivalColumn()), "20600.00");
    EXPECT_EQ(g.cell(g.dressColumn()), "2500.00");
    EXPECT_EQ(g.cell(g.ceilingColumn()), "30000.00");
    EXPECT_EQ(g.total, "23810.00");

    // The old scale shows salary + grade in its festival cell, never the stored amount.
    hv::exec(db(), "INSERT INTO SalarySheet1 (SN, LID, Salary, Grade, Festival) VALUES (1, 2, 100, 10, 5)");
    // Loading sets this festival cell to 100 + 10, whereas a later recompute() leaves it alone, so
    // a typed amount survives until the level is loaded again.
    ScaleGrid old(ScaleKind::Old);
    pickLevel(old, 2);
    EXPECT_EQ(old.cell(old.festivalColumn()), "110.00");
}

TEST_P(ScaleGridTest, EditingRules)
{
    addLevels(1);
    addHeadings(1);
    setRates(10, "Percent", 10, "Percent");
    ScaleGrid g(ScaleKind::New);
    g.build();
    // No level chosen: nothing opens.
    EXPECT_FALSE(g.canEdit(0));

    pickLevel(g, 1);
    // With a level chosen, being computed is the only thing that closes a column; indexes outside
    // the grid are refused too.
    for (int c = 0; c < g.columnCount(); ++c)
        EXPECT_EQ(g.canEdit(c), !g.isComputed(c)) << c;
    EXPECT_FALSE(g.canEdit(-1));
    EXPECT_FALSE(g.canEdit(g.columnCount()));

    EXPECT_EQ(ScaleGrid::editorStartText("0.00"), "");
    EXPECT_EQ(ScaleGrid::editorStartText("15.00"), "15.00");
    EXPECT_EQ(ScaleGrid::enteredText("0"), "");
    EXPECT_EQ(ScaleGrid::enteredText(""), "");
    EXPECT_EQ(ScaleGrid::enteredText("12.5"), "12.50");
    EXPECT_EQ(ScaleGrid::enteredText("2.675"), "2.68");

    // The Update button: off while the editor is open, on again only with a total above 0.
    EXPECT_TRUE(g.updateEnabled);
    // The level has no row and the rate is a percentage, so the total is still 0 here. Leaving the
    // editor without a commit must then keep the button off.
    g.editorEntered();
    EXPECT_FALSE(g.updateEnabled);
    g.editorLeft();
    EXPECT_FALSE(g.updateEnabled);
    g.editorEntered();
    g.commit(ScaleGrid::SalaryColumn, "15000");
    g.editorLeft();
    EXPECT_TRUE(g.updateEnabled);
    EXPECT_EQ(g.cell(1), "1500.00");

    // A grade step emptied is proposed again.
    g.commit(ScaleGrid::GradeColumn, "0");
    EXPECT_EQ(g.cell(1), "1500.00");
    // Clearing the cell and typing 0 end alike: an empty grade counts as not set, so 10 percent of
    // 15000 is put back.
    g.clearCell(ScaleGrid::GradeColumn);
    EXPECT_EQ(g.cell(1), "1500.00");

    // Typing 0 leaves the cell empty; the save stores 0.
    g.commit(ScaleGrid::InsColumn, "250");
    g.commit(ScaleGrid::InsColumn, "0");
    EXPECT_EQ(g.cell(ScaleGrid::InsColumn), "");
    g.save();
    EXPECT_DOUBLE_EQ(stored("SalarySheet", 1, "Ins"), 0);
}

TEST_P(ScaleGridTest, SavingReplacesTheLevelsRowAndKeepsTheAuditTrail)
{
    addLevels(2);
    addHeadings(2);
    setRates(10, "Percent", 10, "Percent");
    hv::exec(db(), "INSERT INTO SalarySheet (SN, LID, Salary) VALUES (5, 2, 1)");
    ScaleGrid g(ScaleKind::New);

    g.build();
    // A save without a level must stop before touching the table; the row of level 2 is still the
    // only one afterwards.
    g.save();
    EXPECT_EQ(criticals(), QStringList{"Select Teacher Level from the list."});
    EXPECT_EQ(count("SalarySheet"), 1);

    pickLevel(g, 1);
    g.commit(ScaleGrid::SalaryColumn, "15000");
    g.commit(ScaleGrid::FirstAllowanceColumn, "2000");
    g.commit(ScaleGrid::FirstAllowanceColumn + 1, "300.5");
    g.commit(ScaleGrid::HMColumn, "400");
    g.commit(g.dressColumn(), "1200");
    g.commit(g.ceilingColumn(), "25000");
    g.save();
    // The second save proves replacement: it deletes the row with key 6, finds 5 as the highest
    // key left and takes 6 again. Each save adds its own audit row, hence two below.
    g.save();
    EXPECT_EQ(count("SalarySheet", "LID = 1"), 1);
    auto r = storedRow("SalarySheet", 1);
    ASSERT_TRUE(r);
    EXPECT_DOUBLE_EQ(r->value(0).toDouble(), 15000);
    EXPECT_DOUBLE_EQ(r->value(1).toDouble(), 1500);
    EXPECT_DOUBLE_EQ(r->value(2).toDouble(), 1650);
    EXPECT_DOUBLE_EQ(r->value(4).toDouble(), 2000);
    EXPECT_DOUBLE_EQ(r->value(5).toDouble(), 300.5);
    EXPECT_DOUBLE_EQ(r->value(6).toDouble(), 16500);
    EXPECT_DOUBLE_EQ(r->value(7).toDouble(), 25000);
    EXPECT_DOUBLE_EQ(r->value(8).toDouble(), 400);
    EXPECT_DOUBLE_EQ(r->value(9).toDouble(), 1200);
    EXPECT_EQ(r->value(10).toInt(), 1);
    EXPECT_EQ(r->value(11).toInt(), 6); // the key freed by the delete is taken again
    // Allowance columns beyond the two headings are written as 0, not left NULL.
    EXPECT_EQ(count("SalarySheet", "LID = 1 AND A3 = 0 AND A8 = 0"), 1);
    EXPECT_EQ(auditRows(), (QStringList{"Salary Setting|1|&Update|" + Today + "|1",
                                        "Salary Setting|1|&Update|" + Today + "|1"}));
    // Pay is 15000 + 1500 + 1650 = 18150 and allowances are 400 + 2000 + 300.50 = 2700.50. Dress
    // and ceiling are stored but stay out of the total.
    EXPECT_EQ(g.total, "20850.50");

    // The old scale stores its own columns and writes no audit row.
    ScaleGrid old(ScaleKind::Old);
    pickLevel(old, 1);
    old.commit(ScaleGrid::SalaryColumn, "9000");
    // The festival is typed after the salary, and the commits that follow must not replace it with
    // salary plus grade.
    old.commit(old.festivalColumn(), "777");
    old.commit(old.dressColumn(), "800");
    old.commit(old.ceilingColumn(), "12000");
    old.save();
    r = storedRow("SalarySheet1", 1);
    ASSERT_TRUE(r);
    EXPECT_DOUBLE_EQ(r->value(0).toDouble(), 9000);
    EXPECT_DOUBLE_EQ(r->value(6).toDouble(), 777);
    EXPECT_DOUBLE_EQ(r->value(7).toDouble(), 12000);
    EXPECT_DOUBLE_EQ(r->value(9).toDouble(), 800);
    EXPECT_EQ(auditRows().size(), 2);
}

TEST_P(ScaleGridTest, SavingNeedsTheAddRight)
{
    addLevels(1);
    addUser(2, QStringLiteral("viewer"), false, true, true);
    login(2);
    for (ScaleKind kind : {ScaleKind::New, ScaleKind::Old}) {
        ScaleGrid g(kind);
        pickLevel(g, 1);
        // Picking a level works without the right; only the save is refused, in both kinds of
        // grid.
        g.save();
    }
    EXPECT_EQ(criticals(), (QStringList{"No Authority to add record(s).", "No Authority to add record(s)."}));
    EXPECT_EQ(count("SalarySheet") + count("SalarySheet1"), 0);
}

TEST_P(ScaleGridTest, AFailedInsertKeepsTheLevelsOldRow)
{
    addLevels(1);
    hv::exec(db(), "INSERT INTO SalarySheet (SN, LID, Salary) VALUES (1, 1, 15000)");
    hv::exec(db(), "INSERT INTO SalarySheet1 (SN, LID, Salary) VALUES (1, 1, 9000)");
    // The save removes the old row before inserting, so with every insert failing the old salary
    // can survive only if both steps are undone together.
    injectFailure("SalarySheet", "INSERT");
    injectFailure("SalarySheet1", "INSERT");
    for (ScaleKind kind : {ScaleKind::New, ScaleKind::Old}) {
        ScaleGrid g(kind);
        pickLevel(g, 1);
        g.commit(ScaleGrid::SalaryColumn, "1");
        EXPECT_THROW(g.save(), hv::AppError);
        EXPECT_EQ(g.cell(0), "1.00"); // the grid keeps the edit
    }
    EXPECT_DOUBLE_EQ(stored("SalarySheet", 1, "Salary"), 15000);
    EXPECT_DOUBLE_EQ(stored("SalarySheet1", 1, "Salary"), 9000);
    EXPECT_TRUE(auditRows().isEmpty());

    // Nor does a failed audit row leave the new row in place of the old one.
    hv::exec(db(), isPg() ? "DROP TRIGGER hv_fail_salarysheet_insert ON SalarySheet"
                          : "DROP TRIGGER hv_fail_salarysheet_insert");
    // Now the scale insert succeeds and the audit insert fails, so the audit row must belong to
    // the same transaction as the replacement.
    injectFailure("UserRecord", "INSERT");
    ScaleGrid g(ScaleKind::New);
    pickLevel(g, 1);
    g.commit(ScaleGrid::SalaryColumn, "1");
    EXPECT_THROW(g.save(), hv::AppError);
    EXPECT_DOUBLE_EQ(stored("SalarySheet", 1, "Salary"), 15000);
}

TEST_P(ScaleGridTest, TheOldScaleCanBeDeletedAfterTheQuestion)
{
    addLevels(1);
    hv::exec(db(), "INSERT INTO SalarySheet1 (SN, LID, Salary) VALUES (1, 1, 9000)");
    ScaleGrid old(ScaleKind::Old);
    old.build();
    old.deleteChosen(); // no level: no question
    EXPECT_TRUE(questions().isEmpty());

    pickLevel(old, 1);
    prompts.queueAnswer(false);
    // Answering no must change neither the row nor the cells on screen.
    old.deleteChosen();
    EXPECT_EQ(count("SalarySheet1"), 1);
    EXPECT_EQ(old.cell(0), "9000.00");

    prompts.queueAnswer(true);
    old.deleteChosen();
    EXPECT_EQ(questions(), (QStringList{"Are you sure to delete record(s)?", "Are you sure to delete record(s)?"}));
    EXPECT_EQ(count("SalarySheet1"), 0);
    EXPECT_EQ(old.cell(0), "0.00");
    // The level stays chosen after its scale is deleted, so a new scale can be typed at once.
    EXPECT_EQ(old.key, 1);
}

TEST_P(ScaleGridTest, SwitchingTabsReloadsTheChosenLevelSoASaveNeverWritesAnEmptyGrid)
{
    addLevels(2);
    setRates(10, "Percent", 10, "Percent");
    hv::exec(db(), "INSERT INTO SalarySheet (SN, LID, Salary, Grade) VALUES (1, 1, 15000, 1500)");
    pr::SalarySettingModel m;
    m.open();
    ASSERT_EQ(m.newScale.levelItems, (QStringList{"001 L1", "002 L2"}));
    EXPECT_EQ(m.oldScale.levelItems, m.newScale.levelItems);

    m.switchTo(pr::SalarySettingModel::NewScaleTab);
    EXPECT_EQ(m.newScale.key, 0);
    m.newScale.pick(0);
    // This edit is left unsaved on purpose: coming back to the tab must drop it and load 15000
    // again, which the save below then writes.
    m.newScale.commit(ScaleGrid::SalaryColumn, "1");
    m.switchTo(pr::SalarySettingModel::LevelsTab);
    m.switchTo(pr::SalarySettingModel::NewScaleTab);
    EXPECT_EQ(m.newScale.key, 1);
    EXPECT_EQ(m.newScale.cell(0), "15000.00");
    m.newScale.save();
    EXPECT_DOUBLE_EQ(stored("SalarySheet", 1, "Salary"), 15000);
    EXPECT_DOUBLE_EQ(stored("SalarySheet", 1, "Grade"), 1500);

    // A deleted level is no longer chosen in the scale tabs.
    m.oldScale.pick(0);
    m.levels.choose(0);
    prompts.queueAnswer(true);
    // With a level chosen and no edit under way, third() deletes it after the queued yes. The
    // stored scale of that level goes too, as the final count of 0 shows.
    m.levels.third();
    EXPECT_EQ(m.newScale.levelItems, QStringList{"002 L2"});
    EXPECT_EQ(m.newScale.key, 0);
    EXPECT_EQ(m.oldScale.key, 0);
    // An empty cell, unlike 0.00, marks a grid with no level chosen.
    EXPECT_EQ(m.newScale.cell(0), "");
    m.newScale.save();
    EXPECT_EQ(criticals(), QStringList{"Select Teacher Level from the list."});
    EXPECT_EQ(count("SalarySheet"), 0);
}

HV_DB_TEST_SUITE(ScaleGridTest);

} // namespace
