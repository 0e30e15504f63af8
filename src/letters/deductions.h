#pragma once
// What is withheld from a staff member's pay before it reaches the bank: the
// provident fund and insurance (both shares), the citizen investment fund, the
// social-security tax and the income tax by slabs, from the salary rows the
// salary sheet wrote. The staff bank list and the deposit list build their
// rows and their closing total row here.
#include "release/queries.h"
#include "reports/common/reportlist.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace hv::letters {

// The marital status that takes the single limits; anything else takes the couple's.
inline const QString Unmarried = QStringLiteral("cljjflxt");

// The tax parameters of the single TaxRate row.
struct TaxParams {
    double sst = 1, rate1 = 10, rate2 = 20, rate3 = 30;
    double l0Single = 400000, l1Single = 100000, l2Single = 200000;
    double l0Couple = 450000, l1Couple = 100000, l2Couple = 200000;

    struct Limits {
        double l0, l1, l2;
    };
    Limits limits(const QString &mStatus) const;
};

// The defaults when TaxRate has no row; a parameter present but empty throws
// (94, "Invalid use of Null") so the list stops with the error box.
TaxParams readTaxParams(const QSqlDatabase &db);
inline const QString TaxParamsSql = QStringLiteral(
    "SELECT SST, TDS1, TDS2, TDS3, SSTLimitS, TDS1LimitS, TDS2LimitS, SSTLimitC, TDS1LimitC, TDS2LimitC "
    "FROM TaxRate ORDER BY SN");

// The slab tax of an annual income.
double CalcSlabTax(double income, const QString &mStatus, const TaxParams &p);
// The social-security tax of an annual income, to the paisa (the period row takes it unrounded).
double socialSecurityTax(double income, const QString &mStatus, const TaxParams &p);

struct StaffDeductionInput {
    double nTotal = 0;
    double pf = 0;
    double pfMonths = 0;
    double ins = 0;
    double insMonths = 0;
    double months = 0;
    double koshAmt = 0;
    QString mStatus;
};

struct StaffDeductionRow {
    double pf = 0, ins = 0, fund = 0, sst = 0, taxable = 0, tax = 0, net = 0;
    double periodTax = 0; // the period's share of the annual slab tax
};

// The period row with the given tax shown (the caller's choice: the period
// share, the annual tax or 0). Every cell rounded once; the net is NTotal less
// the rounded cells. A month count of 0 throws (11, "Division by zero").
StaffDeductionRow CalcStaffDeductions(const StaffDeductionInput &in, const TaxParams &p);
// The same row showing another tax: the net follows it.
void showTax(StaffDeductionRow &row, double nTotal, double tax);

// The premium allowance: the own premium capped at 25000, or 15400 once it and
// the insurance withheld reach 25000.
double premiumAllowance(double premium, double insWithheld);

struct AnnualTaxInput {
    double nTotal = 0;
    double pf = 0, pfMonths = 0;
    double ins = 0, insMonths = 0;
    double koshAmt = 0, insAmt = 0;
    QString mStatus;
};
double annualTaxOf(const AnnualTaxInput &in, const TaxParams &p);

// Over a staff member's salary rows p: the average PF of the rows that pay it
// with those rows' months, and the same for Ins (four columns).
QString paidMonthsColumns();

// The annual tax of every staff member the conditions (on TeacherInfo t) pick,
// from one grouped query over all their salary rows; stopped and retired staff
// have none.
release::SqlPart annualTaxesSql(const release::Conditions &staff);
QHash<int, double> annualTaxes(const QSqlDatabase &db, const release::Conditions &staff, const TaxParams &p);
// The staff with a salary row of the date whose account is at the bank.
release::Conditions paidAtBank(const QString &date, int bid);
// One staff member's annual tax; 0 for a stopped or retired one or one without salary rows.
double CalcAnnualTax(const QSqlDatabase &db, int tid);

// Where the deduction cells stand in a staff list.
struct StaffColumns {
    int label;     // the total row's "hDdf /sd"
    int nTotal, pf, ins, fund, sst, taxable, tax, net;
    QList<int> money() const { return {nTotal, pf, ins, fund, sst, taxable, tax, net}; }
};

// The row's money cells, each as written once.
void putDeductions(QStringList &cells, const StaffColumns &c, double nTotal, const StaffDeductionRow &row);

// The separator, total and separator rows that close a staff list. The total
// row sums the cells above it; returns the net total.
double closeStaffList(reports::ListBuilder &b, const StaffColumns &c);

} // namespace hv::letters
