#pragma once
// The bulk fills of the release grid's "Help" menu, free of widgets: each one
// reads what it needs for every office in one grouped query and gives the
// amount of each office that gets one (locked offices and offices without the
// staff or centre counted are left out); ReleaseDraft::fillColumn writes them.
//
//   const auto amounts = fills::dressAmounts(db, {":yfoL"}, postIds, false, 500);
//   draft.fillColumn(column, *amounts, true, key);
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

namespace hv::release::fills {

inline const QString StatusOfTeacherMsg = QStringLiteral("Select Status of teacher.");
inline const QString SchoolLevelMsg = QStringLiteral("Select School Level.");
inline const QString TeacherStatusMsg = QStringLiteral("Select Teacher Status from the list.");
inline const QString TeacherLevelMsg = QStringLiteral("Select Teleher's Level from the list.");

using OfficeAmounts = QHash<int, double>;

// The staff statuses of the fills' lists, in list order.
QStringList staffStatuses();
// The level groups of the "Basic Level" and "Secondary Level" boxes.
QStringList basicGroup();
QStringList secondaryGroup();

// GetTLevel: the posts of the level codes; sanctioned posts only unless relief
// staff alone are ticked.
QList<int> postsOf(const QSqlDatabase &db, const QStringList &levelCodes, const QStringList &statuses);

// "Add Column Value": amount for every unlocked office with a staff record and the
// picked level (any level for the all entry).
OfficeAmounts columnValueAmounts(const QSqlDatabase &db, double amount, const QString &level);

// "Add Column Value (Posak)": the checks in order (their message shown, nothing
// returned), then the count of serving staff of the ticked statuses in the posts
// of the ticked groups times the amount; locked offices only with lockedOnly,
// else unlocked ones only.
std::optional<OfficeAmounts> dressAmounts(const QSqlDatabase &db, const QStringList &statuses, bool basic,
                                          bool secondary, bool lockedOnly, double amount);

// "All Balbikash Expenses": the centre teachers' monthly salaries (rows not
// stopped) times the months, for offices whose centre is not locked; or the
// children of the open centre rows times the amount per child, for unlocked offices.
OfficeAmounts centreSalaryAmounts(const QSqlDatabase &db, double months);
OfficeAmounts stationeryAmounts(const QSqlDatabase &db, double perChild);

// "Add Headmaster Allowance": the staff's head-teacher allowances times the
// whole months, for unlocked offices with staff.
OfficeAmounts headmasterAmounts(const QSqlDatabase &db, int months);

// "Add Other Allowance": the message when no post is ticked (nothing returned);
// else the serving staff (leave counts) of the posts times amount times months.
std::optional<OfficeAmounts> otherAllowanceAmounts(const QSqlDatabase &db, const QList<int> &posts, double amount,
                                                   double months);

} // namespace hv::release::fills
