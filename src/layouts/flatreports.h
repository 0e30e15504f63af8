#pragma once
// The printed office list: offices grouped by local level, six columns bound by
// position to the record set's first six fields.
#include "layouts/layout.h"

namespace hv::layouts {

// The layout FlatReports (portrait). Its record set carries six text fields;
// Text1 to Text6 show fields 1 to 6 in order.
report::Layout FlatReports();

} // namespace hv::layouts
