#include "error.h"
#include "money.h"

#include <QString>

#include <gtest/gtest.h>

#include "qstring_print.h"

#include <cmath>
#include <cstdint>
#include <limits>

using namespace hv;

TEST(Money, RoundPaisaHalfAwayFromZeroOnDecimalValue)
{
    const std::pair<double, double> cases[] = {
        {2.675, 2.68},     {1.005, 1.01},     {8033.335, 8033.34}, {-2.675, -2.68},  {0.285, 0.29},
        {1.045, 1.05},     {0.125, 0.13},     {-0.125, -0.13},     {1.004999, 1.0},  {2.674999, 2.67},
        {9.995, 10.0},     {-9.995, -10.0},   {999.995, 1000.0},   {123.0, 123.0},   {0.1, 0.1},
        {1e20, 1e20},      {12345678.905, 12345678.91},            {0.005, 0.01},    {0.0049, 0.0},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(RoundPaisa(in), out) << in;
    // Rounding to nothing never leaves a negative zero behind.
    EXPECT_FALSE(std::signbit(RoundPaisa(-0.001)));
    EXPECT_FALSE(std::signbit(RoundPaisa(-0.0)));
    EXPECT_TRUE(std::isinf(RoundPaisa(std::numeric_limits<double>::infinity())));
}

TEST(Money, RoundWholeHalfToEven)
{
    const std::pair<double, double> cases[] = {
        {2.5, 2},   {3.5, 4},   {0.5, 0},     {1.5, 2},         {-2.5, -2},  {-3.5, -4},
        {2.49, 2},  {2.51, 3},  {-2.51, -3},  {2.4999999, 2},   {7.0, 7},    {1e16 + 2, 1e16 + 2},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(RoundWhole(in), out) << in;
    EXPECT_FALSE(std::signbit(RoundWhole(-0.4)));
}

TEST(Money, Formats)
{
    // "0.00", "#,##0.00" and "#,##.00" (no digit before the point while the rupees are 0).
    struct Case {
        double value;
        const char *plain;
        const char *grouped;
        const char *noZero;
    };
    const Case cases[] = {
        {0, "0.00", "0.00", ".00"},
        {0.5, "0.50", "0.50", ".50"},
        {0.004, "0.00", "0.00", ".00"},
        {0.995, "1.00", "1.00", "1.00"},
        {-0.5, "-0.50", "-0.50", "-.50"},
        {2.675, "2.68", "2.68", "2.68"},
        {8033.335, "8033.34", "8,033.34", "8,033.34"},
        {-0.001, "0.00", "0.00", ".00"},
        {100, "100.00", "100.00", "100.00"},
        {-100, "-100.00", "-100.00", "-100.00"},
        {999.999, "1000.00", "1,000.00", "1,000.00"},
        {123456, "123456.00", "123,456.00", "123,456.00"},
        {-1234.5, "-1234.50", "-1,234.50", "-1,234.50"},
        {1234567.5, "1234567.50", "1,234,567.50", "1,234,567.50"},
        {999999999.99, "999999999.99", "999,999,999.99", "999,999,999.99"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(FormatMoney(c.value), QString::fromLatin1(c.plain)) << c.value;
        EXPECT_EQ(FormatMoneyGrouped(c.value), QString::fromLatin1(c.grouped)) << c.value;
        EXPECT_EQ(FormatMoneyGroupedNoZero(c.value), QString::fromLatin1(c.noZero)) << c.value;
    }
}

// Amounts that are whole paisa are written without a floating-point
// conversion: the text must be the one the conversion writes, at every size.
TEST(Money, WholePaisaWriteAsTheConversionDoes)
{
    const double edges[] = {-0.0, 0.01, -0.01, 0.07, 0.1, 0.29, 1.005 - 0.005, 19.99, -19.99, 1e9 + 0.01,
                            123456789012.34, -98765432109.87, 9999999999999.99, 1e13 - 0.01};
    for (double v : edges)
        EXPECT_EQ(FormatMoney(v), QString::asprintf("%.2f", v == 0 ? 0.0 : v)) << v;
    // A sweep of paisa over small, middle and large amounts, both signs.
    for (std::int64_t base : {std::int64_t(0), std::int64_t(123456), std::int64_t(98765432100), std::int64_t(99999999999000)})
        for (std::int64_t p = base; p < base + 2000; p += 7)
            for (double v : {double(p) / 100, -double(p) / 100})
                ASSERT_EQ(FormatMoney(v), QString::asprintf("%.2f", v == 0 ? 0.0 : v)) << p;
}

TEST(Money, ValReadsLeadingNumber)
{
    const std::pair<const char *, double> cases[] = {
        {"12abc", 12},   {"", 0},        {" -3.5x", -3.5}, {"1e3", 1000},   {"2.5E-1", 0.25}, {"1e", 1},
        {"1e+", 1},      {"  \t42", 42}, {"+7", 7},        {".", 0},        {".5", 0.5},      {"12.", 12},
        {"1.2.3", 1.2},  {"1,000", 1},   {"abc", 0},       {"-", 0},        {"1 2", 1},       {"007", 7},
        {"-0.00", 0},    {"1e-999", 0},  {"8033.335", 8033.335},
    };
    for (const auto &[text, value] : cases)
        EXPECT_EQ(Val(QString::fromLatin1(text)), value) << text;
    try {
        Val(u"1e999");
        ADD_FAILURE() << "no overflow";
    } catch (const AppError &e) {
        EXPECT_EQ(e.number(), ErrOverflow);
    }
}

// Each case against the exact decimal result, rounded once, half away from zero.
TEST(Money, ArithmeticOnWholePaisa)
{
    // The release net at half: 1355.08 - 123.45 = 1231.63, half of it 615.815 -> 615.82
    // (the doubles alone give 615.8149999999999 and so 615.81).
    const Money net = Money::of(1355.08) - Money::of(123.45);
    EXPECT_EQ(net.paisa(), 123163);
    EXPECT_EQ(net.percent(50).paisa(), 61582);
    EXPECT_EQ(net.percent(50).text(), QStringLiteral("615.82"));
    EXPECT_EQ(PercentOfMoney(SubtractMoney(1355.08, 123.45), 50), 615.82);

    EXPECT_EQ((Money::of(0.1) + Money::of(0.2)).value(), 0.3);
    EXPECT_EQ((Money::of(0.1) + Money::of(0.2)).text(), QStringLiteral("0.30"));
    EXPECT_EQ(AddMoney(0.1, 0.2), 0.3);

    struct Case {
        double amount;
        std::initializer_list<double> times;
        std::initializer_list<double> over;
        std::int64_t paisa;
    };
    const Case cases[] = {
        {-0.005, {}, {}, -1},
        {0.005, {}, {}, 1},
        {1000.00, {33.33}, {100}, 33330},     // 333.3
        {1234.56, {33.33}, {100}, 41148},     // 411.478848
        {0.15, {33.33}, {100}, 5},            // 0.049995 -> 0.05
        {-1231.63, {50}, {100}, -61582},      // -615.815 away from zero
        {25000, {17}, {30}, 1416667},         // 14166.666... days of a month
        {1.01, {3}, {2}, 152},                // 1.515
        {100, {1}, {3}, 3333},
        {200, {1}, {3}, 6667},
        {0.01, {0.5}, {}, 1},                 // half a paisa up
        {-0.01, {0.5}, {}, -1},
        {8033.335, {}, {}, 803334},
        {999999999999.99, {}, {}, 99999999999999},
        {12345.67, {2.5, 12}, {100, 12}, 30864},  // 308.64175
    };
    for (const Case &c : cases)
        EXPECT_EQ(Money::of(c.amount).scaled(c.times, c.over).paisa(), c.paisa) << c.amount;

    Money sum;
    for (int i = 0; i < 100000; ++i)
        sum += Money::of(0.01);
    EXPECT_EQ(sum.paisa(), 100000);
    EXPECT_EQ(sum.value(), 1000.0);
    EXPECT_EQ(sum.text(), QStringLiteral("1000.00"));

    // Whole rupees, half to even on the exact paisa.
    const std::pair<double, double> whole[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.51, -4}, {1231.50, 1232}, {0.49, 0}};
    for (const auto &[in, out] : whole)
        EXPECT_EQ(Money::of(in).wholeRupees().value(), out) << in;
    EXPECT_EQ(Money::of(-0.001).text(), QStringLiteral("0.00"));
    EXPECT_EQ(Money::of(-1234.5).text(), QStringLiteral("-1234.50"));
}

TEST(Money, WhatCannotBeHeldIsAnError)
{
    auto overflows = [](auto &&f) {
        try {
            f();
        } catch (const AppError &e) {
            return e.number() == ErrOverflow;
        }
        return false;
    };
    EXPECT_TRUE(overflows([] { Money::of(std::numeric_limits<double>::infinity()); }));
    EXPECT_TRUE(overflows([] { Money::of(std::numeric_limits<double>::quiet_NaN()); }));
    EXPECT_TRUE(overflows([] { Money::of(1e300); }));
    EXPECT_TRUE(overflows([] { FormatMoney(std::numeric_limits<double>::infinity()); }));
    EXPECT_TRUE(overflows([] { Money::fromPaisa(std::numeric_limits<std::int64_t>::max()) + Money::of(1); }));
    // Beyond whole paisa nothing is written: no 304-digit text.
    EXPECT_TRUE(overflows([] { FormatMoney(1e300); }));
    EXPECT_TRUE(overflows([] { FormatMoney(-1e20); }));
    EXPECT_TRUE(overflows([] { FormatMoneyGrouped(1e300); }));
    EXPECT_TRUE(overflows([] { FormatMoneyGroupedNoZero(1e300); }));
    // Every operation that leaves the range says so, the negation of the smallest amount too.
    constexpr std::int64_t Least = std::numeric_limits<std::int64_t>::min();
    EXPECT_TRUE(overflows([] { -Money::fromPaisa(Least); }));
    EXPECT_TRUE(overflows([] { Money::fromPaisa(Least) - Money::of(0.01); }));
    EXPECT_TRUE(overflows([] { Money::fromPaisa(Least + 1) * 2; }));
    EXPECT_TRUE(overflows([] { Money::fromPaisa(Least / 2) - Money::fromPaisa(Least / -2 + 1); }));
    EXPECT_EQ(Money::fromPaisa(Least).text(), QStringLiteral("-92233720368547758.08"));
    try {
        Money::of(5).scaled({1}, {0});
        ADD_FAILURE() << "no error";
    } catch (const AppError &e) {
        EXPECT_EQ(e.number(), ErrDivisionByZero);
    }
    // A big amount still formats in full.
    EXPECT_EQ(FormatMoney(9e16), QStringLiteral("90000000000000000.00"));
    EXPECT_EQ(FormatMoneyGrouped(-9e16), QStringLiteral("-90,000,000,000,000,000.00"));
}

TEST(Money, ExactFormulaRoundsOnceAtTheEnd)
{
    // 100.01 for 15 of 30 days is 50.005 exactly: half a paisa, up.
    EXPECT_EQ(ExactMoney::of(100.01).times(15).over(30).rounded().paisa(), 5001);
    // 3 months less 10 days of 1000.01 plus 0.005 of a part: 3000.03 - 333.336666... = 2666.693333...
    const ExactMoney m = ExactMoney::of(1000.01);
    EXPECT_EQ(m.times(3).minus(m.times(10).over(30)).rounded().paisa(), 266669);
    // Two thirds and a third of a paisa add up to the paisa itself.
    const ExactMoney p = ExactMoney(Money::fromPaisa(1));
    EXPECT_EQ(p.times(2).over(3).plus(p.over(3)).rounded().paisa(), 1);
    EXPECT_EQ(ExactMoney::of(-0.01).over(2).rounded().paisa(), -1);
    EXPECT_EQ(ExactMoney::of(0.03).over(7).rounded().paisa(), 0); // 0.43 paisa
}

TEST(Money, WholeRupeesOfAnExactValueHalfToEven)
{
    // 2.5 -> 2, 3.5 -> 4, on the exact value: 5 over 2 and 7 over 2.
    const std::pair<std::pair<double, double>, double> cases[] = {
        {{5, 2}, 2}, {{7, 2}, 4}, {{-5, 2}, -2}, {{1000.01, 2}, 500}, {{1001, 2}, 500}, {{1003, 2}, 502},
        {{100, 3}, 33}, {{0.99, 1}, 1},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(ExactMoney::of(in.first).over(in.second).roundedWhole().value(), out) << in.first << "/" << in.second;
}

// A listing's amount texts: each as FormatMoney writes it, -0 apart from 0, the
// same text whenever an amount comes back, also after the table of texts grew.
TEST(AmountTexts, EachAmountReadsAsFormattedWhateverComesBefore)
{
    AmountTexts text(FormatMoney);
    const double fixed[] = {0.0, -0.0, 1500, 1500.005, -12.5, 1e9, 0.01, 2499.995};
    for (int pass = 0; pass < 2; ++pass) {
        for (double a : fixed)
            EXPECT_EQ(text(a), FormatMoney(a)) << a;
        // Some thousand distinct amounts between the passes, well past the first table's room.
        for (int i = 0; i < 1000; ++i)
            EXPECT_EQ(text(i * 12.25), FormatMoney(i * 12.25)) << i;
    }
}
