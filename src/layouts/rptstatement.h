#pragma once
// The printed salary statement of one staff member (RptStatement, portrait):
// Text1 to Text12 bound to the text fields F1 to F12, the description (Text2)
// on up to two lines. The page header takes LblTeacher, LblDate, LblSchool,
// LblLevel, LblStatus and LblAdate from the window; LblOffice, Lbladdress and
// LblFyear come from the office heading.
#include "layouts/layout.h"

namespace hv::layouts {

report::Layout RptStatement();

} // namespace hv::layouts
