#pragma once
// The fund-release windows, announced to the shell's menus.
#include "frame/windowopeners.h"

namespace hv {

void registerReleaseWindows(const OpenerSink &add);

} // namespace hv
