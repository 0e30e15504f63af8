#pragma once
// The administration windows (user accounts, security option, backup, info transfer), announced to the shell's menus.
#include "frame/windowopeners.h"

namespace hv {

void registerAdminWindows(const OpenerSink &add);

} // namespace hv
