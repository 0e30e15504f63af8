/*
 * Checks the tax and deduction arithmetic on its own, with no database or window. Inputs go in as
 * plain structs together with default TaxParams, and the results are compared with hand-worked
 * figures. The slab and social security taxes come first, then the rows built from them for a
 * period, and last the annual tax.
 */
#include "letters/deductions.h"

#include "calendar/error.h"
#include "calendar/money.h"

#include <gtest/gtest.h>

using namespace hv::letters;

namespace {

const QString Married = QStringLiteral("ljjflxt");

} // namespace

TEST(Deductions, SlabTaxesOfTheWorkedExamples)
{
    const TaxParams p;
    struct Case {
        double income;
        // A reference is enough even for the temporaries in the table: bound in a braced
        // aggregate, they live as long as the array.
        const QString &status;
        double tax;
    };
    // Unmarried limits: nothing up to 400000, 10 % on the next 100000, 20 % on the next 200000,
    // then 30 %. So 800000 gives 10000 + 40000 + 30000 = 80000. For a couple the 10 % band starts
    // at 450000.
    const Case cases[] = {
        {400000, Unmarried, 0},     {450000, Unmarried, 5000},  {500000, Unmarried, 10000},
        {600000, Unmarried, 30000}, {700000, Unmarried, 50000}, {800000, Unmarried, 80000},
        {450000, Married, 0},       {500000, Married, 5000},
        // anything but exactly "cljjflxt" takes the couple limits
        {450000, QString(), 0},     {450000, QStringLiteral("cljjflxt "), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.income);
        EXPECT_DOUBLE_EQ(CalcSlabTax(c.income, c.status, p), c.tax);
    }
    // One per cent of the income, but of no more than the first 400000, so 900000 still gives
    // 4000.
    EXPECT_DOUBLE_EQ(socialSecurityTax(400000, Unmarried, p), 4000);
    EXPECT_DOUBLE_EQ(socialSecurityTax(900000, Unmarried, p), 4000);
    EXPECT_DOUBLE_EQ(socialSecurityTax(300000, Unmarried, p), 3000);
}

TEST(Deductions, OneMonthAndFourMonthRows)
{
    const TaxParams p;
    for (int months : {1, 4}) {
        SCOPED_TRACE(months);
        StaffDeductionInput in;
        in.nTotal = 30000.0 * months;
        in.pf = 2000;
        in.ins = 200;
        in.pfMonths = in.insMonths = in.months = months;
        in.koshAmt = 12000;
        in.mStatus = Unmarried;
        // The monthly fund and insurance amounts are doubled, and a twelfth of koshAmt is taken
        // per month: 30000 - 4000 - 400 - 1000 = 24600. Over twelve months that is 295200, below
        // the first limit, so the tax is 0 for one month and for four.
        const StaffDeductionRow r = CalcStaffDeductions(in, p);
        EXPECT_DOUBLE_EQ(r.pf, 4000.0 * months);
        EXPECT_DOUBLE_EQ(r.ins, 400.0 * months);
        EXPECT_DOUBLE_EQ(r.fund, 1000.0 * months);
        EXPECT_DOUBLE_EQ(r.taxable, 24600.0 * months);
        EXPECT_DOUBLE_EQ(r.sst, 246.0 * months);
        EXPECT_DOUBLE_EQ(r.tax, 0);
        EXPECT_DOUBLE_EQ(r.net, 24354.0 * months);
    }
}

TEST(Deductions, TheNetFollowsTheTaxShownAndEveryCellIsRoundedOnce)
{
    const TaxParams p;
    StaffDeductionInput in;
    in.nTotal = 70000.005;
    in.pf = 1000.333;
    in.ins = 0;
    in.pfMonths = in.insMonths = in.months = 1;
    in.koshAmt = 1000;
    StaffDeductionRow r = CalcStaffDeductions(in, p);
    // 12 x (70000.005 - 2000.67 - 83.33) is above the couple's first band: a period tax.
    EXPECT_GT(r.periodTax, 0);
    EXPECT_DOUBLE_EQ(r.net, hv::RoundPaisa(70000.01 - r.pf - r.ins - r.sst - r.tax - r.fund));
    // Puts another tax into the finished row and works the net out again from it, leaving the
    // other deductions as they were.
    showTax(r, in.nTotal, 0);
    EXPECT_DOUBLE_EQ(r.tax, 0);
    EXPECT_DOUBLE_EQ(r.net, hv::RoundPaisa(70000.01 - 2000.67 - 83.33 - r.sst));
}

TEST(Deductions, AMonthCountOfZeroStopsTheList)
{
    StaffDeductionInput in;
    // The month counts are left unset. The calculation must end in an error instead of returning a
    // row built on no months.
    in.nTotal = 1000;
    try {
        CalcStaffDeductions(in, TaxParams());
        FAIL() << "no error";
    } catch (const hv::AppError &e) {
        EXPECT_EQ(e.number(), 11);
    }
}

TEST(Deductions, PremiumAllowance)
{
    // The premium fills what the withheld insurance leaves of 25000: 25000 - 9600 = 15400. A
    // premium of 10000 stays below that and counts in full; 16000 is cut to 15400.
    EXPECT_DOUBLE_EQ(premiumAllowance(30000, 9600), 15400);
    EXPECT_DOUBLE_EQ(premiumAllowance(10000, 9600), 10000);
    EXPECT_DOUBLE_EQ(premiumAllowance(16000, 9600), 15400);
    EXPECT_DOUBLE_EQ(premiumAllowance(0, 9600), 0);
    EXPECT_DOUBLE_EQ(premiumAllowance(30000, 0), 15400); // capped at 25000, which reaches the limit alone
}

TEST(Deductions, AnnualTaxDeductsTheFundsAndThePremium)
{
    AnnualTaxInput in;
    in.nTotal = 700000;
    in.pf = 2000;
    // The monthly figure counts twice, 2 x 2000 x 12, and the same holds for insurance. koshAmt,
    // by contrast, is a yearly amount and is deducted whole.
    in.pfMonths = 12;     // 48000 withheld
    in.ins = 400;
    in.insMonths = 12;    // 9600 withheld
    in.koshAmt = 12000;
    in.insAmt = 16000;    // with 9600 it reaches 25000: 15400
    in.mStatus = Unmarried;
    // 700000 - 48000 - 9600 - 12000 - 15400 = 615000: 10000 + 20 % of 115000
    EXPECT_DOUBLE_EQ(annualTaxOf(in, TaxParams()), 33000);
}
