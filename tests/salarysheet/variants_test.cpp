// The sheet variants on the one sheet core: provident fund only, allowances
// only, increased grade only and promotion arrears; each with its selection,
// its cells and its own row recomputation, and the core's totals.
#include "fixture.h"

#include "calendar/money.h"
#include "salarysheet/partmonth.h"
#include "salarysheet/rules/variants.h"
#include "salarysheet/sheetgrid.h"

#include <functional>

// Staff rows are written with designated initializers; the fields left out keep their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

using namespace salarysheet_test;
using hv::FormatMoney;

constexpr int Salary = SheetLayout::Salary, Grade = SheetLayout::Grade, SalaryGrade = SheetLayout::SalaryGrade,
              PF = SheetLayout::PF, Ins = SheetLayout::Ins, Sum = SheetLayout::Sum, HM = SheetLayout::HMValue,
              A1 = SheetLayout::FirstAllowance;

class VariantTest : public SheetTest {
protected:
    void SetUp() override
    {
        SheetTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addHeadings(2);
        addOffice(1, 1, Primary, "First", 100);
        addOffice(2, 1, Basic, "Second", 200);
        addOffice(3, 1, OtherClass, "Other", 300);
        addOffice(4, 1, Primary, "Held", 400, 1);
        addPost(1, Primary, true);
        addPost(2, Primary, false);
        setRates(10, QStringLiteral("Percent"));
    }

    void setPerGrade(int tid, double g)
    {
        hv::exec(db(), "UPDATE TeacherInfo SET PerGrade = ? WHERE TID = ?", g, tid);
    }

    static QStringList cells(const SalarySheet &sheet, int tid, const QList<int> &columns)
    {
        QStringList out;
        for (int c : columns)
            out << cell(sheet, tid, c);
        return out;
    }

    static QList<int> listed(const SalarySheet &sheet)
    {
        QList<int> tids;
        for (int r = 0; r < sheet.rowCount(); ++r)
            if (sheet.row(r).isStaff())
                tids << sheet.row(r).tid;
        return tids;
    }

    // Every office subtotal is the sum of its staff rows, the sheet total the sum of the subtotals' nets.
    static void expectTotalsAgree(const SalarySheet &sheet)
    {
        const SheetLayout &l = sheet.layout();
        double total = 0;
        for (int s = 0; s < sheet.rowCount(); ++s) {
            if (!sheet.row(s).isSubtotal())
                continue;
            for (int c = SheetLayout::FirstAmount; c <= l.net(); ++c) {
                double sum = 0;
                for (int r = s + 1; r < sheet.rowCount() && sheet.row(r).isStaff(); ++r)
                    sum += sheet.row(r).amount(c);
                EXPECT_EQ(FormatMoney(sheet.row(s).amount(c)), FormatMoney(sum)) << "office " << sheet.row(s).sid
                                                                                  << " column " << c;
            }
            total += sheet.row(s).amount(l.net());
        }
        EXPECT_EQ(sheet.totalText(), FormatMoney(total));
    }

    void edit(SalarySheet &sheet, int tid, int column, double value)
    {
        const int r = rowOf(sheet, tid);
        ASSERT_GE(r, 0);
        sheet.setAmount(r, column, value);
        sheet.recomputeRow(r);
        sheet.columnTotal(sheet.row(r).subtotalRow);
        sheet.grandTotal();
    }
};

// --- provident fund only ---------------------------------------------------------

