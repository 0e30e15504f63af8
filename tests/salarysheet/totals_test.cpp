// Sheet totals: the row recomputation with the automatic provident fund, the
// office subtotals and the sheet total.
#include "fixture.h"

#include "calendar/money.h"

namespace {

using namespace salarysheet_test;

// These columns are compile-time constants of SheetLayout. The others the tests read, such as
// gross and net, come from calls on the loaded sheet's own layout.
constexpr int Salary = SheetLayout::Salary, Grade = SheetLayout::Grade, SalaryGrade = SheetLayout::SalaryGrade,
              PF = SheetLayout::PF, Ins = SheetLayout::Ins, Sum = SheetLayout::Sum;

// Two offices with two staff each: staff 1 and 2 in office 1, staff 3 and 4 in office 2. The
// expected figures below depend on these amounts, so changing one here changes several tests.
class TotalsTest : public SheetTest {
protected:
    void SetUp() override
    {
        SheetTest::SetUp();
        // A skip or fatal failure inside the base SetUp only returns from that function, so it has
        // to be checked before any rows are added.
        if (IsSkipped() || HasFatalFailure())
            return;
        addOffice(1, 1, Primary, "First", 100);
        addOffice(2, 1, Basic, "Second", 200);
        addPost(1, Primary, true);
        addPost(2, Basic, true);
        addHeadings(1);
        setRates(10, QStringLiteral("Percent"));

        Staff s; // the worked example
        s.tid = 1;
        s.salary = 300;
        s.grade = 20;
        s.pf = 1; // replaced by 10 % of salary plus grade
        s.ins = 5;
        s.allowances = {10};
        s.adate = bs(2070, 1, 1);
        addStaff(s);

        // Starting from a fresh Staff keeps the previous person's insurance and allowance out of
        // this one.
        s = Staff{};
        s.tid = 2;
        s.status = StatusTemporary;
        s.salary = 1000;
        s.adate = bs(2070, 1, 1);
        addStaff(s);

        s = Staff{};
        s.tid = 3;
        s.sid = 2;
        s.post = 2;
        s.salary = 30000;
        s.rdate = bs(2080, 4, 11); // retires 10 days after From
        s.adate = bs(2070, 1, 1);
        addStaff(s);

        s = Staff{};
        s.tid = 4;
        s.sid = 2;
        s.post = 2;
        s.status = Relief;
        s.salary = 5000;
        s.festival = 700;
        s.poshak = 300;
        addStaff(s);
    }

    std::unique_ptr<SalarySheet> loaded(int months)
    {
        auto sheet = makeSheet();
        sheet->inputs().months = months;
        sheet->inputs().deductionPS = 10;
        host.festival = host.dress = true;
        // EXPECT rather than ASSERT, because a function that returns a value cannot use ASSERT. A
        // failed load is reported and the test carries on.
        EXPECT_TRUE(sheet->load(mainSheetRule()));
        return sheet;
    }

