#include "error.h"
#include "money.h"

#include <QString>

#include <gtest/gtest.h>

#include "qstring_print.h"

#include <cmath>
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
