#pragma once
// The printed custom release reports: OtherRepo (four columns: serial, detail,
// amount, total) for the grouped modes, OtherRepAll (seven: serial, office,
// four instalments, total) for the per-office mode. Both portrait; their
// fields are bound by position (Text1, Text2, ... to fields 1, 2, ...).
#include "layouts/layout.h"

namespace hv::layouts {

report::Layout OtherRepo();
report::Layout OtherRepAll();

} // namespace hv::layouts
