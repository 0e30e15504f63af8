/*
 * Turns a staff member's pay and salary-row sums into withheld amounts, tax and net pay. On the
 * period path, CalcStaffDeductions fills a row with the parameters from readTaxParams, showTax may
 * swap its tax, and putDeductions writes its cells; closeStaffList then ends the list. The annual
 * path groups the salary rows through annualTaxesSql and works each group out in annualTaxOf. Both
 * paths get their tax from slabTax, and no function here keeps state between calls.
 */
#include "letters/deductions.h"

#include "calendar/error.h"
#include "calendar/money.h"
#include "frame/sql.h"
#include "release/queries.h"
#include "schema/table.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace hv::letters {

namespace {

const QString TotalRowLabel = QStringLiteral("hDdf /sd");
const QString SeparatorFirst = QStringLiteral("========");

} // namespace

TaxParams::Limits TaxParams::limits(const QString &mStatus) const
{
    if (mStatus == Unmarried)
        return {l0Single, l1Single, l2Single};
    return {l0Couple, l1Couple, l2Couple};
}

TaxParams readTaxParams(const QSqlDatabase &db)
{
    const auto r = firstRow(db, TaxParamsSql);
    TaxParams p;
    if (!r)
        return p;
    // All ten are tested before the first is copied, so one empty parameter stops the list instead
    // of taxing with a rate or limit of 0.
    for (int i = 0; i < 10; ++i)
        if (r->value(i).isNull())
            throw AppError(94, QStringLiteral("Invalid use of Null"));
    // The targets stand in the column order of TaxParamsSql; changing one order without the other
    // would load values into the wrong parameters.
    double *to[] = {&p.sst, &p.rate1, &p.rate2, &p.rate3, &p.l0Single, &p.l1Single, &p.l2Single,
                    &p.l0Couple, &p.l1Couple, &p.l2Couple};
    for (int i = 0; i < 10; ++i)
        *to[i] = doubleOr(r->value(i));
    return p;
}

namespace {

// The part of y above the limits.
ExactMoney above(const ExactMoney &y, std::initializer_list<double> below)
{
    // Goes negative when y is below the limits, so slabTax and socialSecurity test the sign first.
    // An empty list leaves y whole, which is how slabPart taxes a full slab.
    ExactMoney part = y;
    for (const double limit : below)
        part = part.minus(ExactMoney::decimal(limit));
    return part;
}

// rate % of the part of y above the limits, rounded once.
Money slabPart(double rate, const ExactMoney &y, std::initializer_list<double> below)
{
    return above(y, below).times(rate).over(100).rounded();
}

// The slab tax of an income held exactly (a year's income worked out of a period's).
Money slabTax(const ExactMoney &y, const QString &mStatus, const TaxParams &p)
{
    // l1 and l2 are widths of slabs, not thresholds. With the default parameters an unmarried
    // income of 800000 leaves 100000 above all three limits: 30000 at 30 %, plus 40000 on the full
    // 200000, plus 10000 on the full 100000, 80000 in all. Income up to l0 has no slab tax.
    const TaxParams::Limits l = p.limits(mStatus);
    if (above(y, {l.l0, l.l1, l.l2}).sign() > 0)
        return slabPart(p.rate3, y, {l.l0, l.l1, l.l2}) + slabPart(p.rate2, ExactMoney::decimal(l.l2), {}) +
               slabPart(p.rate1, ExactMoney::decimal(l.l1), {});
    if (above(y, {l.l0, l.l1}).sign() > 0)
        return slabPart(p.rate1, ExactMoney::decimal(l.l1), {}) + slabPart(p.rate2, y, {l.l0, l.l1});
    if (above(y, {l.l0}).sign() > 0)
        return slabPart(p.rate1, y, {l.l0});
    return {};
}

// S(y), not rounded by itself.
ExactMoney socialSecurity(const ExactMoney &y, const QString &mStatus, const TaxParams &p)
{
    // Income over l0 is charged on l0 alone: with the default parameters any unmarried income
    // above 400000 gives 1 % of 400000, 4000.
    const double l0 = p.limits(mStatus).l0;
    return (above(y, {l0}).sign() > 0 ? ExactMoney::decimal(l0) : y).times(p.sst).over(100);
}

} // namespace

