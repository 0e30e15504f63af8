#pragma once
// The pay-rules windows (salary setting, tax rates), announced to the shell's menus.
#include "frame/windowopeners.h"

namespace hv {

void registerPayRulesWindows(const OpenerSink &add);

} // namespace hv
