#pragma once
// The organisation register's windows (local levels, local bodies, banks, subjects, letter texts), announced to the shell's menus.
#include "frame/windowopeners.h"

namespace hv {

void registerOrganisationWindows(const OpenerSink &add);

} // namespace hv
