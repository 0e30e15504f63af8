#pragma once
// The child development centres' two windows, announced to the shell's menus.
#include "frame/windowopeners.h"

namespace hv {

void registerCentreWindows(const OpenerSink &add);

} // namespace hv
