#pragma once
// The printed annual budget requirement (landscape): office, address, title,
// fiscal year and date over a ruled table of fourteen columns bound by name to
// F1 .. F14, the page numbers with "k]h g+=", and the two footnotes of the
// grade forecast at the end.
#include "layouts/layout.h"

namespace hv::layouts {

report::Layout AnnualR();

} // namespace hv::layouts