TEST_P(VariantTest, ProvidentFundOnlyPaysTheStoredFundLessTheDaysNotServed)
{
    struct Case {
        int tid;
        QVariant rdate, edate, adate;
        QString deduction, net;
    } cases[] = {
        {1, bs(2080, 4, 11), EmptyDateBS, EmptyDateBS, "-666.67", "333.33"}, // retires 10 days after From
        {2, To, EmptyDateBS, EmptyDateBS, "-0.00", "1000.00"},              // retiring on To is no deduction
        {3, EmptyDateBS, bs(2080, 4, 6), bs(2080, 4, 11), "-166.67", "833.33"}, // pay-from beats appointment
        {4, EmptyDateBS, EmptyDateBS, bs(2080, 4, 16), "-500.00", "500.00"},
    };
    for (const Case &c : cases) {
        Staff s;
        s.tid = c.tid;
        s.salary = 20000;
        s.grade = 700;
        s.pf = 1000;
        s.ins = 300;
        s.rdate = c.rdate;
        s.edate = c.edate;
        s.adate = c.adate;
        addStaff(s);
    }
    Staff t;
    t.tid = 9;
    t.status = StatusTemporary;
    t.pf = 1000;
    addStaff(t);

    auto sheet = makeSheet();
    ASSERT_TRUE(sheet->load(providentFundOnlyRule()));
    const SheetLayout &l = sheet->layout();
    EXPECT_EQ(listed(*sheet), (QList<int>{1, 2, 3, 4})) << "temporary staff are not listed";
    for (const Case &c : cases)
        EXPECT_EQ(cells(*sheet, c.tid, {l.addDeduct(), l.net()}), (QStringList{c.deduction, c.net})) << c.tid;
    EXPECT_EQ(cells(*sheet, 1, {Salary, Grade, SalaryGrade, PF, Ins, Sum, HM, l.allowanceSum(), l.gross(),
                                 l.festival(), l.total()}),
              (QStringList{"0.00", "0.00", "1000.00", "1000.00", "0.00", "1000.00", "0.00", "0.00", "1000.00",
                           "0.00", "1000.00"}));
    expectTotalsAgree(*sheet);

    // Editing the fund cell recomputes the fund columns, total and net; the deduction stays.
    edit(*sheet, 2, PF, 1200);
    EXPECT_EQ(cells(*sheet, 2, {SalaryGrade, PF, Sum, l.gross(), l.total(), l.addDeduct(), l.net()}),
              (QStringList{"1200.00", "1200.00", "1200.00", "1200.00", "1200.00", "-0.00", "1200.00"}));
    expectTotalsAgree(*sheet);

    // The dress cell is closed here; the calculator pays the fund of the days whole.
    const int r = rowOf(*sheet, 2);
    EXPECT_EQ(sheet->cellColour(r, l.dress()), ColourSheet);
    EXPECT_EQ(sheet->cellColour(r, l.festival()), ColourEditable);
    sheet->inputs().months = 4;
    EXPECT_EQ(sheet->monthsOf(r), 1);
    sheet->recomputeRow(r);
    EXPECT_EQ(sheet->cellText(r, l.total()), "4800.00");
    sheet->markPartMonth(r);
    sheet->recomputeRow(r);
    EXPECT_EQ(sheet->cellText(r, l.total()), "1200.00");
}

TEST_P(VariantTest, EveryVariantButTheReloadAsksForASchoolLevel)
{
    addStaff(Staff{.tid = 1});
    for (const SheetRule *rule : {&providentFundOnlyRule(), &allowancesOnlyRule(), &increasedGradeOnlyRule(),
                                  &promotionArrearsRule()}) {
        prompts.clear();
        auto sheet = makeSheet();
        sheet->inputs().basicOffices = sheet->inputs().secondaryOffices = false;
        EXPECT_FALSE(sheet->load(*rule));
        EXPECT_EQ(prompts.texts(Kind::Critical), QStringList{MsgSelectSchoolLevel});
    }
}

// --- allowances only ----------------------------------------------------------------