double CalcSlabTax(double y, const QString &mStatus, const TaxParams &p)
{
    return slabTax(ExactMoney::decimal(y), mStatus, p).value();
}

double socialSecurityTax(double y, const QString &mStatus, const TaxParams &p)
{
    return socialSecurity(ExactMoney::decimal(y), mStatus, p).rounded().value();
}

StaffDeductionRow CalcStaffDeductions(const StaffDeductionInput &in, const TaxParams &p)
{
    if (in.months == 0)
        throw AppError(11, QStringLiteral("Division by zero"));
    StaffDeductionRow r;
    // The monthly amounts count twice, for the two shares. koshAmt is a yearly amount, so the
    // period takes months twelfths of it.
    const Money pf = ExactMoney::decimal(in.pf).times(2).times(in.pfMonths).rounded();
    const Money ins = ExactMoney::decimal(in.ins).times(2).times(in.insMonths).rounded();
    const Money fund = ExactMoney::decimal(in.koshAmt).times(in.months).over(12).rounded();
    r.pf = pf.value();
    r.ins = ins.value();
    r.fund = fund.value();
    // From the pay as its cell shows it, so the printed taxable amount adds up.
    const Money taxable = Money::of(in.nTotal) - pf - ins - fund;
    r.taxable = taxable.value();
    // The year's income as an exact fraction: taxable / months x 12.
    const ExactMoney y = ExactMoney(taxable).over(in.months).times(12);
    r.sst = socialSecurity(y, in.mStatus, p).times(in.months).over(12).rounded().value();
    r.periodTax = ExactMoney(slabTax(y, in.mStatus, p)).times(in.months).over(12).rounded().value();
    showTax(r, in.nTotal, r.periodTax);
    return r;
}

void showTax(StaffDeductionRow &row, double nTotal, double tax)
{
    row.tax = RoundPaisa(tax);
    // Starts from nTotal on each call, so a row can be given another tax without the first being
    // taken off as well. periodTax is left as it was.
    Money net = Money::of(nTotal);
    for (const double d : {row.pf, row.ins, row.sst, row.tax, row.fund})
        net -= Money::of(d);
    row.net = net.value();
}

double premiumAllowance(double premium, double insWithheld)
{
    double p = RoundPaisa(premium);
    if (p >= 25000)
        p = 25000;
    // A premium of 20000 with 6000 withheld passes 25000 and gives 15400; with 4000 withheld it
    // stays 20000. A premium of 0 gives 0, however much was withheld.
    if (p > 0 && p + insWithheld >= 25000)
        return 15400;
    return p;
}

double annualTaxOf(const AnnualTaxInput &in, const TaxParams &p)
{
    const Money pfa = ExactMoney::decimal(in.pf).times(2).times(in.pfMonths).rounded();
    const Money insa = ExactMoney::decimal(in.ins).times(2).times(in.insMonths).rounded();
    // koshAmt comes off whole here, where the period row takes only its months' share.
    const Money k = Money::of(in.koshAmt);
    const Money a = Money::of(premiumAllowance(in.insAmt, insa.value()));
    return CalcSlabTax((ExactMoney::decimal(in.nTotal).minus(pfa).minus(insa).minus(k).minus(a)).rounded().value(),
                       in.mStatus, p);
}

QString paidMonthsColumns()
{
    // A CASE without ELSE yields NULL for the unpaid rows, and AVG skips NULL. PF of 3000 in two
    // one-month rows and 0 in a third gives 3000 and 2 months, not 2000 and 3.
    return QStringLiteral("AVG(CASE WHEN p.PF <> 0 THEN p.PF END), SUM(CASE WHEN p.PF <> 0 THEN p.MC ELSE 0 END), "
                          "AVG(CASE WHEN p.Ins <> 0 THEN p.Ins END), SUM(CASE WHEN p.Ins <> 0 THEN p.MC ELSE 0 END)");
}

