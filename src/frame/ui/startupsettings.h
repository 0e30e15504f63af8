#pragma once
// Built-in credentials of the program, taken from its settings (the environment)
// rather than from the code:
//   HALVOREN_ADMIN_PASSWORD   the Administrator's initial password (default "admin")
//   HALVOREN_MAINT_USER,
//   HALVOREN_MAINT_PASSWORD   the maintenance account; without both it does not exist
#include <QString>
#include <optional>

namespace hv {

inline const QString DefaultAdminPassword = QStringLiteral("admin");

// The password a new Administrator account receives.
QString initialAdminPassword();

struct MaintenanceAccount {
    QString name;
    QString password;
};

// The maintenance login, when both its name and password are set.
std::optional<MaintenanceAccount> maintenanceAccount();

} // namespace hv