    static QStringList cells(const SalarySheet &sheet, int r, const QList<int> &columns)
    {
        QStringList out;
        for (int c : columns)
            out << sheet.cellText(r, c);
        return out;
    }
};

// With two months: fund 10 % of 320 = 32, sum 320 + 32 + 5 = 357, gross 357 + 10 = 367, total 2 x
// 367 = 734, and net 734 - 10 = 724.
TEST_P(TotalsTest, RowTotalsOfTheWorkedExample)
{
    auto sheet = loaded(2);
    const SheetLayout &l = sheet->layout();
    const int r = rowOf(*sheet, 1);
    EXPECT_EQ(cells(*sheet, r,
                    {PF, SalaryGrade, Sum, l.allowanceSum(), l.gross(), l.total(), l.addDeduct(), l.net()}),
              QStringList({"32.00", "320.00", "357.00", "10.00", "367.00", "734.00", "-10.00", "724.00"}));

    // A typed value turns the automatic fund off until the next Show.
    hv::ctx().pfEdited = true;
    sheet->setAmount(r, Salary, 400);
    sheet->recomputeRow(r);
    // The fund stays at 32 while the rest follows the new salary: 400 + 20 = 420, then 420 + 32 +
    // 5 = 457, and 467 with the allowance.
    EXPECT_EQ(cells(*sheet, r, {PF, SalaryGrade, Sum, l.gross()}),
              QStringList({"32.00", "420.00", "457.00", "467.00"}));
    // The flag lives in the shared context, not in the sheet, so it is put back here. The next
    // recomputation then gives 10 % of 420.
    hv::ctx().pfEdited = false;
    sheet->recomputeRow(r);
    EXPECT_EQ(sheet->cellText(r, PF), "42.00");
}

// Grade 500 and insurance 200 remain visible in their cells, yet salary with grade and the sum
// both stay at the bare salary of 1000.
TEST_P(TotalsTest, TemporaryStaffCountNoGradeFundOrInsurance)
{
    auto sheet = loaded(1);
    const int r = rowOf(*sheet, 2);
    sheet->setAmount(r, Grade, 500);
    sheet->setAmount(r, Ins, 200);
    sheet->recomputeRow(r);
    EXPECT_EQ(cells(*sheet, r, {Grade, SalaryGrade, PF, Ins, Sum}),
              QStringList({"500.00", "1000.00", "0.00", "200.00", "1000.00"}));
}

TEST_P(TotalsTest, SavedTotalHoldsForOneRecomputationWithMonths)
{
    auto sheet = loaded(1);
    const SheetLayout &l = sheet->layout();
    const int r = rowOf(*sheet, 4); // gross 5000, festival 700, dress 300
    ASSERT_EQ(sheet->cellText(r, l.total()), "6000.00");
    sheet->setEditing(true);
    // 45000 is far from the formula's 5000 + 700 + 300 = 6000, so the cell shows which of the two
    // was used.
    sheet->setPendingSavedTotal(45000);
    sheet->recomputeRow(r);
    EXPECT_EQ(sheet->cellText(r, l.total()), "45000.00");
    EXPECT_EQ(sheet->cellText(r, l.net()), "45000.00");
    sheet->recomputeRow(r);
    EXPECT_EQ(sheet->cellText(r, l.total()), "6000.00") << "the saved total is used once";

    hv::ctx().partCalcApplying = true;
    sheet->setPendingSavedTotal(45000);
    sheet->recomputeRow(r);
    EXPECT_EQ(sheet->cellText(r, l.total()), "6000.00") << "the part-month calculator writes the formula";
    hv::ctx().partCalcApplying = false;

    sheet->inputs().months = 0;
    // Even with a saved total pending, months 0 takes the formula: 0 x 5000 + 700 + 300 = 1000.
    sheet->setPendingSavedTotal(45000);
    sheet->recomputeRow(r);
    EXPECT_EQ(sheet->cellText(r, l.total()), "1000.00") << "months 0: festival and dress only";
}

TEST_P(TotalsTest, MonthsZeroLeavesFestivalAndDress)
{
    auto sheet = loaded(0);
    const SheetLayout &l = sheet->layout();
    for (int tid : {1, 2, 3, 4}) {
        const int r = rowOf(*sheet, tid);
        EXPECT_EQ(sheet->row(r).amount(l.total()), sheet->row(r).amount(l.festival()) + sheet->row(r).amount(l.dress()))
            << tid;
    }
}

TEST_P(TotalsTest, SubtotalsAreTheSumsOfTheirRowsAndTheTotalOfTheNets)
{
    auto sheet = loaded(1);
    const SheetLayout &l = sheet->layout();
    const int first = subtotalOf(*sheet, 1), second = subtotalOf(*sheet, 2);
    ASSERT_EQ(first, 2);
    ASSERT_EQ(second, 6);

    // The retiree: M 30000, 10 days served, charged 20000.
    EXPECT_EQ(cell(*sheet, 3, l.addDeduct()), "-20000.00");
    EXPECT_EQ(sheet->cellText(second, l.addDeduct()), "-20000.00");

    // Captures by reference, so the second call checks the sheet as edited.
    const auto checkSums = [&] {
        for (int s : {first, second}) {
            for (int c = SheetLayout::FirstAmount; c <= l.net(); ++c) {
                double sum = 0;
                // A staff row holds the index of its office's subtotal row, and the run ends at
                // the first row that points elsewhere.
                for (int r = s + 1; r < sheet->rowCount() && sheet->row(r).subtotalRow == s; ++r)
                    sum += sheet->row(r).amount(c);
                EXPECT_DOUBLE_EQ(sheet->row(s).amount(c), hv::RoundPaisa(sum)) << "subtotal " << s << " column " << c;
            }
        }
        // The sheet total is checked against the two subtotals' nets, not against the staff rows.
        EXPECT_DOUBLE_EQ(sheet->total(), hv::RoundPaisa(sheet->row(first).amount(l.net()) +
                                                        sheet->row(second).amount(l.net())));
        EXPECT_EQ(sheet->totalText(), hv::FormatMoney(sheet->total()));
    };
    checkSums();

    // An edit in the first office, then its office and the sheet are recomputed.
    const int r = rowOf(*sheet, 2);
    sheet->setAmount(r, Salary, 2500);
    // Recomputation goes from the row to its office and then to the sheet, since each level sums
    // the one below. Salary in the first office becomes 300 + 2500 = 2800.
    sheet->recomputeRow(r);
    sheet->columnTotal(sheet->row(r).subtotalRow);
    sheet->grandTotal();
    EXPECT_EQ(sheet->cellText(first, Salary), "2800.00");
    checkSums();

    // Rows 0 and 1 belong to no office: nothing is written.
    const SheetRow separator = sheet->row(1);
    sheet->columnTotal(1);
    sheet->columnTotal(0);
    // The separator was copied before the two calls; a reference would compare the row with
    // itself.
    EXPECT_EQ(sheet->row(1).amounts, separator.amounts);
    EXPECT_EQ(sheet->cellText(1, Salary), "");
}

} // namespace

HV_DB_TEST_SUITE(TotalsTest);
