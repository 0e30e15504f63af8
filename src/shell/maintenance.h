#pragma once
// The two maintenance jobs of the toolbar strip, free of widgets. Both run on
// the given connection (the program passes MainConn); a database error throws
// AppError for the caller's error box.
#include <QSqlDatabase>
#include <QString>
#include <functional>

namespace hv {

inline const QString RepairQuestion = QStringLiteral("Are you sure to update records?");
inline const QString RepairDone = QStringLiteral("Repairing Database successfully completed.");

// "Compact && Repair Database": creates GradeTemp when missing; asks
// RepairQuestion (No by default); on Yes makes sure Master holds Exp1 ..
// Exp<number of expense headings> with no Null; whatever the answer sets Null
// TeacherInfo.Stop and .Leave to 0 and trims every Status; then RepairDone.
// Returns the answer.
bool compactAndRepairDatabase(QSqlDatabase db);

// Sixty years of age in days, added to the birth date for the retirement date.
inline constexpr int RetireAfterDays = 21914;

// A birth date the retirement date can be worked out from: year above 1800,
// month 1 to 12, day 1 to the length of that month.
bool isValidBirthDate(const QString &dob);

// "Retire Date Setting": every permanent staff member (Status ":yfoL") with a
// birth date and no retirement date ("0000÷00÷00" or Null), in TID order, whose
// birth date is valid gets Rdate = birth date + RetireAfterDays. All in one
// transaction: an error leaves every row as it was and throws, naming the staff
// member (TID and name) whose date failed. progress is told each TID before its
// row is looked at. Returns the number of rows set.
int retireDateSetting(const QSqlDatabase &db, const std::function<void(int tid)> &progress = {});

} // namespace hv
