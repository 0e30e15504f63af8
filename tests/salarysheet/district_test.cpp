// A small generated district through the whole road: Show, Submit and Save.
// Every subtotal is the sum of its rows, the sheet total the sum of the
// subtotals, and what each office is paid the sum of the rows saved for it.
#include "fixture.h"

#include "calendar/money.h"
#include "district/district.h"
#include "district/payroll.h"
#include "district/releaseyear.h"

namespace {

using namespace salarysheet_test;

// Works on the sheet without its window. The class adds nothing to the base and only gives these
// cases a suite of their own.
class DistrictSheetTest : public SheetTest {};

// Follows the money through three stages: the rows loaded, the amounts submitted for each office
// and the rows saved.
TEST_P(DistrictSheetTest, NetsSubmittedAgreeWithTheRowsSaved)
{
    hv::district::DistrictPlan plan;
    plan.offices = 40;
    plan.staff = 500;
    const hv::district::District d = hv::district::generateDistrict(db(), plan);
    hv::district::PayrollPlan payPlan;
    // The raised shares are meant to bring retirements, pay starts and promotions into a small
    // district; the assertions below stop the test if one of them is missing.
    payPlan.retiringPercent = payPlan.payStartPercent = payPlan.promotedPercent = 8;
    const hv::district::Payroll pay = hv::district::generatePayroll(db(), d, payPlan);
    ASSERT_GT(pay.retiring, 0);
    ASSERT_GT(pay.payStarts, 0);
    ASSERT_GT(pay.promoted, 0);
    ASSERT_GT(pay.gradeBatch, 0);
    // The context must name the fiscal year the payroll was generated for, before the sheet is
    // loaded.
    hv::ctx().office.fYearLabel = payPlan.fiscalYear;

    host.festival = host.dress = true;
    auto sheet = makeSheet();
    SheetInputs &in = sheet->inputs();
    in.from = payPlan.from;
    in.to = payPlan.to;
    in.deductionPS = 500;
    in.deductionSS = 300;
    in.gradeMonths = 1;
    ASSERT_TRUE(sheet->load(mainSheetRule())) << prompts.texts(Kind::Error).join("; ").toStdString();
    const SheetLayout &l = sheet->layout();
    ASSERT_EQ(l.n, 3);

    QList<int> subtotals;
    int deducted = 0;
    double nets = 0;
    for (int r = 0; r < sheet->rowCount(); ++r) {
        const SheetRow &row = sheet->row(r);
        // Counted so that the check below shows that additions or deductions really occurred and
        // the sums were not taken over zeros alone.
        if (row.isStaff() && row.amount(l.addDeduct()) != 0)
            ++deducted;
        if (!row.isSubtotal())
            continue;
        subtotals << r;
        nets += row.amount(l.net());
        // An office's rows follow its subtotal row and point back to it through subtotalRow, so
        // the inner loop ends at the first row that belongs elsewhere.
        for (int c = SheetLayout::FirstAmount; c <= l.net(); ++c) {
            double sum = 0;
            for (int s = r + 1; s < sheet->rowCount() && sheet->row(s).subtotalRow == r; ++s)
                sum += sheet->row(s).amount(c);
            // Adding many doubles leaves small remainders, so the sum is rounded to the paisa
            // before it is compared.
            ASSERT_DOUBLE_EQ(row.amount(c), hv::RoundPaisa(sum)) << "office " << row.sid << " column " << c;
        }
    }
    // Guards the loop above, which would also pass if it had met no subtotal.
    ASSERT_GT(subtotals.size(), 20);
    EXPECT_GT(deducted, 0);
    EXPECT_DOUBLE_EQ(sheet->total(), hv::RoundPaisa(nets));

    sheet->submit();
    // The two lists run in parallel: the amount at position i belongs to the office at position i.
    const QStringList sids = hv::ctx().submittedSIDs.split(',');
    const QStringList amounts = hv::ctx().submittedAmounts.split(',');
    ASSERT_EQ(sids.size(), subtotals.size());

    // Two offices were paid already: the release holds them.
    for (const auto &[sid, tranId] : pay.releaseOfOffice.asKeyValueRange())
        host.numbers.insert(sid, OfficeRelease{tranId, false});
    // Positions 0 and 5 exist, since more than 20 subtotals were required above and there are as
    // many office numbers.
    const QList<int> held{sids.at(0).toInt(), sids.at(5).toInt()};
    for (int sid : held)
        host.numbers[sid].held = true;
    // The release number, its status and the date must be in place before save() uses them.
    hv::ctx().salaryTranID = pay.lastTranId;
    hv::ctx().nikasaStatus = payPlan.releaseType;
    host.date = payPlan.releaseDate;
    sheet->save();

    QHash<int, double> saved;
    QSqlQuery q = hv::exec(db(), "SELECT SID, NTotal FROM SalaryProfile");
    // One row is saved for each payment, so the nets are added up by office.
    while (q.next())
        saved[q.value(0).toInt()] += q.value(1).toDouble();
    for (int i = 0; i < sids.size(); ++i) {
        const int sid = sids.at(i).toInt();
        // A held office must have no saved rows at all; for the others the sum is formatted first,
        // because the submitted amounts are text.
        if (held.contains(sid))
            EXPECT_FALSE(saved.contains(sid)) << sid;
        else
            EXPECT_EQ(hv::FormatMoney(saved.value(sid)), amounts.at(i)) << "office " << sid;
    }
    // Every row carries its own office's release number.
    EXPECT_EQ(count("SalaryProfile p", "NOT EXISTS (SELECT 1 FROM Master m WHERE m.SID = p.SID AND m.TranID = p.TrID)"),
              0);
    // The check before it counts rows that break a rule and would pass on an empty table, so a
    // fair number of rows is required as well.
    EXPECT_GT(count("SalaryProfile"), 300);
}

// The year of releases is generated after the payroll in the same database. Each office's payroll
// release must still be there exactly once, neither lost nor doubled.
TEST_P(DistrictSheetTest, TheYearOfReleasesBuildsOnThePaySide)
{
    hv::district::DistrictPlan plan;
    plan.offices = 12;
    plan.staff = 120;
    const hv::district::District d = hv::district::generateDistrict(db(), plan);
    const hv::district::Payroll pay = hv::district::generatePayroll(db(), d);
    const hv::district::ReleaseYear year = hv::district::generateReleaseYear(db(), d);
    // More releases than offices shows that the year added some beyond one for each office.
    EXPECT_GT(year.masterRows, plan.offices);
    for (const auto &[sid, tranId] : pay.releaseOfOffice.asKeyValueRange())
        EXPECT_EQ(count("Master", "SID = ? AND TranID = ?", {sid, tranId}), 1) << sid;
}

} // namespace

HV_DB_TEST_SUITE(DistrictSheetTest);
