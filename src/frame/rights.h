#pragma once
// Rights checks and roles, read from UserProfile at the moment of each check
// (on MainConn), so a right changed elsewhere counts at the next action.
// A UID that no row holds fails every check.
#include <QString>

namespace hv {

// The six right flags of a user.
enum class Right { GAdd, GEdit, GDelete, ZeAdd, ZeEdit, ZeDelete };

// The flag's column in UserProfile.
QString rightColumn(Right right);

// The user named "Administrator" in any letter case.
bool isAdministrator(int uid);

// True for the Administrator; else the flag of the user's row (Null: false).
bool hasRight(Right right, int uid);

// The user's General flag.
bool isGeneralUser(int uid);

// "Admin", "General", "ZELO", "Common" or empty.
QString getUserRole(int uid);

// The view gate: the Administrator or a General user (ctx().currentUID).
bool canViewRecords();

// The data-correction role: ctx().userRole is exactly "Common".
bool isCommonUser();

// Refusal texts shown by the gates' callers.
inline const QString NoViewAuthority = QStringLiteral("No Authority to view records.");
inline const QString CommonUserRefusal = QStringLiteral("Common user assigned for data correction only.");
inline const QString NoTransferAuthority = QStringLiteral("No Authority to transfer record(s).");
inline const QString NoAddAuthority = QStringLiteral("No Authority to add record(s).");
inline const QString NoEditAuthority = QStringLiteral("No Authority to Edit record(s).");
inline const QString NoDeleteAuthority = QStringLiteral("No Authority to delete record(s).");

} // namespace hv
