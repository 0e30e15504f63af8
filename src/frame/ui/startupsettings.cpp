/*
 * Reads the initial Administrator password and the maintenance login from the environment on each
 * call; an empty variable counts the same as an unset one.
 */
#include "frame/ui/startupsettings.h"

namespace hv {

QString initialAdminPassword()
{
    const QString set = qEnvironmentVariable("HALVOREN_ADMIN_PASSWORD");
    return set.isEmpty() ? DefaultAdminPassword : set;
}

std::optional<MaintenanceAccount> maintenanceAccount()
{
    MaintenanceAccount a{qEnvironmentVariable("HALVOREN_MAINT_USER"), qEnvironmentVariable("HALVOREN_MAINT_PASSWORD")};
    if (a.name.isEmpty() || a.password.isEmpty())
        return std::nullopt;
    return a;
}

} // namespace hv
