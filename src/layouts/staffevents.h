#pragma once
// The printed service events: one staff member's events (PIReport, portrait)
// and the log of every staff member's events over a period (MsgReport,
// landscape, "page of pages" at the foot). Descriptions print on up to three lines.
#include "layouts/layout.h"

namespace hv::layouts {

// PIReport: Text1 to Text4 bound to the fields SN, Action, Particular, Remarks;
// the page header's Lblname takes the staff member's name, LblDate the date line.
report::Layout PIReport();

// MsgReport: Text1 to Text6 bound to SN, Date, Name, Action, Particular,
// Remarks; LblDate takes the period line.
report::Layout MsgReport();

} // namespace hv::layouts
