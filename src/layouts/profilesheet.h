#pragma once
// The printed salary profile of an office (ProfileSheet, landscape): one line
// per grid row, Text1 to Text18 bound to the text fields F1 to F18. The page
// header's LblCentre, LblSchool and LblDate take the window's captions;
// LblOffice and LblFyear come from the office heading.
#include "layouts/layout.h"

namespace hv::layouts {

report::Layout ProfileSheet();

} // namespace hv::layouts
