#pragma once
// Look-ups, key generation, reference checks and the audit row. All run on
// MainConn (getNextID also on another connection), read the database at the
// moment of the call and keep nothing. Nothing found is never an error; a
// database error throws AppError(ErrDatabase, ...).
#include "frame/fields.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <initializer_list>

namespace hv {

// The "none" marker that getFieldByID gives when it finds nothing.
inline const QString NoneMarker = QStringLiteral("%}g");
// The empty Bikram Sambat date.
inline const QString EmptyDateBS = QStringLiteral("0000\u00F700\u00F700");

// "The column begins with the typed text", letters A-Z in either case alike: the
// condition for a column and its two bound values. The length is counted in
// characters, as both engines' substr counts them, so a prefix holding a
// character outside the basic plane matches the same rows on both.
QString beginsWithSql(const QString &columnSql);
QVariantList beginsWithParams(const QString &typed);

// column of the first row whose keyColumn equals key, as text; NoneMarker when
// no row or Null. column and keyColumn must be of one table.
QString getFieldByID(Field column, Field keyColumn, qint64 key);

// column of the first row whose keyColumn equals value (exact text comparison),
// of the column's own type; a null QVariant when no row or Null (read as "" or 0).
QVariant getFieldByText(Field column, const QString &value, Field keyColumn);

// The largest value of column plus 1; 1 for an empty table. Must run inside the
// transaction of the insert that uses the key (hv::inTransaction on the same
// connection); on PostgreSQL it holds a lock on the key until that transaction
// ends, so two clients never receive the same key.
int getNextID(Field column);
int getNextID(const QSqlDatabase &db, Field column);
// Several keys at once, in the order given, each as getNextID takes it: on
// PostgreSQL one statement takes every lock (in that order) and a second one,
// sent with it, reads the largest values.
QList<int> getNextIDs(const QSqlDatabase &db, std::initializer_list<Field> columns);

// True when a row has column equal to value.
bool isReferenced(Field column, qint64 value);
bool isValueUsed(Field column, qint64 value);

// The duplicate check of the user-accounts window. Adding: any row with the value
// is a duplicate. Editing (isAdd false): a row other than the account being
// edited (ctx().selectedUserName) is. A Field marked noCase (UserProfile.UName)
// compares without regard to letter case. On a duplicate shows "The Same Record
// Already Exists." (critical) and returns true.
bool isDuplicate(Field column, const QString &value, bool isAdd);

// One-field look-ups by key.
QString getSchoolLevel(int sid);            // "" when none
bool isRemoteSchool(int sid);
bool isSchoolLocked(int sid);
bool isKendraLocked(int sid);
bool isTeacherChecked(int tid);
bool isTeacherHM(int tid);
QVariant getTeacherLevel(int tid);          // null when none
QVariant getLevelAutoC(int sn);             // null when none
QString getLevelName(int sn);               // "" when none
QString getLevelCaption(int sn);            // "007 Name"; " " when none
double getLevelGrade(int lid);              // 0 when none
double getTempGradePlus(int tid);           // 0 when none
bool isSalaryHeading(int remId);
bool isHeadingSRelated(int remId);
int getAllowanceCount();
int getHeadingCount();
QVariant getHeadingCountVar();

// Sets ctx().firstTranDate / lastTranDate to the earliest and latest release
// date (EmptyDateBS when there is none).
void loadTranDateRange();

// First and last day of the fiscal year of a label "2079÷80": 2079÷04÷01, 2080÷03÷32.
QString fiscalYearFirstDay(const QString &fYearLabel);
QString fiscalYearLastDay(const QString &fYearLabel);

// True when the staff member was promoted (Level1 > Level2) inside the fiscal
// year of ctx().office.fYearLabel, bounds included.
bool isBadhuwaInFY(int tid);

// Appends the audit row to UserRecord: SN by getNextID, UID = ctx().currentUID,
// the texts as given, date (empty: ctx().todayBS), time of day (with seconds).
// Runs in its own transaction, or joins the caller's.
void addUserRecord(const QString &record, qint64 code, const QString &action, const QString &date = {});
// The same under an SN the caller took in its open transaction (with its own keys,
// through getNextIDs, so the audit row costs no reading of its own).
void addUserRecord(int sn, const QString &record, qint64 code, const QString &action, const QString &date = {});

} // namespace hv
