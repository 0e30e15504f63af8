// The record side's rules that need no database: the pay computation, the
// field rules and the subject codes.
#include "staff/staffrecord.h"

#include "calendar/bscalendar.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using namespace hv::staff;

// In order salary, perGrade, ins and a1, as the expected rows below show: 500 comes back as
// perGrade, while the grade column carries the 1000 passed to computePay.
const ScaleRow Scale{20000, 500, 400, 1000};

// An empty scale means the post has no scale row. An empty lower means the fund is reckoned on the
// post's own salary: 10 % of 20000 + 1000 is 2100. LowerPost{15000} puts 15000 in its place,
// giving 1600, and LowerPost{} is a lower post without a salary, which brings the fund to 0. The
// last two must stay distinct.
struct PayCase {
    const char *what;
    std::optional<ScaleRow> scale;
    QString status;
    std::optional<LowerPost> lower;
    PayColumns expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of PayCase.
// Without it a failing case is printed as raw bytes.
void PrintTo(const PayCase &c, std::ostream *os)
{
    *os << c.what;
}

class PayTable : public ::testing::TestWithParam<PayCase> {};

TEST_P(PayTable, FromTheScaleRow)
{
    const PayCase &c = GetParam();
    // The grade of 1000 and the hmValue of 250 are the same for every row and come through even
    // without a scale row, where the other columns are 0.
    EXPECT_EQ(computePay(c.scale, c.status, c.lower, 1000, 250), c.expected) << c.what;
}

// Columns: salary, grade, perGrade, pf, ins, a1, hmValue.
INSTANTIATE_TEST_SUITE_P(
    Staff, PayTable,
    ::testing::Values(
        PayCase{"permanent", Scale, StatusPermanent, std::nullopt, {20000, 1000, 500, 2100, 400, 1000, 250}},
        PayCase{"permanent on a lower post's base",
                Scale,
                StatusPermanent,
                LowerPost{15000},
                {20000, 1000, 500, 1600, 400, 1000, 250}},
        PayCase{"permanent, lower post without scale row",
                Scale,
                StatusPermanent,
                LowerPost{},
                {20000, 1000, 500, 0, 400, 1000, 250}},
        PayCase{"temporary", Scale, StatusTemporary, std::nullopt, {20000, 1000, 500, 0, 0, 1000, 250}},
        PayCase{"relief", Scale, StatusRelief, std::nullopt, {20000, 1000, 500, 0, 0, 1000, 250}},
        PayCase{"contract", Scale, StatusContract, std::nullopt, {20000, 1000, 500, 0, 0, 1000, 250}},
        PayCase{"other", Scale, StatusOther, std::nullopt, {20000, 1000, 500, 0, 0, 1000, 250}},
        PayCase{"permanent, post without scale row", std::nullopt, StatusPermanent, std::nullopt,
                {0, 1000, 0, 0, 0, 0, 250}}));

TEST(StaffRules, PaisaOfTheFund)
{
    // 10 % of 20000.55 + 0.5 is 2000.105: to the paisa, half away from zero.
    const PayColumns pay = computePay(ScaleRow{20000.55, 0, 0, 0}, StatusPermanent, std::nullopt, 0.5, 0);
    // 2000.105 has no exact binary form, so plainly rounding the double could end at 2000.10.
    EXPECT_DOUBLE_EQ(pay.pf, 2000.11);
}

TEST(StaffRules, HeadTeacherDefaultByOfficeClass)
{
    // The amounts are compared as text, so the two decimals are part of the rule.
    EXPECT_EQ(headTeacherDefault(ClassPrimary), "200.00");
    EXPECT_EQ(headTeacherDefault(ClassLowerSecondary), "300.00");
    EXPECT_EQ(headTeacherDefault(ClassSecondary), "500.00");
    EXPECT_EQ(headTeacherDefault(ClassHigherSecondary), "500.00");
    EXPECT_EQ(headTeacherDefault(ClassBasic), "0.00");
    EXPECT_EQ(headTeacherDefault(ClassOffice), "0.00");
    EXPECT_EQ(headTeacherDefault(QString()), "0.00");
}

TEST(StaffRules, DatesOnLeaving)
{
    // The pay-from date never stands before the appointment date.
    EXPECT_EQ(payFromDate("2075÷04÷01", "2075÷03÷30"), "2075÷04÷01");
    // An empty pay-from box takes the appointment date.
    EXPECT_EQ(payFromDate("2075÷04÷01", EmptyDate), "2075÷04÷01");
    EXPECT_EQ(payFromDate("2075÷04÷01", "2076÷01÷01"), "2076÷01÷01");
    // The retirement default goes only into an empty box, and only from a real birth date.
    EXPECT_EQ(retirementDate("2030÷01÷15", EmptyDate), hv::AddBSDays("2030÷01÷15", RetirementAfterDays));
    EXPECT_EQ(retirementDate("2030÷01÷15", "2090÷01÷01"), "2090÷01÷01");
    // UntouchedDate counts as a filled box, so no default replaces it; only EmptyDate lets one in.
    EXPECT_EQ(retirementDate("2030÷01÷15", UntouchedDate), UntouchedDate);
    EXPECT_EQ(retirementDate(EmptyDate, EmptyDate), EmptyDate);
}

TEST(StaffRules, BoxesOnLeaving)
{
    // Leading zeros go, and an empty box becomes "0", not an empty text.
    EXPECT_EQ(panOnLeave("000123"), "123");
    EXPECT_EQ(panOnLeave(""), "0");
    EXPECT_EQ(accountOnLeave(""), "...");
    EXPECT_EQ(accountOnLeave("12-3"), "12-3");
    EXPECT_EQ(remarksOnLeave(""), "===");
    EXPECT_EQ(remarksOnLeave("x"), "x");
}

TEST(StaffRules, Defaults)
{
    StaffForm f;
    applyDefaults(f);
    EXPECT_EQ(f.status, StatusPermanent);
    EXPECT_EQ(f.tCode, "0");
    EXPECT_EQ(f.remarks, "===");
    // The same form goes through a second time with its fields filled: defaults may only fill
    // gaps, never overwrite what was entered.
    f.status = StatusRelief;
    f.tCode = "T-1";
    f.remarks = "r";
    applyDefaults(f);
    EXPECT_EQ(f.status, StatusRelief);
    EXPECT_EQ(f.tCode, "T-1");
    EXPECT_EQ(f.remarks, "r");
}

TEST(StaffRules, SubjectCodes)
{
    const QStringList subjects{"001 Math", "005 Science", "007 English"};
    // A code is the number at the start of the item without its leading zeros, so "001 Math" gives
    // 1. No subjects give "0", which subjectsOfCodes reads back as an empty list.
    EXPECT_EQ(subjectCodes({"001 Math", "007 English"}), "1,7");
    EXPECT_EQ(subjectCodes({}), "0");
    // The result follows the order of the subject list, not of the codes: "7,1" still puts Math
    // first. A code that matches no subject, such as 9 below, is dropped.
    EXPECT_EQ(subjectsOfCodes(subjects, "7,1"), (QStringList{"001 Math", "007 English"}));
    EXPECT_EQ(subjectsOfCodes(subjects, "0"), QStringList{});
    EXPECT_EQ(subjectsOfCodes(subjects, "9"), QStringList{});
    EXPECT_EQ(itemKey("012 Name"), 12);
    EXPECT_EQ(itemKey(" "), 0);
    EXPECT_EQ(itemKey(""), 0);
}

} // namespace
