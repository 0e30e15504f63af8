#pragma once
// The two-per-page release letters (NikasaLetters, landscape): one record is
// one page, the left letter in its first 27 fields and the right one in the
// last 27. The detail fills the page under the two letterheads.
#include "layouts/layout.h"

#include <QStringList>

namespace hv::layouts {

// The 54 fields: Name, Remarks, AcNo, Exp1..Exp10, F1..F13, Words, then Name1,
// Remarks1, AcNo1, Exp11..Exp20, F14..F26, Words1.
const QStringList &nikasaLetterFields();

// The layout with its data fields bound (T1 Name ... tt4 Words1) and its
// margins: top 300, left 400, right 100 and the given bottom margin.
report::Layout NikasaLetters(int bottomMargin = 500);

} // namespace hv::layouts
