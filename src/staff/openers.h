#pragma once
// The staff windows, announced to the shell's menus.
#include "frame/windowopeners.h"

namespace hv {

void registerStaffWindows(const OpenerSink &add);

} // namespace hv
