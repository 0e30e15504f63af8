#pragma once
// The pay side of a generated district, for the salary sheet and what reads its
// rows: three allowance headings, the global rates, a scale row per post, each
// staff member's allowances, festival, dress and head-teacher amounts, promotion
// events (some inside the period, some earlier in the fiscal year), a
// grade-increase batch, retirements and pay starts inside the period, and the
// release rows (Master) of one month, numbered by runs of local levels.
//
//   const District d = generateDistrict(db, plan);
//   const Payroll p = generatePayroll(db, d);
#include "district/district.h"

#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace hv::district {

struct PayrollPlan {
    QString fiscalYear = QStringLiteral("2080\u00F781");
    // One month: month 4 of 2080 has 32 days.
    QString from = QStringLiteral("2080\u00F704\u00F701");
    QString to = QStringLiteral("2080\u00F704\u00F732");
    QString releaseDate = QStringLiteral("2080\u00F704\u00F728");
    QString releaseType = QStringLiteral("dfl;s"); // monthly
    QString releaseLevel = QStringLiteral("cfwf/e\u00DAt tx");
    int releaseMonth = 4;
    // Shares of the staff, in percent.
    int retiringPercent = 2;       // Rdate inside the period
    int payStartPercent = 2;       // EDate inside the period
    int promotedPercent = 3;       // promoted inside the period, with the event
    int promotedInYearPercent = 5; // promoted earlier in the fiscal year
    int gradeBatchPercent = 40;    // of the permanent staff, in the last grade-increase batch
    int dressPercent = 60;
};

struct Payroll {
    PayrollPlan plan;
    QStringList allowanceNames;
    // The release: office SID -> its TranID, the pairs "RID-TranID" in order, the last number.
    QMap<int, int> releaseOfOffice;
    QString ridTranIdList;
    int lastTranId = 0;
    int retiring = 0, payStarts = 0, promoted = 0, promotedInYear = 0, gradeBatch = 0;
};

// Adds the pay side to a district that generateDistrict wrote, in one transaction.
// The allowance headings, rates and scale rows are written only into empty tables.
Payroll generatePayroll(const QSqlDatabase &db, const District &district, const PayrollPlan &plan = {});

} // namespace hv::district
