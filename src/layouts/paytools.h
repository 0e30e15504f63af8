#pragma once
// The printed pay tools: the salary assignment (SalarySheet, landscape, "page of
// pages" at the foot) and the yearly grade increase (GradePlus, portrait).
#include "layouts/layout.h"

namespace hv::layouts {

// SalarySheet: Text1 to Text15 bound to F1 to F15; the page header's LblOffice,
// LblFyear, LblCentre, LblSchool and LblDate are set by the window.
report::Layout SalarySheet();

// GradePlus: Text1 to Text9 bound to F1 to F9; LblOffice, LblAddress, LblFyear
// and LblDate are set by the window.
report::Layout GradePlus();

} // namespace hv::layouts
