#pragma once
// The annual letter of the comprehensive disbursement report (RptDisLetters,
// portrait): the letterhead, then per office (grouped on SName) the addressee
// with its account number, the subject, the date, the letter text and the
// table of one line per heading with the four instalment amounts, the
// deduction and the net amount; under them the office's six sums and the copy
// line to the office's ward.
#include "layouts/layout.h"

#include <QStringList>

namespace hv::layouts {

// The record set's fields: the columns of the scratch table Temp2.
const QStringList &rptDisLetterFields();

// The letter text of the group header (LblLetters).
QString disLetterBody();

// The layout; LblDate is set by the caller.
report::Layout RptDisLetters();

} // namespace hv::layouts
