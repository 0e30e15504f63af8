/*
 * Checks the pay figures worked out from a PayInput under a PayRule. The first two tests stay in
 * memory: they vary one worked example and compare all nine figures, then look at rounding. The
 * last one stores the same example in the database, reads it back through payColumns() and
 * payInputOf(), and expects matching results.
 */
#include "reports/common/currentpay.h"

#include "calendar/money.h"
#include "frame/sql.h"
#include "staff/legacy_strings.h"
#include "support/dbtest.h"

#include <gtest/gtest.h>

using namespace hv;
using namespace hv::reports;

namespace {

// With the default rule this gives R = 8 * 50 % = 4 and M = 50 + 5 + 5 + 2 + 4 + 2 + 4 = 72. The
// festival 50 is reported as F but is not part of M, and the second allowance, 30, is not counted.
PayInput worked()
{
    PayInput in;
    in.status = staff::StatusPermanent;
    in.salary = 50;
    in.grade = 5;
    in.pf = 5;
    in.ins = 2;
    in.allowances = {4, 30};
    in.hmValue = 2;
    in.festival = 50;
    in.headTeacher = true;
    in.local = true;
    in.rAll = 8;
    in.forLocal = 50;
    in.remoteOffice = true;
    return in;
}

// The cases fill this by position, so the order of the fields must stay as it is.
struct Expect {
    double S, G, P, I, A, H, R, F, M;
};

void expectPay(const CurrentPay &p, const Expect &e)
{
    EXPECT_DOUBLE_EQ(p.S, e.S);
    EXPECT_DOUBLE_EQ(p.G, e.G);
    EXPECT_DOUBLE_EQ(p.P, e.P);
    EXPECT_DOUBLE_EQ(p.I, e.I);
    EXPECT_DOUBLE_EQ(p.A, e.A);
    EXPECT_DOUBLE_EQ(p.H, e.H);
    EXPECT_DOUBLE_EQ(p.R, e.R);
    EXPECT_DOUBLE_EQ(p.F, e.F);
    EXPECT_DOUBLE_EQ(p.M(), e.M);
}

} // namespace

TEST(CurrentPay, EachReportRuleOnTheWorkedExample)
{
    const PayRule fourMonthly; // permanent-only grade, head teachers only, A1, festival
    struct Case {
        const char *what;
        PayInput in;
        PayRule rule;
        Expect e;
    };
    std::vector<Case> cases;
    cases.push_back({"permanent head teacher, local, remote office", worked(), fourMonthly,
                     {50, 5, 5, 2, 4, 2, 4, 50, 72}});
    PayInput temp = worked();
    temp.status = staff::StatusTemporary;
    cases.push_back({"temporary: no grade, fund or insurance", temp, fourMonthly, {50, 0, 0, 0, 4, 2, 4, 50, 60}});
    PayInput relief = worked();
    relief.status = staff::StatusRelief;
    cases.push_back({"relief likewise", relief, fourMonthly, {50, 0, 0, 0, 4, 2, 4, 50, 60}});
    PayInput notHead = worked();
    notHead.headTeacher = false;
    // Far larger than the other amounts, so that an H paid by mistake would stand out: M is 70
    // without it and 570 with it.
    notHead.hmValue = 500;
    cases.push_back({"not a head teacher draws no H", notHead, fourMonthly, {50, 5, 5, 2, 4, 0, 4, 50, 70}});
    PayRule always = fourMonthly;
    always.headTeacherOnly = false;
    cases.push_back({"H for everyone under the annual rule", notHead, always, {50, 5, 5, 2, 4, 500, 4, 50, 570}});
    PayInput notLocal = worked();
    notLocal.local = false;
    cases.push_back({"not local draws the whole rAll", notLocal, fourMonthly, {50, 5, 5, 2, 4, 2, 8, 50, 76}});
    PayInput notRemote = worked();
    notRemote.remoteOffice = false;
    cases.push_back({"office not remote", notRemote, fourMonthly, {50, 5, 5, 2, 4, 2, 0, 50, 68}});
    PayRule noFestival = fourMonthly;
    // F drops to 0 while M stays at 72, which shows that the festival amount is kept out of the
    // sum.
    noFestival.withFestival = false;
    cases.push_back({"without festival", worked(), noFestival, {50, 5, 5, 2, 4, 2, 4, 0, 72}});
    PayRule details = always;
    details.gradeForPermanentOnly = false;
    details.allowances = 2;
    cases.push_back({"every status draws grade; two allowances", temp, details, {50, 5, 5, 2, 34, 2, 4, 50, 102}});

    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        expectPay(currentPay(c.in, c.rule), c.e);
    }
    const CurrentPay p = currentPay(worked(), fourMonthly);
    // SG is 50 + 5; SGPI adds the fund 5 and the insurance 2.
    EXPECT_DOUBLE_EQ(p.SG(), 55);
    EXPECT_DOUBLE_EQ(p.SGPI(), 62);
    // The result lists as many allowances as the rule asks for, not as many as the input holds.
    EXPECT_EQ(p.allowances, (QList<double>{4}));
    EXPECT_EQ(currentPay(worked(), details).allowances, (QList<double>{4, 30}));
}

