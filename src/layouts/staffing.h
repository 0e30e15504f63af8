#pragma once
// The printed staffing reports, each bound by name to text fields F1, F2, ...
// of the record set the window builds from its list:
// - DarbandiR: staff strength per office, ten columns;
// - DarbandiStatusR: the staff list by status, five columns;
// - DarbandiCount: the staff count per office by status, four columns;
// - Disaster: the relief contribution list, seven columns.
// All portrait; LblDate (and LblStatus of the two status layouts) is set by the window.
#include "layouts/layout.h"

namespace hv::layouts {

report::Layout DarbandiR();
report::Layout DarbandiStatusR();
report::Layout DarbandiCount();
report::Layout Disaster();

} // namespace hv::layouts
