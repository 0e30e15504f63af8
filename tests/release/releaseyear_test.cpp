// The generated year of releases: numbered as a release save numbers them, its
// salary rows matching its amounts, the same rows for the same seed.
#include "district/releaseyear.h"

#include "frame/connections.h"
#include "frame/sql.h"
#include "release/legacy_strings.h"
#include "release/numbering.h"
#include "schema/table.h"
#include "support/dbtest.h"

#include <gtest/gtest.h>

#include <QSqlRecord>

namespace {

using namespace hv::district;
namespace legacy = hv::release::legacy;

DistrictPlan smallPlan()
{
    // The tests below repeat 24 offices and 4 local levels as literal numbers in their expected
    // counts, so a change here must be carried there.
    DistrictPlan p;
    p.offices = 24;
    p.staff = 150;
    p.localLevels = 4;
    p.heldPercent = 10;
    return p;
}

int count(const QSqlDatabase &db, const QString &sql)
{
    // This takes the first value of the result, whatever the query selects, so it serves for MAX,
    // MIN and a plain column as well as for COUNT.
    return hv::intOr(hv::scalar(db, sql));
}

// Every generated row as text.
QString fingerprint(const QSqlDatabase &db)
{
    // The rows are read in key order, since without ORDER BY two databases holding the same rows
    // could return them differently and the texts would not match.
    QStringList lines;
    for (const char *sql :
         {"SELECT * FROM Master ORDER BY SN", "SELECT * FROM SalaryProfile ORDER BY SN", "SELECT * FROM Remarks ORDER BY RemID",
          "SELECT TID, HMValue, Gtotal, Festival, MStatus, KoshAmt, InsAmt, PAN, PFund, LFund, PolicyNo FROM TeacherInfo "
          "ORDER BY TID",
          "SELECT * FROM BalBikash_Centre ORDER BY SID", "SELECT * FROM BalBikash_Teacher ORDER BY TID",
          "SELECT * FROM Letters ORDER BY LID", "SELECT * FROM TaxRate"})
        for (const QSqlRecord &r : hv::rows(db, QString::fromLatin1(sql)))
            for (int i = 0; i < r.count(); ++i)
                lines << r.value(i).toString();
    return lines.join('|');
}

class ReleaseYearTest : public hv::test::DbTest {};

TEST_P(ReleaseYearTest, AYearAsTheReleaseWindowWouldHaveSavedIt)
{
    // The district comes first because the year is generated for its offices and staff. The counts
    // returned in y are then checked against the tables themselves.
    const District d = generateDistrict(db(), smallPlan());
    const ReleaseYear y = generateReleaseYear(db(), d);
    const QSqlDatabase b = db();

    // Eight headings with their columns; two salary headings, one salary-related.
    EXPECT_EQ(count(b, "SELECT COUNT(*) FROM Remarks"), 8);
    EXPECT_EQ(count(b, "SELECT COUNT(*) FROM Remarks WHERE IsSalary = 1"), 2);
    // This reads the id itself, not a count: the salary-related heading is number 3.
    EXPECT_EQ(count(b, "SELECT RemID FROM Remarks WHERE SRelated = 1"), 3);

    // Every office: three instalments and twelve monthly releases, months 1 to 12.
    EXPECT_EQ(y.masterRows, 24 * 15);
    // Fifteen rows but thirteen distinct months: the twelve monthly releases have one each, and
    // the three instalments share a single further value.
    EXPECT_EQ(count(b, "SELECT COUNT(*) FROM (SELECT SID FROM Master GROUP BY SID HAVING COUNT(*) = 15 "
                       "AND COUNT(DISTINCT Month) = 13) t"),
              24);
    const QString status = hv::qi("Status");
    EXPECT_EQ(hv::intOr(hv::scalar(b, QStringLiteral("SELECT COUNT(*) FROM Master WHERE %1 = ?").arg(status),
                                   legacy::kSecond.toString())),
              24);

    // Serials run 1..n; release numbers 1..m without gaps; each number one local
    // level, one date, level group, instalment and month, an office once.
    EXPECT_EQ(count(b, "SELECT COUNT(DISTINCT SN) FROM Master"), y.masterRows);
    // As many distinct serials as rows, with the highest equal to that number, means 1 to 360
    // without a gap or a repeat, given that serials start at 1. Release numbers are checked the
    // same way below.
    EXPECT_EQ(count(b, "SELECT MAX(SN) FROM Master"), y.masterRows);
    EXPECT_EQ(count(b, "SELECT COUNT(DISTINCT TranID) FROM Master"), y.releaseNumbers);
    EXPECT_EQ(count(b, "SELECT MAX(TranID) FROM Master"), y.releaseNumbers);
    // Fifteen releases in four local levels make 60 numbers if no level shares one. A number also
    // holds a single level group, so a local level can need several for one release and the total
    // goes above 60.
    EXPECT_GT(y.releaseNumbers, 15 * 4) << "every local level takes its own numbers";
    // The inner query lists the release numbers that break a rule, so zero is the passing result.
    // The last comparison, distinct offices against rows, catches an office entered twice under
    // one number.
    EXPECT_EQ(count(b, QStringLiteral("SELECT COUNT(*) FROM (SELECT m.TranID FROM Master m INNER JOIN School s ON "
                                      "s.SID = m.SID GROUP BY m.TranID HAVING COUNT(DISTINCT s.RID) > 1 OR "
                                      "COUNT(DISTINCT m.tDate) > 1 OR COUNT(DISTINCT m.%1) > 1 OR COUNT(DISTINCT m.%2) > 1 "
                                      "OR COUNT(DISTINCT m.%3) > 1 OR COUNT(DISTINCT m.SID) <> COUNT(*)) t")
                                  .arg(hv::qi("Level"), status, hv::qi("Month"))),
              0);
    // The rows of a release number are consecutive serials in account-number order.
    EXPECT_EQ(count(b, "SELECT COUNT(*) FROM (SELECT TranID FROM Master GROUP BY TranID "
                       "HAVING MAX(SN) - MIN(SN) + 1 <> COUNT(*)) t"),
              0);
    // Each row is paired with the one holding the next serial, which covers a whole release
    // because its serials were just shown to be consecutive. Equal account numbers are allowed.
    EXPECT_EQ(count(b, "SELECT COUNT(*) FROM Master a INNER JOIN Master n ON n.SN = a.SN + 1 "
                       "INNER JOIN School sa ON sa.SID = a.SID INNER JOIN School sn ON sn.SID = n.SID "
                       "WHERE a.TranID = n.TranID AND sa.BNum > sn.BNum"),
              0);

    // Totals are the sums of the amounts; deductions are booked against a heading with an amount.
    EXPECT_EQ(count(b, "SELECT COUNT(*) FROM Master WHERE ABS(Total - (Exp1 + Exp2 + Exp3 + Exp4 + Exp5 + Exp6 + "
                       "Exp7 + Exp8)) > 0.001"),
              0);
    EXPECT_EQ(count(b, "SELECT COUNT(*) FROM Master WHERE Advance <> 0"), y.advances);
    // Comparing the two truth values finds rows where exactly one holds: a deduction with no
    // heading number, or a heading number with no deduction.
    EXPECT_EQ(count(b, "SELECT COUNT(*) FROM Master WHERE (Advance <> 0 OR Beruju <> 0) <> (FldNo <> 0)"), 0);
    EXPECT_EQ(count(b, "SELECT COUNT(*) FROM Master WHERE ChNo <> '==='"), y.dispatchedRows);
    // Without this a year with nothing dispatched would pass the line above as 0 = 0.
    EXPECT_GT(y.dispatchedRows, 0);

    // The salary rows of each release sum to its salary heading and carry its number, date and instalment.
    EXPECT_EQ(count(b, "SELECT COUNT(*) FROM SalaryProfile"), y.salaryRows);
    // The LEFT JOIN keeps salary rows that have no release, and the test for a NULL SN reports
    // them; an inner join would drop them unnoticed.
    EXPECT_EQ(count(b, QStringLiteral("SELECT COUNT(*) FROM SalaryProfile p LEFT JOIN Master m ON m.TranID = p.TrID "
                                      "AND m.SID = p.SID WHERE m.SN IS NULL OR m.tDate <> p.Tdate OR m.%1 <> p.%1")
                           .arg(status)),
              0);
    // This is the opposite direction, from release to salary rows. Salaries are summed per release
    // and office before the join, so several staff do not repeat the release row. COALESCE makes a
    // release without salary rows count as 0, so its Exp1 + Exp2 must be 0 too.
    EXPECT_EQ(count(b, QStringLiteral("SELECT COUNT(*) FROM Master m LEFT JOIN (SELECT TrID, SID, SUM(NTotal) AS Paid "
                                      "FROM SalaryProfile GROUP BY TrID, SID) p ON p.TrID = m.TranID AND p.SID = m.SID "
                                      "WHERE ABS(COALESCE(p.Paid, 0) - (Exp1 + Exp2)) > 0.001")),
              0);
    // Amounts are compared within 0.001 because sums of doubles may differ in their last digits.
    EXPECT_EQ(count(b, "SELECT COUNT(*) FROM SalaryProfile WHERE ABS(NTotal - (GTotal + MP)) > 0.001"), 0);
    // Offices locked against payment are released nothing.
    EXPECT_EQ(count(b, "SELECT COUNT(*) FROM Master m INNER JOIN School s ON s.SID = m.SID WHERE s.Rokka = 1 "
                       "AND m.Total <> 0"),
              0);

    // Staff pay columns, the tax rates, letters and centres.
    EXPECT_EQ(count(b, "SELECT COUNT(*) FROM TeacherInfo WHERE Gtotal IS NULL OR Gtotal <= 0 OR PAN IS NULL"), 0);
    EXPECT_EQ(count(b, "SELECT COUNT(*) FROM TaxRate WHERE TDS3 = 30 AND SSTLimitC = 450000"), 1);
    EXPECT_EQ(count(b, "SELECT COUNT(*) FROM Letters"), 3);
    EXPECT_EQ(count(b, "SELECT COUNT(*) FROM BLetters"), 2);
    EXPECT_EQ(count(b, "SELECT COUNT(*) FROM BalBikash_Centre"), y.centres);
    EXPECT_EQ(count(b, "SELECT COUNT(*) FROM BalBikash_Teacher"), y.centreStaff);
}

TEST_P(ReleaseYearTest, BuildsOnAReleaseAlreadySaved)
{
    // The pay side's month: every office in one save, numbered by runs of local levels.
    const District d = generateDistrict(db(), smallPlan());
    // The rows are numbered in the order of this list, so it is sorted by account number, with SID
    // settling equal ones.
    QList<hv::release::GridOffice> grid;
    for (const QSqlRecord &r : hv::rows(db(), "SELECT SID, RID FROM School ORDER BY BNum, SID"))
        grid.append({r.value(0).toInt(), r.value(1).toInt()});
    // Serials start at 1 in the empty table, and the later condition on SN <= month.rows.size()
    // picks out this month on that basis.
    const hv::release::ReleaseNumbering month = hv::release::numberRelease(grid, 1, 1);
    // The rows carry a Total of 1 and no heading amounts, so the generator has to fill them in;
    // the checks below would fail if it left them as they are.
    for (const hv::release::NumberedRow &row : month.rows)
        hv::exec(db(),
                 QStringLiteral("INSERT INTO Master (SN, TranID, SID, LID, tDate, %1, %2, %3, UID, Total) "
                                "VALUES (?, ?, ?, 1, ?, ?, ?, 4, 1, 1)")
                     .arg(hv::qi("Level"), hv::qi("Status"), hv::qi("Month")),
                 row.sn, row.tranId, row.sid, QStringLiteral("2080\u00F704\u00F728"), legacy::kBasicLevel.toString(),
                 legacy::kMonthly.toString());
    // These values must be set before the year is generated, to show that it builds on them and
    // does not overwrite them.
    hv::exec(db(), "UPDATE TeacherInfo SET Festival = 1234.5, A1 = 2000 WHERE TID = 1");

    const ReleaseYear y = generateReleaseYear(db(), d);
    const QSqlDatabase b = db();
    // The count stays at 360 and does not become 384: the 24 saved rows are taken as one of the
    // twelve monthly releases, and masterRows includes them.
    EXPECT_EQ(y.masterRows, 24 * 15);
    EXPECT_EQ(count(b, "SELECT COUNT(*) FROM Master"), 24 * 15);
    // Rows of other dates start right after the month's last number, so no number is reused and
    // none is skipped.
    EXPECT_EQ(count(b, "SELECT MIN(TranID) FROM Master WHERE tDate <> '2080\u00F704\u00F728'"),
              month.tranIds().last() + 1);
    // The month keeps its serials and numbers and is filled in with its salary rows.
    for (const hv::release::NumberedRow &row : month.rows) {
        // The row is looked up by its saved serial; a renumbered month would show another release
        // number or office here.
        const auto r = hv::firstRow(b, QStringLiteral("SELECT TranID, SID, Total, Exp1 FROM Master WHERE SN = ?"), row.sn);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->value(0).toInt(), row.tranId);
        EXPECT_EQ(r->value(1).toInt(), row.sid);
        // In this month amounts stand under headings 1 and 3 alone, so the two must add up to the
        // Total that replaced the 1.
        EXPECT_DOUBLE_EQ(r->value(2).toDouble(), r->value(3).toDouble() + hv::doubleOr(hv::scalar(
                                                     b, "SELECT Exp3 FROM Master WHERE SN = ?", row.sn)));
    }
    // The same salary rows are counted two ways, through the release they join to and through
    // their own period, so a row tied to the wrong release makes the counts differ.
    EXPECT_EQ(count(b, QStringLiteral("SELECT COUNT(*) FROM SalaryProfile p INNER JOIN Master m ON m.TranID = p.TrID "
                                      "AND m.SID = p.SID WHERE m.%1 = 4 AND m.SN <= %2")
                           .arg(hv::qi("Month"))
                           .arg(month.rows.size())),
              count(b, "SELECT COUNT(*) FROM SalaryProfile WHERE tFrom = '2080\u00F704\u00F701' AND MC = 1"));
    // What the staff row already held is what is paid and kept.
    EXPECT_DOUBLE_EQ(hv::doubleOr(hv::scalar(b, "SELECT Festival FROM TeacherInfo WHERE TID = 1")), 1234.5);
    const auto pay = hv::firstRow(b, "SELECT Salary, Grade, PF, Ins, HMValue FROM SalaryProfile WHERE TID = 1");
    // Staff member 1 may have no salary row, for instance in an office that is paid nothing; the
    // comparison is then left out.
    if (pay) {
        // The 2000 is the A1 set before generating, so both places must change together. Gtotal
        // has to contain it along with the five columns read from the salary row.
        const double monthly = pay->value(0).toDouble() + pay->value(1).toDouble() + pay->value(2).toDouble() +
                               pay->value(3).toDouble() + pay->value(4).toDouble() + 2000;
        EXPECT_NEAR(hv::doubleOr(hv::scalar(b, "SELECT Gtotal FROM TeacherInfo WHERE TID = 1")), monthly, 0.001);
    }
}

TEST_P(ReleaseYearTest, SameSeedSameYear)
{
    const DistrictPlan plan = smallPlan();
    generateReleaseYear(db(), generateDistrict(db(), plan));
    const QString other = createScratchYearDatabase("hvy");
    {
        // The handle lives in its own block because Qt expects no QSqlDatabase object to be left
        // on a connection when it is removed; close() alone does not release it.
        QSqlDatabase second = dbServer()->open("year_second", other);
        generateReleaseYear(second, generateDistrict(second, plan));
        // Both years exist side by side, made from one plan in separate databases, so a difference
        // can come only from the generators or the engine and not from the input.
        EXPECT_EQ(fingerprint(db()), fingerprint(second));
        second.close();
    }
    hv::removeConnection("year_second");
}

HV_DB_TEST_SUITE(ReleaseYearTest);

} // namespace