TEST_P(VariantTest, AllowancesOnlyPaysOneAllowanceForTheOptionsMonths)
{
    addStaff(Staff{.tid = 1, .salary = 20000.0, .grade = 500.0, .pf = 2000.0, .hmValue = 500.0});
    addStaff(Staff{.tid = 2, .status = StatusTemporary, .salary = 15000.0});
    addStaff(Staff{.tid = 3, .sid = 4, .status = Relief, .hmValue = 400.0}); // a held office

    struct Case {
        bool other;
        double months, amount;
        QStringList one, two; // HM, first allowance, allowance sum, gross, total, net
    } cases[] = {
        {false, 0, 0, {"0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}, {"0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}},
        {false, 3, 0,
         {"1500.00", "0.00", "1500.00", "1500.00", "1500.00", "1500.00"},
         {"0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}},
        {true, 2, 750,
         {"0.00", "1500.00", "1500.00", "1500.00", "1500.00", "1500.00"},
         {"0.00", "1500.00", "1500.00", "1500.00", "1500.00", "1500.00"}},
    };
    for (const Case &c : cases) {
        auto sheet = makeSheet();
        sheet->inputs().allowance = AllowanceOptions{!c.other, c.other, c.months, c.amount};
        ASSERT_TRUE(sheet->load(allowancesOnlyRule()));
        const SheetLayout &l = sheet->layout();
        const QList<int> columns{HM, A1, l.allowanceSum(), l.gross(), l.total(), l.net()};
        EXPECT_EQ(listed(*sheet), (QList<int>{1, 2}));
        EXPECT_EQ(cells(*sheet, 1, columns), c.one) << c.months;
        EXPECT_EQ(cells(*sheet, 2, columns), c.two) << c.months;
        EXPECT_EQ(cells(*sheet, 1, {Salary, Grade, PF, Ins, l.festival(), l.dress(), l.addDeduct()}),
                  (QStringList{"0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}));
        expectTotalsAgree(*sheet);
    }

    // Held offices, every status.
    auto held = makeSheet();
    held->inputs().lockedOnly = true;
    held->inputs().allowance = AllowanceOptions{true, false, 2, 0};
    ASSERT_TRUE(held->load(allowancesOnlyRule()));
    EXPECT_EQ(listed(*held), (QList<int>{3}));
    EXPECT_EQ(cell(*held, 3, held->layout().net()), "800.00");

    // An edit keeps the total at the amount: the sheet's months box does not multiply it again.
    auto sheet = makeSheet();
    sheet->inputs().months = 4;
    sheet->inputs().allowance = AllowanceOptions{true, false, 3, 0};
    ASSERT_TRUE(sheet->load(allowancesOnlyRule()));
    const SheetLayout &l = sheet->layout();
    EXPECT_EQ(cell(*sheet, 1, l.total()), "1500.00");
    edit(*sheet, 1, l.dress(), 100);
    EXPECT_EQ(cells(*sheet, 1, {PF, l.gross(), l.total(), l.net()}),
              (QStringList{"0.00", "1500.00", "1600.00", "1600.00"}));
    EXPECT_EQ(sheet->monthsOf(rowOf(*sheet, 1)), 1);
    EXPECT_EQ(sheet->cellColour(rowOf(*sheet, 1), Salary), ColourSheet);
    EXPECT_EQ(sheet->cellColour(rowOf(*sheet, 1), HM), ColourEditable);
    expectTotalsAgree(*sheet);
}

// --- increased grade only ---------------------------------------------------------

TEST_P(VariantTest, IncreasedGradeOnlyPaysOneStepAndATenthOfItAsFund)
{
    setRates(20, QStringLiteral("Percent")); // the fund rule plays no part
    addStaff(Staff{.tid = 1, .post = 1, .salary = 20000.0});
    addStaff(Staff{.tid = 2, .post = 2, .salary = 20000.0});
    addStaff(Staff{.tid = 3, .post = 1, .rdate = bs(2080, 4, 11)});
    addStaff(Staff{.tid = 4, .post = 1});
    addStaff(Staff{.tid = 5, .post = 1, .status = StatusTemporary});
    for (int tid : {1, 2, 3, 5})
        setPerGrade(tid, 500);

    auto sheet = makeSheet();
    ASSERT_TRUE(sheet->load(increasedGradeOnlyRule()));
    const SheetLayout &l = sheet->layout();
    const QList<int> columns{Salary, Grade, SalaryGrade, PF, Sum, l.gross(), l.total(), l.addDeduct(), l.net()};
    EXPECT_EQ(listed(*sheet), (QList<int>{1, 2, 3, 4}));
    EXPECT_EQ(cells(*sheet, 1, columns), (QStringList{"0.00", "500.00", "500.00", "50.00", "550.00", "550.00",
                                                      "550.00", "-0.00", "550.00"}));
    EXPECT_EQ(cells(*sheet, 2, columns), (QStringList{"0.00", "0.00", "500.00", "50.00", "550.00", "550.00",
                                                      "550.00", "-0.00", "550.00"}))
        << "a post without AutoC pays the step without showing it";
    EXPECT_EQ(cells(*sheet, 3, {l.addDeduct(), l.net()}), (QStringList{"-33.33", "516.67"}));
    EXPECT_EQ(cells(*sheet, 4, {Grade, PF, l.net()}), (QStringList{"0.00", "0.00", "0.00"}));
    expectTotalsAgree(*sheet);

    // An edit keeps the step, also on a post without AutoC, and the 10 % fund.
    edit(*sheet, 2, Ins, 10);
    EXPECT_EQ(cells(*sheet, 2, {SalaryGrade, PF, Sum, l.total(), l.net()}),
              (QStringList{"500.00", "50.00", "560.00", "560.00", "560.00"}));
    edit(*sheet, 1, Ins, 0);
    EXPECT_EQ(cells(*sheet, 1, {SalaryGrade, PF, l.net()}), (QStringList{"500.00", "50.00", "550.00"}));
    expectTotalsAgree(*sheet);

    auto four = makeSheet();
    four->inputs().months = 4;
    ASSERT_TRUE(four->load(increasedGradeOnlyRule()));
    EXPECT_EQ(cell(*four, 1, l.total()), "2200.00");
}

// --- promotion arrears ---------------------------------------------------------------

TEST_P(VariantTest, ArrearsPayEachRiseForItsDaysPlusATenth)
{
    setRates(500, QStringLiteral("Value")); // would pay a fund on an arrears row
    struct Case {
        int tid;
        QVariant status;
        QList<std::pair<QString, double>> events; // date and rise
        QString arrears;
    } cases[] = {
        {1, StatusPermanent, {{bs(2080, 4, 12), 450}}, "330.00"},  // 450 / 30 x 20 + 10 %
        {2, StatusTemporary, {{bs(2080, 4, 12), 450}}, "330.00"},  // every status gets the 10 %
        {3, StatusPermanent, {{From, 450}}, "0.00"},               // on From: not counted
        {4, StatusPermanent, {{To, 450}}, "0.00"},                 // on the end date: 0 days
        {5, StatusPermanent, {{bs(2080, 4, 12), -300}}, "0.00"},   // a lowered pay
        {6, StatusPermanent, {{bs(2080, 4, 22), 300}, {bs(2080, 4, 12), 450}}, "440.00"}, // both paid
        {7, StatusPermanent, {{bs(2080, 3, 12), 450}}, "0.00"},    // before the period
    };
    for (const Case &c : cases) {
        addStaff(Staff{.tid = c.tid, .status = c.status, .salary = 20000.0, .grade = 500.0});
        for (const auto &[date, rise] : c.events)
            addPromotion(c.tid, date, 10000, 10000 + rise);
    }
    addStaff(Staff{.tid = 8, .salary = 20000.0});                       // no promotion: not listed
    addStaff(Staff{.tid = 9, .sid = 3, .salary = 20000.0});             // office class "cGo": never
    addPromotion(9, bs(2080, 4, 12), 10000, 10450);
    addStaff(Staff{.tid = 10, .salary = 1.0, .rdate = bs(2080, 4, 22)}); // retires inside: up to Rdate
    addPromotion(10, bs(2080, 4, 12), 10000, 10450);                     // 450 / 30 x 10 + 10 % = 165

    auto sheet = makeSheet();
    ASSERT_TRUE(sheet->load(promotionArrearsRule()));
    const SheetLayout &l = sheet->layout();
    EXPECT_EQ(listed(*sheet), (QList<int>{1, 2, 3, 4, 5, 6, 7, 10}));
    for (const Case &c : cases) {
        // Arrears are an amount added: none reads "0.00".
        EXPECT_EQ(cells(*sheet, c.tid, {l.addDeduct(), l.net()}), (QStringList{c.arrears, c.arrears})) << c.tid;
        EXPECT_EQ(cells(*sheet, c.tid, {Salary, Grade, SalaryGrade, PF, Sum, l.gross(), l.total()}),
                  QStringList(7, "0.00"))
            << c.tid;
    }
    EXPECT_EQ(cell(*sheet, 10, l.net()), "165.00");
    expectTotalsAgree(*sheet);

    // Editing a cell keeps the arrears as the amount added and pays no fund.
    edit(*sheet, 1, l.festival(), 5);
    EXPECT_EQ(cells(*sheet, 1, {PF, l.total(), l.net()}), (QStringList{"0.00", "5.00", "335.00"}));
    expectTotalsAgree(*sheet);

    // Empty period boxes give 0 everywhere.
    auto empty = makeSheet();
    empty->inputs().from = empty->inputs().to = QStringLiteral("====\u00F7==\u00F7==");
    ASSERT_TRUE(empty->load(promotionArrearsRule()));
    EXPECT_EQ(empty->totalText(), "0.00");
}

// The calculator divides a row's monthly items by the months its rule pays them
// for: one on provident-fund-only and allowances-only rows.
TEST_P(VariantTest, ThePartMonthCalculatorSpreadsOverTheMonthsOfTheRowsRule)
{
    addStaff(Staff{.tid = 1, .salary = 20000.0, .pf = 1000.0, .hmValue = 600.0});
    struct Case {
        const SheetRule *rule;
        int column;
        QString written, total;
    } cases[] = {
        {&mainSheetRule(), Salary, "2500.00", "11000.00"}, // 10000 for the days over 4 months, and its fund
        {&allowancesOnlyRule(), HM, "900.00", "900.00"},    // 3 months of 600: 1800, half of it
        {&providentFundOnlyRule(), PF, "500.00", "500.00"},
    };
    for (const Case &c : cases) {
        auto sheet = makeSheet();
        sheet->inputs().months = 4;
        sheet->inputs().allowance = AllowanceOptions{true, false, 3, 0};
        ASSERT_TRUE(sheet->load(*c.rule));
        SheetGrid grid(*sheet);
        grid.loaded();
        const int r = rowOf(*sheet, 1);
        PartMonthCalc calc;
        calc.build(*sheet, r, QStringLiteral("15"));
        ASSERT_TRUE(calc.apply(grid));
        EXPECT_EQ(sheet->cellText(r, c.column), c.written) << c.column;
        EXPECT_EQ(sheet->cellText(r, sheet->layout().total()), c.total) << c.column;
        // A later edit keeps the row's part-month total.
        sheet->recomputeRow(r);
        EXPECT_EQ(sheet->cellText(r, sheet->layout().total()), c.total) << c.column;
    }
}

// Each sheet's formula on amounts is worked on the exact decimal values and
// rounded once: a result of half a paisa (or half a rupee) is never a unit off.
TEST_P(VariantTest, AFormulaThatLandsOnAHalfRoundsOnceOnTheExactValue)
{
    const QString inHalfAMonth = hv::AddBSDays(From, 15);
    // A window of more than 60 days, and a promotion 60 days before its end.
    const QString longFrom = bs(2080, 2, 1);
    const QString sixtyBefore = hv::AddBSDays(longFrom, daysBetween(longFrom, To) - 60);
    struct Case {
        const char *name;
        const SheetRule *rule;
        int months;
        QString from;
        std::function<void()> staff;
        int column; // -1: the add/deduct column
        QString shown;
    } cases[] = {
        // (40860.40 + 966.34) - (37860.66 + 741.35) = 3224.73, for 15 days: 1612.365
        {"main sheet promotion", &mainSheetRule(), 1, From,
         [&] {
             addStaff(Staff{.tid = 1, .salary = 20000.0, .adate = inHalfAMonth});
             addPromotion(1, inHalfAMonth, 0, 0);
             hv::exec(db(), "UPDATE PIProfile SET PSalary = 37860.66, PGrade = 741.35, CSalary = 40860.40, "
                              "CGrade = 966.34");
         },
         -1, "-1612.37"},
        // 3 x 1500.01 less 15 days of it: 4500.03 - 750.005
        {"provident fund only", &providentFundOnlyRule(), 3, From,
         [&] { addStaff(Staff{.tid = 1, .pf = 1500.01, .rdate = inHalfAMonth}); }, -1, "-3750.03"},
        // 10 % of 15000.10 is the fund 1500.01
        {"increased grade only", &increasedGradeOnlyRule(), 3, From,
         [&] {
             addStaff(Staff{.tid = 1, .rdate = inHalfAMonth});
             setPerGrade(1, 15000.10);
         },
         -1, "-3750.03"},
        // 1002.50 / 30 x 60 = 2005, plus 10 %: 2205.5, to the even rupee
        {"promotion arrears", &promotionArrearsRule(), 1, longFrom,
         [&] {
             addStaff(Staff{.tid = 1, .salary = 20000.0});
             addPromotion(1, sixtyBefore, 10000, 11002.50);
         },
         -1, "2206.00"},
        // 3 x 333.335
        {"allowances only", &allowancesOnlyRule(), 1, From,
         [&] { addStaff(Staff{.tid = 1, .salary = 20000.0}); }, A1, "1000.01"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        hv::exec(db(), "DELETE FROM TeacherInfo");
        hv::exec(db(), "DELETE FROM PIProfile");
        c.staff();
        ASSERT_EQ(daysBetween(sixtyBefore, To), 60);
        auto sheet = makeSheet();
        sheet->inputs().months = c.months;
        sheet->inputs().from = c.from;
        sheet->inputs().allowance = AllowanceOptions{false, true, 3, 333.335};
        ASSERT_TRUE(sheet->load(*c.rule));
        const int column = c.column < 0 ? sheet->layout().addDeduct() : c.column;
        EXPECT_EQ(cell(*sheet, 1, column), c.shown);
        EXPECT_EQ(sheet->cellText(subtotalOf(*sheet, 1), column), c.shown);
        expectTotalsAgree(*sheet);
    }
}

} // namespace

HV_DB_TEST_SUITE(VariantTest);
