#pragma once
// The printer margin window, announced to the shell's menus.
#include "frame/windowopeners.h"

namespace hv {

void registerLayoutsWindows(const OpenerSink &add);

} // namespace hv
