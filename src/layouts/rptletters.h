#pragma once
// The release letter of one office printed from the release entry window
// (RptLetters, portrait): the letterhead, then per letter (grouped on Sid) the
// letter and dispatch numbers, the date, the addressee, the subject, the
// letter text (label LblLetters), the bank, and one line per heading with
// its amount and remark; under them the total, the total in words and the
// copy line for the local level.
#include "layouts/layout.h"

#include <QStringList>

namespace hv::layouts {

// The record set's fields: the columns of the scratch table Temp.
const QStringList &rptLetterFields();

// The layout; LblLetters and lblNikasa are set by the caller.
report::Layout RptLetters();

} // namespace hv::layouts