TEST(CurrentPay, RemoteShareIsRoundedOnceSoRowsAddUp)
{
    // 33.33 % of 10.00 is 3.333: the row carries 3.33, and so do the sums.
    EXPECT_DOUBLE_EQ(remoteAllowance(true, true, 10, 33.33), 3.33);
    EXPECT_DOUBLE_EQ(remoteAllowance(true, true, 0.05, 50), 0.03); // half a paisa goes away from zero
    // Not local gives the whole amount whatever the percentage; an office that is not remote gives
    // 0 even to a local teacher.
    EXPECT_DOUBLE_EQ(remoteAllowance(true, false, 10, 33.33), 10);
    EXPECT_DOUBLE_EQ(remoteAllowance(false, true, 10, 33.33), 0);

    PayInput in = worked();
    in.forLocal = 33.33;
    in.rAll = 10;
    const CurrentPay p = currentPay(in, PayRule{});
    EXPECT_DOUBLE_EQ(p.R, 3.33);
    // The worked 72 less its R of 4 plus the rounded 3.33; four months of that are 285.32.
    EXPECT_DOUBLE_EQ(p.M(), 71.33);
    EXPECT_DOUBLE_EQ(timesPaisa(p.M(), 4), 285.32);
    double sum = 0;
    // Three rounded shares make 9.99. Summing the raw 3.333 would give 9.999, printed as 10.00,
    // which the rows do not add up to.
    for (int i = 0; i < 3; ++i)
        sum = addPaisa(sum, p.R);
    EXPECT_EQ(FormatMoney(sum), QStringLiteral("9.99"));
}

namespace {

class CurrentPayDbTest : public hv::test::DbTest {};

} // namespace

TEST_P(CurrentPayDbTest, ReadsTheRowItsPostAndItsOfficeWithNullsAsZero)
{
    exec(db(), "INSERT INTO TLevel (SN, Name, rAll, ForLocal) VALUES (1, 'a', 8, 50)");
    exec(db(), "INSERT INTO School (SID, Name, RemoteSchool) VALUES (1, 's', 1)");
    exec(db(),
         "INSERT INTO TeacherInfo (TID, SID, Level, Status, Salary, Grade, PF, Ins, A1, A2, HMValue, HM, IsLocal, Festival) "
         "VALUES (1, 1, 1, ?, 50, 5, 5, 2, 4, 30, 2, 1, 1, 50)",
         staff::StatusPermanent);
    // Nulls everywhere and an office that is not in the register.
    exec(db(), "INSERT INTO TeacherInfo (TID, SID, Level) VALUES (2, 9, 1)");
    // The LEFT JOIN keeps the second teacher, whose office 9 does not exist, and the ORDER BY
    // fixes which record is rs[0] and which rs[1].
    const QString sql = QStringLiteral("SELECT t.TID, %1 FROM TeacherInfo t INNER JOIN TLevel l ON l.SN = t.Level "
                                       "LEFT JOIN School s ON s.SID = t.SID ORDER BY t.TID")
                            .arg(payColumns(2));
    const QList<QSqlRecord> rs = rows(db(), sql);
    ASSERT_EQ(rs.size(), 2);
    PayRule rule;
    rule.allowances = 2;
    expectPay(currentPay(payInputOf(rs[0], 2), rule), {50, 5, 5, 2, 34, 2, 4, 50, 102});
    // The level still offers an rAll of 8, but without an office row there is no remote flag, so R
    // is 0 as well.
    expectPay(currentPay(payInputOf(rs[1], 2), rule), {0, 0, 0, 0, 0, 0, 0, 0, 0});
    // Without a count payInputOf() takes one allowance, although the record carries two.
    EXPECT_EQ(payInputOf(rs[0]).allowances, (QList<double>{4}));
}

HV_DB_TEST_SUITE(CurrentPayDbTest);
