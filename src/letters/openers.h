#pragma once
// The windows of the letters library, announced to the shell's menus:
// ReportPrint ("Letters && Summary Reports"), the bank windows, and the
// release entry window's "Print Letter".
#include "frame/windowopeners.h"

namespace hv {

void registerLettersWindows(const OpenerSink &add);

} // namespace hv
