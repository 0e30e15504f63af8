/*
 * Turns the register's values for one staff member into a month's pay. payColumns supplies the
 * SELECT list, payInputOf reads the row by column name or payInputAt by position, and currentPay
 * applies a report's PayRule to the result. Query and reader must be given the same allowance
 * count. Amounts are rounded before they are added, so the totals are sums of whole paisa.
 */
#include "reports/common/currentpay.h"

#include "calendar/money.h"
#include "frame/sql.h"
#include "staff/legacy_strings.h"

#include <QStringList>

namespace hv::reports {

double addPaisa(double a, double b)
{
    return AddMoney(a, b);
}

// Multiplying as Money keeps binary fractions out: 0.10 times 3 gives 0.30, where plain doubles
// give 0.30000000000000004.
double timesPaisa(double amount, int times)
{
    return (Money::of(amount) * times).value();
}

namespace {

double sumOf(std::initializer_list<double> amounts)
{
    Money sum;
    for (const double a : amounts)
        sum += Money::of(a);
    return sum.value();
}

} // namespace

double CurrentPay::SG() const
{
    return addPaisa(S, G);
}

double CurrentPay::SGPI() const
{
    return sumOf({S, G, P, I});
}

// F is not part of the month even when the rule counts the festival; a caller that wants it adds
// it separately.
double CurrentPay::M() const
{
    return sumOf({S, G, P, I, A, H, R});
}

double remoteAllowance(bool remoteOffice, bool local, double rAll, double forLocal)
{
    if (!remoteOffice)
        return 0;
    // With rAll 1000 and forLocal 25, local staff get 250 and others 1000.
    return local ? PercentOfMoney(rAll, forLocal) : RoundPaisa(rAll);
}

CurrentPay currentPay(const PayInput &in, const PayRule &rule)
{
    CurrentPay p;
    const bool drawsGrade = !rule.gradeForPermanentOnly || in.status == staff::StatusPermanent;
    p.S = RoundPaisa(in.salary);
    if (drawsGrade) {
        p.G = RoundPaisa(in.grade);
        p.P = RoundPaisa(in.pf);
        p.I = RoundPaisa(in.ins);
    }
    // A count of 0 or less still reads A1. There is no upper limit here: value(n) yields 0 past
    // the end of the input, so a count of 3 over a single allowance gives A1, 0, 0.
    const int counted = rule.allowances <= 1 ? 1 : rule.allowances;
    Money sum;
    for (int n = 0; n < counted; ++n) {
        // Rounded one by one before adding: two allowances of 100.004 make 200.00, as the rows
        // show, not 200.01.
        const double a = RoundPaisa(in.allowances.value(n));
        p.allowances << a;
        sum += Money::of(a);
    }
    p.A = sum.value();
    if (!rule.headTeacherOnly || in.headTeacher)
        p.H = RoundPaisa(in.hmValue);
    p.R = remoteAllowance(in.remoteOffice, in.local, in.rAll, in.forLocal);
    if (rule.withFestival)
        p.F = RoundPaisa(in.festival);
    return p;
}

QString payColumns(int allowances)
{
    // The order is what payInputAt relies on and the aliases are what payInputOf looks up, so a
    // change here must be made in both readers and in FixedPayColumns.
    QStringList c{QStringLiteral("t.Status AS PayStatus"), QStringLiteral("t.Salary AS PaySalary"),
                  QStringLiteral("t.Grade AS PayGrade"), QStringLiteral("t.PF AS PayPF"),
                  QStringLiteral("t.Ins AS PayIns"), QStringLiteral("t.HMValue AS PayHMValue"),
                  QStringLiteral("t.Festival AS PayFestival"), QStringLiteral("t.HM AS PayHM"),
                  QStringLiteral("t.IsLocal AS PayIsLocal"), QStringLiteral("l.rAll AS PayRAll"),
                  QStringLiteral("l.ForLocal AS PayForLocal"), QStringLiteral("s.RemoteSchool AS PayRemote")};
    // The register has eight allowance columns.
    for (int n = 1; n <= qBound(1, allowances, 8); ++n)
        c << QStringLiteral("t.A%1 AS PayA%1").arg(n);
    return c.join(QStringLiteral(", "));
}

namespace {
constexpr int FixedPayColumns = 12; // before the allowances
}

int payColumnCount(int allowances)
{
    // Uses the same 1 to 8 limit as payColumns. For 2 allowances the result is 14, so a caller's
    // own columns after them start at index 14.
    return FixedPayColumns + qBound(1, allowances, 8);
}

PayInput payInputAt(const Row &r, int allowances)
{
    PayInput in;
    in.status = r.text(0);
    in.salary = r.number(1);
    in.grade = r.number(2);
    in.pf = r.number(3);
    in.ins = r.number(4);
    in.hmValue = r.number(5);
    in.festival = r.number(6);
    in.headTeacher = r.flag(7);
    in.local = r.flag(8);
    in.rAll = r.number(9);
    in.forLocal = r.number(10);
    in.remoteOffice = r.flag(11);
    // Allowances follow the fixed columns: A1 is at index 12, A2 at 13.
    for (int n = 0; n < qBound(1, allowances, 8); ++n)
        in.allowances << r.number(FixedPayColumns + n);
    return in;
}

// Reading by alias lets these columns stand anywhere in the query, unlike payInputAt, which needs
// them first.
PayInput payInputOf(const QSqlRecord &r, int allowances)
{
    PayInput in;
    in.status = textOr(r.value(QStringLiteral("PayStatus")));
    in.salary = doubleOr(r.value(QStringLiteral("PaySalary")));
    in.grade = doubleOr(r.value(QStringLiteral("PayGrade")));
    in.pf = doubleOr(r.value(QStringLiteral("PayPF")));
    in.ins = doubleOr(r.value(QStringLiteral("PayIns")));
    in.hmValue = doubleOr(r.value(QStringLiteral("PayHMValue")));
    in.festival = doubleOr(r.value(QStringLiteral("PayFestival")));
    in.headTeacher = flag(r.value(QStringLiteral("PayHM")));
    in.local = flag(r.value(QStringLiteral("PayIsLocal")));
    in.rAll = doubleOr(r.value(QStringLiteral("PayRAll")));
    in.forLocal = doubleOr(r.value(QStringLiteral("PayForLocal")));
    in.remoteOffice = flag(r.value(QStringLiteral("PayRemote")));
    for (int n = 1; n <= qBound(1, allowances, 8); ++n)
        in.allowances << doubleOr(r.value(QStringLiteral("PayA%1").arg(n)));
    return in;
}

} // namespace hv::reports
