#pragma once
// The two salary requisitions, free of widgets: the four-monthly listing
// (office heading, staff rows, office total) and the annual one (one row per
// staff member, the office total on each office's last row). Every amount
// comes from the current-pay core, rounded once; every total adds the amounts
// as shown.
#include "frame/sqlparts.h"
#include "reports/common/reportlist.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace hv::report {
class RecordSet;
}

namespace hv::forecast {

using reports::ReportList;

// What the requisition windows pick: typed lists, each value bound.
struct RequisitionChoice {
    bool several = false;        // several offices (else the one office)
    int office = 0;              // one-office mode: the office id (0: none)
    QList<int> offices;          // several-offices mode
    QList<int> posts;            // TLevel.SN
    QStringList statuses;        // staff status codes
    bool withFestival = true;
};

// What the tick lists and the office frame offer.
struct Keyed {
    int key = 0;
    QString name;
};
// The posts of the level groups, by post id.
QList<Keyed> postsOfGroups(const QSqlDatabase &db, const QStringList &groups);
// LoadResourceR: the local levels' names by id.
QStringList localLevelNames(const QSqlDatabase &db);
// The id of the local level of that exact name; 0 when none ("===;a}===").
int localLevelId(const QSqlDatabase &db, const QString &name);
// LoadSchool: the offices of a local level (every office for 0), by office id.
QList<Keyed> officesOf(const QSqlDatabase &db, int rid);
// GetRFromSID: the name of the office's local level; "" when none.
QString localLevelOf(const QSqlDatabase &db, int sid);

// The first refusal of Show, in order: no level group, no post, no status, no
// office in several-offices mode; "" when Show may run.
QString showRefusal(int groupsChosen, const RequisitionChoice &choice);

// The allowance heading of the one allowance column: the name of the
// lowest-numbered heading, "" when there is none.
QString firstAllowanceName(const QSqlDatabase &db);

// The staff read of each listing, with its bound values: the four-monthly one
// leaves out staff stopped, on leave or retired (a Null flag is not set), the
// annual one retired staff only.
SqlPart demandStatement(const RequisitionChoice &choice);
SqlPart annualStatement(const RequisitionChoice &choice);

// ---- four-monthly ----

// Grid columns of the four-monthly listing.
enum DemandColumn {
    DTid, DName, DPost, DStatus, DDate, DSalary, DGrade, DSG, DPF, DIns, DSGPI, DAllowance, DHead, DRemote,
    DAllowances, DMonth, DFour, DFestival, DTotal, DemandColumnCount
};

// MakeColumn: the 19 columns and one empty row.
ReportList demandColumns(const QString &allowanceName);
// LoadData / LoadDataS: office heading, staff rows and office total per office.
ReportList loadDemand(const QSqlDatabase &db, const RequisitionChoice &choice);

// The printed requisition's records F1 .. F19, one per grid row: F1 the row's
// position on staff rows, then the cells of columns 1 to 18 with "÷" as "/"
// and every "M " taken out.
report::RecordSet demandRecords(const ReportList &list);

// ---- annual ----

enum AnnualColumn {
    ACode, AOffice, ASerial, AName, ASex, AAddress, APost, ADob, ADate, AStatus, ARetire, ASalary, AGrade, ASG, APF,
    AIns, ASGPI, AAllowance, AHead, ARemote, AAllowances, AMonth, AYear, AFestival, ATotal, AOfficeTotal,
    AnnualColumnCount
};

// MakeColumnNew: the 26 columns and one empty row.
ReportList annualColumns(const QString &allowanceName);
// LoadDataSNew over the chosen offices.
ReportList loadAnnual(const QSqlDatabase &db, const RequisitionChoice &choice);

} // namespace hv::forecast
