#pragma once
// A fiscal year of releases over a generated district: the expense headings,
// three instalments and twelve monthly releases for every office (saved local
// level by local level over the days of the month and numbered as the release
// save numbers them), the salary-sheet rows of every salary release, deductions and
// dispatch numbers on a share of the rows, the staff pay columns the bank lists
// and reports read, the tax rates, letter texts and child development centres.
// It builds on what the pay side wrote before it: a release already in Master
// (one month's, say) keeps its serials and numbers and is filled in, the new
// releases take the numbers after it, and a head-teacher allowance, festival
// amount or allowance already on a staff row is what the salary rows pay.
//
//   const hv::district::District d = hv::district::generateDistrict(db, plan);
//   const hv::district::ReleaseYear y = hv::district::generateReleaseYear(db, d);
#include "district/district.h"

#include <QList>
#include <QSqlDatabase>

namespace hv::district {

struct ReleaseYearPlan {
    int fiscalYear = 2080;     // the year runs from <year>÷04÷01 to <year + 1>÷03 end
    // Shares in percent.
    int jointSavePercent = 15; // saves of two local levels at once (the rest: one each)
    int advancePercent = 6;    // release rows with an advance booked against a heading
    int berujuPercent = 3;     // release rows with an irregular amount
    int dispatchPercent = 40;  // saves whose rows carry a dispatch number
    int centrePercent = 35;    // offices with a child development centre
    int deductionPercent = 5;  // salary rows with a deduction (MP)
};

// The headings the generator writes, by id.
enum GeneratedHeading {
    BasicSalary = 1,      // salary of the basic-level posts, paid monthly
    SecondarySalary = 2,  // salary of the other posts, paid by instalments
    DearnessAllowance = 3, // salary-related
    FirstNonSalary = 4,
    CentreExpenses = 8,   // the child development centres' staff
    HeadingCount = 8,
};

struct ReleaseYear {
    ReleaseYearPlan plan;
    int releaseNumbers = 0; // release numbers taken, after those Master held before
    int masterRows = 0;     // release rows of the year, those filled in included
    int salaryRows = 0;     // SalaryProfile.SN 1 .. salaryRows
    int advances = 0;
    int berujus = 0;
    int dispatchedRows = 0;
    int centres = 0;
    int centreStaff = 0;
};

// The level-group codes of the posts paid monthly (the basic level).
QStringList basicPostGroups();

// Writes the year in one transaction (all or nothing) with prepared statements;
// the same district and plan give the same rows. The database holds the district
// of generateDistrict (and, when run, the pay side) and no headings, salary rows,
// tax rates, letters or centres yet. Throws AppError on a database error.
ReleaseYear generateReleaseYear(const QSqlDatabase &db, const District &district, const ReleaseYearPlan &plan = {});

} // namespace hv::district
