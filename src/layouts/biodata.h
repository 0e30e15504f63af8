#pragma once
// The personal data sheet of one staff member (BioData, portrait) and its blank
// form (BioDataB): thirty fields F1 to F30 beside their labels under four
// section headings, the photo at the top right of the detail section.
#include "layouts/layout.h"

namespace hv::layouts {

// Text1 to Text30 bound to F1 to F30; the photo is the picture item "Image1",
// the report footer's LblToday takes the date.
report::Layout BioData();
report::Layout BioDataB();

} // namespace hv::layouts
