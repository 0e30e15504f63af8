#pragma once
// In-place upgrades of older files and databases. Every step checks first and
// changes only what is missing, so each runs any number of times; each column is
// checked and added on its own, its default written in the same statement.
// Steps run one by one; a failing step throws AppError and the earlier ones stay done.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

namespace hv {

namespace schema {
struct Column;
}

// Adds the column when the table lacks it, with DEFAULT defaultSql (an SQL
// literal written by code, e.g. "0" or "'0000÷00'"; empty: none). True when added.
bool addColumnIfMissing(QSqlDatabase &db, const QString &table, const schema::Column &column,
                        const QString &defaultSql = {});

// Widens a text column the engine holds narrower than column.width (0:
// unbounded) to that type; existing values are kept. Only PostgreSQL bounds a
// text's length: on SQLite nothing is done. True when widened.
bool widenTextColumn(QSqlDatabase &db, const QString &table, const schema::Column &column);

// The settings file (ConfigConn), before the profile in use is read:
// Settings.DID, Settings.Fyear, Settings.OfficeCode, Settings.Email, District.Desktop.
void upgradeConfig(QSqlDatabase &config);
// Settings.OfficeCode ("0") and Settings.Email (" "), each on its own.
void upgradeSettingsOfficeCodeEmail(QSqlDatabase &config);

// The fiscal-year database at login (normal mode): Company.Dbase, Using,
// ServerName, UserName, Password; then UserProfile with its Administrator when
// the table is missing. initialAdminPwd gives the Administrator's stored Pwd
// value; it is asked only when the account is created.
void upgradeOnLogin(QSqlDatabase &db, const std::function<QString()> &initialAdminPwd);

// The scratch file (ScratchConn): Temp2.Ins5.
void upgradeScratch(QSqlDatabase &scratch);

// The fiscal-year database after a profile is saved: Company.Fyear,
// Company.OfficeCode, Company.Email.
void upgradeOnProfileSave(QSqlDatabase &db);
// Company.OfficeCode ("0") and Company.Email (" "), each on its own.
void upgradeCompanyOfficeCodeEmail(QSqlDatabase &db);

// The fiscal-year database at each start of the toolbar strip: Master.Advance,
// Beruju, Tax, FldNo (0); School.Rokka Null to 0; District row SN 0; School.Class
// ("==="); Master.Advance Null to 0; NikasaDetails.AcNo and AcNo1 widened to
// hold any account; then the secondary indexes.
void upgradeOnStripStart(QSqlDatabase &db);

// The secondary indexes the schema declares and the database lacks, made in one
// transaction (all or none). Returns the names of those made.
QStringList addMissingIndexes(QSqlDatabase &db);

// "Letters && Summary Reports": Master.Advance Null to 0.
void upgradeBeforeSummaryReports(QSqlDatabase &db);

// "Compact && Repair Database", in this order:
void createGradeTempIfMissing(QSqlDatabase &db);   // always
void ensureExpenseColumns(QSqlDatabase &db);       // after the user said Yes: Exp1..Exp<heading count>
void repairTeacherInfo(QSqlDatabase &db);          // always: Stop/Leave Null to 0, Status trimmed

// The money column of expense heading n in Master: "Exp<n>" (n >= 1).
QString expenseColumnName(int heading);
// Adds Master.Exp<n> as Float with 0 in every row; when it exists, its Nulls become 0.
// Returns true when the column was added.
bool addExpenseColumn(QSqlDatabase &db, int heading);
// Drops Master.Exp<n> when it exists. Returns true when dropped.
bool dropExpenseColumn(QSqlDatabase &db, int heading);

} // namespace hv
