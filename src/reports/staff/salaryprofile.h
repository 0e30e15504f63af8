#pragma once
// The salary profile of one office, free of widgets: the saved salary rows of
// the office over a span of release dates (or of one release), grouped by
// release date with a subtotal after each date, the grand totals of the office,
// then the other salary-related amounts released to it, its advances and
// irregular amounts, and what reached its bank account. A fixed number of
// statements whatever the rows: names, posts and offices are joined once.
#include "frame/sqlparts.h"
#include "reports/common/reportlist.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace hv::staffreports {

// Grid columns of the profile.
enum ProfileColumn {
    PcTid = 0, PcName, PcPost, PcSalary, PcGrade, PcPay, PcPf, PcIns, PcFunds, PcHm, PcAllowance, PcAllowances,
    PcTotal, PcFestival, PcPoshak, PcGtotal, PcMp, PcNtotal, PcKolan, PcRemarks, PcOffice, PcColumns
};

// What one Show asks for.
struct ProfileInput {
    int sid = 0;         // the office (StatementSID at the moment of the Show)
    QString namePrefix;  // staff names beginning with it, as typed; empty: every name
    int tranId = 0;      // one release; 0: every release in the date range
    QString from, to;    // release dates, both included, compared as text
};

// The grand totals of the office (TotalAll), to the paisa.
struct ProfileTotals {
    double salary = 0, grade = 0, pf = 0, ins = 0, hm = 0, a1 = 0, festival = 0, poshak = 0, gtotal = 0, mp = 0,
           ntotal = 0;
};

struct Profile {
    reports::ReportList list;  // the grid's lines under its heading row
    ProfileTotals totals;
    QString bankAccount;       // "vftf g+= " and the office's School.BNum
    int staffRows = 0;
    double otherAmounts = 0, advances = 0, irregular = 0, deposited = 0;
};

// The heading row (MakeColumn): 21 columns, column 10 headed by the name of the
// allowance heading with the lowest SN (blank when there is none).
QList<reports::ReportColumn> profileColumns(const QSqlDatabase &db);
// The ids of the salary-related headings joined by "," ("2,5"); "0" when none.
QString GetRTopic(const QSqlDatabase &db);
// The number of allowance headings.
int GetACount(const QSqlDatabase &db);
// The grand totals: the office's rows of the release (whatever their dates) or,
// with no release chosen, its rows in the date range; the name prefix plays no part.
ProfileTotals TotalAll(const QSqlDatabase &db, int sid, int tranId, const QString &from, const QString &to);
// The whole profile (LoadSetting).
Profile LoadSetting(const QSqlDatabase &db, const ProfileInput &in);

// The statements of a Show that read rows: the staff rows, the grand totals
// and the release rows of the closing lines (over the given heading columns).
SqlPart profileRowsSql(const ProfileInput &in);
SqlPart profileTotalsSql(int sid, int tranId, const QString &from, const QString &to);
SqlPart profileClosingSql(const ProfileInput &in, const QList<int> &headingIds);

// The window's release box: the office's release numbers in TrID order.
QList<int> profileReleases(const QSqlDatabase &db, int sid);
// The "vftf g+= " line of an office: its own account number (School.AcNo, as typed).
QString profileBankAccount(const QSqlDatabase &db, int sid);

} // namespace hv::staffreports
