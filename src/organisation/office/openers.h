#pragma once
// The office windows (office records, the printed office list, the office lock), announced to the shell's menus.
#include "frame/windowopeners.h"

namespace hv {

void registerOfficeWindows(const OpenerSink &add);

} // namespace hv