release::Conditions paidAtBank(const QString &date, int bid)
{
    release::Conditions c;
    c.add(QStringLiteral("t.BID = ?"), {bid});
    // One set of the date's staff, not a look-up per staff member.
    c.add(QStringLiteral("t.TID IN (SELECT x.TID FROM SalaryProfile x WHERE x.Tdate = ?)"), {date});
    return c;
}

release::SqlPart annualTaxesSql(const release::Conditions &staff)
{
    release::Conditions where;
    where.add(QStringLiteral("t.TID = p.TID"));
    where.add(QStringLiteral("COALESCE(t.Stop, 0) <> 1"));
    where.add(QStringLiteral("COALESCE(t.Retire, 0) <> 1"));
    where.add({staff.joined(), staff.params()});
    // The monthly amounts average over the rows that paid them, with those rows' months.
    return {QStringLiteral("SELECT t.TID, t.MStatus, t.KoshAmt, t.InsAmt, SUM(p.NTotal), ")
                + paidMonthsColumns() +
                // The salary rows drive the join, each finding its staff member by key:
                // SQLite would otherwise scan the salary rows once per staff member.
                QStringLiteral(" FROM SalaryProfile p CROSS JOIN TeacherInfo t%1 "
                               "GROUP BY t.TID, t.MStatus, t.KoshAmt, t.InsAmt")
                    .arg(where.where()),
            where.params()};
}

QHash<int, double> annualTaxes(const QSqlDatabase &db, const release::Conditions &staff, const TaxParams &p)
{
    QHash<int, double> out;
    const release::SqlPart sql = annualTaxesSql(staff);
    QSqlQuery q = exec(db, sql.sql, sql.params);
    while (q.next()) {
        // Read by position: the order must follow the SELECT of annualTaxesSql, with the four
        // columns of paidMonthsColumns last.
        AnnualTaxInput in;
        in.mStatus = textOr(q.value(1));
        in.koshAmt = doubleOr(q.value(2));
        in.insAmt = doubleOr(q.value(3));
        in.nTotal = doubleOr(q.value(4));
        in.pf = doubleOr(q.value(5));
        in.pfMonths = doubleOr(q.value(6));
        in.ins = doubleOr(q.value(7));
        in.insMonths = doubleOr(q.value(8));
        out.insert(intOr(q.value(0)), annualTaxOf(in, p));
    }
    return out;
}

double CalcAnnualTax(const QSqlDatabase &db, int tid)
{
    release::Conditions c;
    c.add(QStringLiteral("t.TID = ?"), {tid});
    return annualTaxes(db, c, readTaxParams(db)).value(tid, 0.0);
}

void putDeductions(QStringList &cells, const StaffColumns &c, double nTotal, const StaffDeductionRow &row)
{
    // The cells must already be as many as the list's columns, since indexing does not lengthen
    // the list.
    cells[c.nTotal] = reports::money(nTotal);
    cells[c.pf] = reports::money(row.pf);
    cells[c.ins] = reports::money(row.ins);
    cells[c.fund] = reports::money(row.fund);
    cells[c.sst] = reports::money(row.sst);
    cells[c.taxable] = reports::money(row.taxable);
    cells[c.tax] = reports::money(row.tax);
    cells[c.net] = reports::money(row.net);
}

double closeStaffList(reports::ListBuilder &b, const StaffColumns &c)
{
    // Worked out before a closing row is added, so both separators get the same runs.
    const QList<int> runs = reports::runs(b.list(), 12);
    auto separator = [&] {
        reports::ReportLine &l = b.addSeparator(runs);
        l.cells[0] = SeparatorFirst;
    };
    separator();
    b.addTotal({{c.label, TotalRowLabel}});
    const double net = b.grandSums().value(c.net);
    separator();
    return net;
}

} // namespace hv::letters
