#pragma once
// One month's pay of a staff member as the register holds it today, free of
// widgets: the requisitions, the budget and the staff details all read it from
// here, each with its own small rule (which statuses draw grade, fund and
// insurance; who draws the head-teacher allowance; how many allowance columns;
// whether the festival allowance counts).
//
//   const QString sql = QStringLiteral("SELECT t.TID, %1 FROM TeacherInfo t "
//                                      "INNER JOIN TLevel l ON l.SN = t.Level "
//                                      "LEFT JOIN School s ON s.SID = t.SID")
//                           .arg(reports::payColumns(1));
//   for (const QSqlRecord &r : hv::rows(db, sql)) {
//       const reports::CurrentPay pay = reports::currentPay(reports::payInputOf(r), rule);
//       ... pay.M() ...
//   }
//
// Every amount is rounded to the paisa once, here, so a total that adds the
// amounts of the rows always equals the sum of the rows as shown.
#include <QList>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>

namespace hv {
class Row;
}

namespace hv::reports {

// What the register holds of one staff member, their post and their office.
struct PayInput {
    QString status;
    double salary = 0, grade = 0, pf = 0, ins = 0, hmValue = 0, festival = 0;
    QList<double> allowances;   // A1, A2, ... as many as the query read
    bool headTeacher = false;   // TeacherInfo.HM
    bool local = false;         // TeacherInfo.IsLocal
    double rAll = 0;            // TLevel.rAll of the post
    double forLocal = 0;        // TLevel.ForLocal: per cent of rAll paid to local staff
    bool remoteOffice = false;  // School.RemoteSchool of the office
};

// The small rule of one report.
struct PayRule {
    // Grade, fund and insurance for permanent staff only (else for every status).
    bool gradeForPermanentOnly = true;
    // The head-teacher allowance for staff marked head teacher only (else for all).
    bool headTeacherOnly = true;
    // How many allowance columns count: 1 is A1 alone; more reads A1 .. An
    // (as many as the input holds).
    int allowances = 1;
    bool withFestival = true;
};

struct CurrentPay {
    double S = 0, G = 0, P = 0, I = 0;
    double A = 0;               // the counted allowances together
    QList<double> allowances;   // each counted allowance, A1 first
    double H = 0, R = 0, F = 0;

    double SG() const;          // S + G
    double SGPI() const;        // S + G + P + I
    // M = S + G + P + I + A + H + R: one month.
    double M() const;
};

// The remote-area allowance: 0 outside a remote office; the ForLocal share of
// rAll for local staff, else rAll; rounded to the paisa.
double remoteAllowance(bool remoteOffice, bool local, double rAll, double forLocal);

CurrentPay currentPay(const PayInput &in, const PayRule &rule);

// Sum of amounts that are already paisa, itself to the paisa (no binary dust).
double addPaisa(double a, double b);
// An amount of whole paisa times a count, to the paisa.
double timesPaisa(double amount, int times);

// The columns payInputOf reads, for a query that names the staff table t, the
// post table l and the office table s (s may be a LEFT JOIN), with A1 .. An.
QString payColumns(int allowances = 1);
PayInput payInputOf(const QSqlRecord &r, int allowances = 1);

// The same from a row read through hv::forEachRow or hv::Statement whose
// statement starts with payColumns(allowances), in their order.
PayInput payInputAt(const Row &r, int allowances = 1);
// How many columns payColumns(allowances) names.
int payColumnCount(int allowances = 1);

} // namespace hv::reports
