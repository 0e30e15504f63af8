#pragma once
// The printed salary requisition (landscape): the title, the local-level and
// office lines, the fiscal year and the date over a ruled table of nineteen
// columns, bound by name to the text fields F1 .. F19 of the requisition grid.
#include "layouts/layout.h"

namespace hv::layouts {

report::Layout DemandReport();

} // namespace hv::layouts
